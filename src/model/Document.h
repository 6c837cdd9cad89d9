#pragma once

#include "model/TableSequence.h"

#include <string>
#include <variant>

// The content of one document, in one of three shapes: a single table (a delimited-text or
// JSON file), a sequence of tables with one of them selected (a Markdown file with tables),
// or no table, which still keeps what was read so that it can be written back.
class Document {
public:
    enum class Case { singleTable, tableSequence, noTable };

    static Document singleTable(EditableTable table) { return Document(Value(std::in_place_index<0>, std::move(table))); }
    static Document tableSequence(TableSequence tables) { return Document(Value(std::in_place_index<1>, std::move(tables))); }
    static Document noTable(TableSequence existingContent) { return Document(Value(std::in_place_index<2>, std::move(existingContent))); }

    Case kind() const { return Case(value_.index()); }
    // The payload of each case, or null for the other cases.
    const EditableTable* singleTable() const { return kind() == Case::singleTable ? &std::get<0>(value_) : nullptr; }
    const TableSequence* tableSequence() const { return kind() == Case::tableSequence ? &std::get<1>(value_) : nullptr; }
    const TableSequence* existingContent() const { return kind() == Case::noTable ? &std::get<2>(value_) : nullptr; }

    // The single table, or the selected table of a sequence, lent; none without a table.
    std::optional<EditableTableRef> selectedTable() const;
    // The table that an action for the position changes, lent: the single table whatever the
    // position; in a sequence the table at the position, or the selected one when no position
    // is given; none when there is no such table.
    std::optional<EditableTableRef> targetTable(std::optional<std::int64_t> position) const;

    // Selects the table at the position in a sequence; ignored for a position outside its
    // tables and for the other cases.
    void selectTable(std::int64_t position);

    // Replaces the target table (see targetTable) by what the transform returns for it. With
    // no such table nothing changes and the transform is not called.
    template <class F> void updateTable(std::optional<std::int64_t> position, F&& transform)
    {
        if (auto* table = std::get_if<0>(&value_)) {
            *table = transform(std::move(*table));
        } else if (auto* tables = std::get_if<1>(&value_)) {
            tables->updateTable(position.value_or(tables->selectedTableIndex()), std::forward<F>(transform));
        }
    }
    template <class F> Document updatingTable(std::optional<std::int64_t> position, F&& transform) const
    {
        Document copy = *this;
        copy.updateTable(position, std::forward<F>(transform));
        return copy;
    }

    // The case name only, never the payload: "SingleTable", "TableSequence" or "NoTable".
    std::string text() const;

private:
    using Value = std::variant<EditableTable, TableSequence, TableSequence>;
    explicit Document(Value value) : value_(std::move(value)) {}

    Value value_;
};
