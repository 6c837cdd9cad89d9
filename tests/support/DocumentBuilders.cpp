#include "DocumentBuilders.h"

#include <string>

MarkdownTable markdownTable(Table table, MarkdownTableVariant variant)
{
    return MarkdownTable(variant, VersionableTable(std::move(table)));
}

Document markdownDocument(std::vector<Table> tables, std::int64_t selected)
{
    std::vector<MarkdownPart> parts;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        parts.emplace_back(MarkdownPart::Lines{"Text " + std::to_string(i)});
        parts.emplace_back(markdownTable(std::move(tables[i])));
    }
    MarkdownContents contents(std::move(parts));
    contents.selectTable(selected);
    return Document::tableSequence(TableSequence(std::move(contents)));
}

Document singleTableDocument(Table table)
{
    return Document::singleTable(EditableTable(std::move(table)));
}

Document noTableDocument()
{
    return Document::noTable(TableSequence(MarkdownContents({MarkdownPart(MarkdownPart::Lines{"Just text"})})));
}
