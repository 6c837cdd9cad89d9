#pragma once

#include "model/Table.h"

// Read-only, 1-based collections that assemble a table's columns or rows on demand. A lens
// keeps the table as it was when the lens was made (a copy that shares the cell storage).
template <class Element, class Derived>
class TableLens {
public:
    class iterator {
    public:
        using value_type = Element;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const Derived* lens, std::uint64_t position) : lens_(lens), position_(position) {}
        Element operator*() const { return (*lens_)[Index(position_)]; }
        iterator& operator++() { ++position_; return *this; }
        iterator operator++(int) { auto copy = *this; ++position_; return copy; }
        bool operator==(const iterator& other) const { return position_ == other.position_; }
    private:
        const Derived* lens_ = nullptr;
        std::uint64_t position_ = 1;
    };

    Index startIndex() const { return Index(1); }
    Index endIndex() const { return Index(count() + 1); }
    std::uint64_t count() const { return static_cast<const Derived*>(this)->count(); }
    bool isEmpty() const { return count() == 0; }
    iterator begin() const { return iterator(static_cast<const Derived*>(this), 1); }
    iterator end() const { return iterator(static_cast<const Derived*>(this), count() + 1); }

    // i moved forward by n; none when the move would pass the limit (a limit behind i never stops it).
    static std::optional<Index> index(Index i, std::uint64_t n, Index limit)
    {
        if (limit >= i && limit.value < i.value + n)
            return std::nullopt;
        return Index(i.value + n);
    }

    std::vector<Element> toVector() const { return std::vector<Element>(begin(), end()); }
};

class ColumnLens : public TableLens<Column, ColumnLens> {
public:
    explicit ColumnLens(Table table) : table_(std::move(table)) {}
    std::uint64_t count() const { return table_.tableSize().columns.value; }
    Column operator[](Index i) const
    {
        const ColumnData* data = table_.columnData(i);
        return Column(data ? *data : ColumnData(), table_.heading(i), table_.alignment(i));
    }

private:
    Table table_;
};

class RowLens : public TableLens<Row, RowLens> {
public:
    explicit RowLens(Table table) : table_(std::move(table)) {}
    std::uint64_t count() const { return table_.tableSize().rows.value; }
    Row operator[](Index i) const { return table_.row(i); }

private:
    Table table_;
};
