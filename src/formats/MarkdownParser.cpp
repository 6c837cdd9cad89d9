#include "formats/MarkdownParser.h"

#include "formats/ImportProgress.h"
#include "formats/MarkdownEscaping.h"
#include "formats/MarkdownLines.h"

MarkdownTable MarkdownParser::makeTable(const MarkdownTokenizer::Token& token, const TableFactory& tableFactory,
                                        const ImportOptions& options, ImportProgress* progress,
                                        const MarkdownSource* source) const
{
    MarkdownTableContents contents = tableContentsFactory_.makeContents(token.lines, token.headerSeparator, progress);
    Table table = tableFactory.makeTable(std::move(contents.columns), options);
    if (token.caption)
        table.setCaption(MarkdownEscaping().unescape(*token.caption, EscapingPart::caption));
    if (source && !token.sourceLines.empty()) {
        const char* begin = token.sourceLines.front().data();
        const char* end = token.sourceLines.back().data() + token.sourceLines.back().size();
        const SourceSpan span{source->bytes, source->textOffset + std::uint64_t(begin - source->text.data()),
                              std::uint64_t(end - begin), token.sourceLines.size(), SourceFormat::markdown};
        // Row 1 was read from the line after the heading row and the delimiter row, when there are those.
        const std::uint64_t rows = table.tableSize().rows.value;
        table.setRowOrigins(RowOrigins(span, rows, token.headerSeparator ? 2 : 0));
    }
    MarkdownTable markdownTable(contents.variant, VersionableTable(std::move(table)));
    if (source && !token.sourceLines.empty())
        markdownTable.keepSource();
    return markdownTable;
}

std::vector<MarkdownPart> MarkdownParser::parse(std::span<const MarkdownTokenizer::Token> tokens,
                                                const TableFactory& tableFactory, const ImportOptions& options,
                                                ImportProgress& progress, const MarkdownSource* source) const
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
        parts.emplace_back(makeTable(token, tableFactory, options, isLong ? &progress : nullptr, source));
        if (!isLong)
            linesRead(token.lines);
    }
    return parts;
}
