#pragma once

#include "model/Index.h"

#include <string>

// Where an inserted row or column goes: before an index (it takes that index), after an index
// (it takes the next one), or after the last one.
class InsertionPosition {
public:
    enum class Case { before, after, end };

    static InsertionPosition before(Index index) { return {Case::before, index}; }
    static InsertionPosition after(Index index) { return {Case::after, index}; }
    static InsertionPosition end() { return {Case::end, Index::first()}; }

    Case kind() const { return kind_; }
    // The index of `before` and `after`; none for `end`.
    std::optional<Index> index() const { return kind_ == Case::end ? std::nullopt : std::optional(index_); }
    // The index the new row or column receives among `count` existing ones.
    Index insertedIndex(std::uint64_t count) const;

    friend bool operator==(const InsertionPosition& a, const InsertionPosition& b)
    {
        return a.kind_ == b.kind_ && (a.kind_ == Case::end || a.index_ == b.index_);
    }

    // "Before #3", "After #3" or "At End"; also the suffix of the insert actions' undo titles.
    std::string text() const;

private:
    InsertionPosition(Case kind, Index index) : kind_(kind), index_(index) {}

    Case kind_;
    Index index_;
};
