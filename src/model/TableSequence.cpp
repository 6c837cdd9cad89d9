#include "model/TableSequence.h"

std::vector<EditableTableRef> TableSequence::tables() const
{
    std::vector<EditableTableRef> result;
    for (const MarkdownPart& part : contents_.parts())
        if (part.isTable())
            result.emplace_back(part.table());
    return result;
}

std::optional<EditableTableRef> TableSequence::table(std::int64_t position) const
{
    const MarkdownTable* found = contents_.table(position);
    if (!found)
        return std::nullopt;
    return EditableTableRef(*found);
}

void TableSequence::replaceTable(std::int64_t position, const EditableTable& table)
{
    contents_.replaceTable(position, table.asMarkdownTable());
}
