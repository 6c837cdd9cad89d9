#include "state/DocumentState.h"

DocumentState DocumentState::initial()
{
    MarkdownTable table(MarkdownTableVariant::defaultVariant(), VersionableTable(Table()));
    return DocumentState(Document::tableSequence(TableSequence(MarkdownContents({MarkdownPart(std::move(table))}))));
}

std::optional<Version> DocumentState::selectedTableVersion() const
{
    const std::optional<EditableTableRef> table = selectedTable();
    if (!table)
        return std::nullopt;
    return table->tableVersion();
}

std::optional<std::int64_t> DocumentState::selectedTableIndex() const
{
    if (const TableSequence* tables = document.tableSequence())
        return tables->selectedTableIndex();
    return std::nullopt;
}

DocumentState DocumentState::withSelectedTable(std::int64_t position) const
{
    DocumentState copy = *this;
    copy.selectTable(position);
    return copy;
}
