#include "formats/MarkdownParser.h"

#include "formats/ImportProgress.h"
#include "formats/MarkdownEscaping.h"
#include "formats/MarkdownLines.h"
#include "utilities/TextHelpers.h"

MarkdownTable MarkdownParser::makeTable(const MarkdownTokenizer::Token& token, const TableFactory& tableFactory,
                                        const ImportOptions& options, ImportProgress* progress) const
{
    MarkdownTableContents contents = tableContentsFactory_.makeContents(token.lines, token.headerSeparator, progress);
    Table table = tableFactory.makeTable(std::move(contents.columns), options);
    if (token.caption)
        table.setCaption(MarkdownEscaping().unescape(*token.caption, EscapingPart::caption));
    MarkdownTable markdownTable(contents.variant, VersionableTable(std::move(table)));
    if (!token.sourceLines.empty())
        markdownTable.keepSourceLines(text::joinedLines(token.sourceLines));
    return markdownTable;
}

std::vector<MarkdownPart> MarkdownParser::parse(std::span<const MarkdownTokenizer::Token> tokens,
                                                const TableFactory& tableFactory, const ImportOptions& options,
                                                ImportProgress& progress) const
{
    std::vector<MarkdownPart> parts;
    parts.reserve(tokens.size());
    // Lines read since the progress last heard of them: it hears of them once they make a block.
    std::size_t pendingLines = 0;
    std::uint64_t pendingBytes = 0;
    const auto linesRead = [&](std::span<const std::string_view> lines) {
        pendingLines += lines.size();
        pendingBytes += markdownLinesLength(lines);
        if (pendingLines < ImportProgress::blockRows)
            return;
        progress.advance(pendingBytes);
        pendingLines = 0;
        pendingBytes = 0;
    };
    for (const MarkdownTokenizer::Token& token : tokens) {
        if (!token.isTable()) {
            parts.emplace_back(MarkdownPart::Lines(token.lines.begin(), token.lines.end()));
            linesRead(token.lines);
            continue;
        }
        // The rows of a long table tell the progress themselves, block by block.
        const bool isLong = token.lines.size() > ImportProgress::blockRows;
        parts.emplace_back(makeTable(token, tableFactory, options, isLong ? &progress : nullptr));
        if (!isLong)
            linesRead(token.lines);
    }
    return parts;
}
