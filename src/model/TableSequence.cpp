#include "model/TableSequence.h"

std::vector<EditableTable> TableSequence::tables() const
{
    std::vector<EditableTable> result;
    for (const MarkdownPart& part : contents_.parts())
        if (part.isTable())
            result.emplace_back(part.table());
    return result;
}

std::optional<EditableTable> TableSequence::table(std::int64_t position) const
{
    const MarkdownTable* found = contents_.table(position);
    if (!found)
        return std::nullopt;
    return EditableTable(*found);
}

void TableSequence::replaceTable(std::int64_t position, const EditableTable& table)
{
    contents_.replaceTable(position, table.asMarkdownTable());
}
