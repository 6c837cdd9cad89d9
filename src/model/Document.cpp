#include "model/Document.h"

std::optional<EditableTableRef> Document::selectedTable() const
{
    if (const EditableTable* table = singleTable())
        return *table;
    if (const TableSequence* tables = tableSequence())
        return tables->selectedTable();
    return std::nullopt;
}

std::optional<EditableTableRef> Document::targetTable(std::optional<std::int64_t> position) const
{
    if (const EditableTable* table = singleTable())
        return *table;
    if (const TableSequence* tables = tableSequence())
        return tables->table(position.value_or(tables->selectedTableIndex()));
    return std::nullopt;
}

void Document::selectTable(std::int64_t position)
{
    if (auto* tables = std::get_if<1>(&value_))
        tables->setSelectedTableIndex(position);
}

std::string Document::text() const
{
    switch (kind()) {
    case Case::singleTable: return "SingleTable";
    case Case::tableSequence: return "TableSequence";
    case Case::noTable: return "NoTable";
    }
    return {};
}
