#include "formats/MarkdownParser.h"

#include "formats/MarkdownEscaping.h"
#include "settings/AppSettings.h"

MarkdownTable MarkdownParser::makeTable(const MarkdownTokenizer::Token& token, const TableFactory& tableFactory) const
{
    MarkdownTableContents contents = tableContentsFactory_.makeContents(token.lines, token.headerSeparator);
    Table table = tableFactory.makeTable(std::move(contents.columns), AppSettings());
    if (token.caption)
        table.setCaption(MarkdownEscaping().unescape(*token.caption, EscapingPart::caption));
    return MarkdownTable(contents.variant, VersionableTable(std::move(table)));
}

std::vector<MarkdownPart> MarkdownParser::parse(std::span<const MarkdownTokenizer::Token> tokens,
                                                const TableFactory& tableFactory) const
{
    std::vector<MarkdownPart> parts;
    parts.reserve(tokens.size());
    for (const MarkdownTokenizer::Token& token : tokens) {
        if (token.isTable())
            parts.emplace_back(makeTable(token, tableFactory));
        else
            parts.emplace_back(MarkdownPart::Lines(token.lines.begin(), token.lines.end()));
    }
    return parts;
}
