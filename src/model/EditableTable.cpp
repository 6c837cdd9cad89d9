#include "model/EditableTable.h"

#include "model/EditableTableRef.h"

EditableTable::EditableTable(const EditableTableRef& table)
{
    if (const MarkdownTable* markdown = table.markdownTable())
        value_ = *markdown;
    else
        value_ = table.versionableTable();
}

const VersionableTable& EditableTable::versionableTable() const
{
    if (const MarkdownTable* markdown = markdownTable())
        return markdown->implementation();
    return std::get<VersionableTable>(value_);
}

const Table& EditableTable::table() const { return versionableTable().table(); }

MarkdownTableVariant EditableTable::markdownVariant() const
{
    const MarkdownTable* markdown = markdownTable();
    return markdown ? markdown->variant() : MarkdownTableVariant::unspecified();
}

MarkdownTable EditableTable::asMarkdownTable() const
{
    if (const MarkdownTable* markdown = markdownTable())
        return *markdown;
    return MarkdownTable(MarkdownTableVariant::unspecified(), std::get<VersionableTable>(value_));
}

Table& EditableTable::tableForSideAspects()
{
    return std::visit([](auto& t) -> Table& { return t.tableForSideAspects(); }, value_);
}
