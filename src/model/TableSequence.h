#pragma once

#include "model/MarkdownContents.h"
#include "model/EditableTableRef.h"

#include <optional>
#include <vector>

// A document of several tables addressed by their 0-based position, one of them selected,
// kept together with the text between them (a Markdown document) so that it can be written
// back. Positions that name no table are ignored throughout: nothing is read, changed or
// appended for them.
class TableSequence {
public:
    TableSequence() = default;
    explicit TableSequence(MarkdownContents contents) : contents_(std::move(contents)) {}

    const MarkdownContents& contents() const { return contents_; }

    // The tables in document order, each still a Markdown table with its own pipe style, lent.
    std::vector<EditableTableRef> tables() const;
    std::size_t tableCount() const { return contents_.tableCount(); }
    bool hasTables() const { return tableCount() > 0; }
    bool containsTable(std::int64_t position) const { return contents_.table(position) != nullptr; }

    std::int64_t selectedTableIndex() const { return contents_.selectedTableIndex(); }
    // A position outside the tables is ignored and the selection stays.
    void setSelectedTableIndex(std::int64_t position) { contents_.selectTable(position); }
    // None when the stored position names no table (a sequence without tables).
    std::optional<EditableTableRef> selectedTable() const { return table(selectedTableIndex()); }

    // The table at the position, lent; none when the position names no table.
    std::optional<EditableTableRef> table(std::int64_t position) const;
    // A Markdown table keeps its pipe style; any other table takes the unspecified one. A
    // position outside the tables changes nothing: this never appends.
    void replaceTable(std::int64_t position, const EditableTable& table);

    // Replaces the table at the position by what the transform returns for it; nothing
    // happens (the transform is not called) when the position names no table.
    template <class F> void updateTable(std::int64_t position, F&& transform)
    {
        MarkdownTable* existing = contents_.table(position);
        if (!existing)
            return;
        EditableTable updated = transform(EditableTable(std::move(*existing)));
        *existing = updated.asMarkdownTable();
    }
    template <class F> TableSequence updatingTable(std::int64_t position, F&& transform) const
    {
        TableSequence copy = *this;
        copy.updateTable(position, std::forward<F>(transform));
        return copy;
    }
    // Calls the transform with (position, table) for every table in document order.
    template <class F> TableSequence mappingTables(F&& transform) const
    {
        TableSequence copy = *this;
        const std::int64_t count = std::int64_t(tableCount());
        for (std::int64_t position = 0; position < count; ++position)
            copy.updateTable(position, [&](EditableTable table) { return transform(position, std::move(table)); });
        return copy;
    }

private:
    MarkdownContents contents_;
};
