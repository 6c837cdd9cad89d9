#include "formats/MarkdownTableInItsStyle.h"

#include "formats/EscapedTableContents.h"
#include "formats/MarkdownBlockStart.h"
#include "formats/MarkdownEscaping.h"
#include "formats/MarkdownTableContentsFactory.h"
#include "formats/MarkdownTokenizer.h"
#include "formats/NormalizeMarkdownTable.h"
#include "formats/TableRowReader.h"
#include "formats/TextWidth.h"

#include <algorithm>

namespace {

// The text without the spaces and tabs around it.
std::string_view trimmedBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// No space stands beside a pipe: "|---|:---:|".
bool isTight(std::string_view line)
{
    const std::string_view trimmed = trimmedBlanks(line);
    return trimmed.find(" |") == std::string_view::npos && trimmed.find("| ") == std::string_view::npos
        && trimmed.find('|') != std::string_view::npos;
}

// The pipes line up: every row line, the delimiter row included, is as wide as the others, and
// some cell is padded (a run of spaces stands in a line), which a table of cells of one width
// alone would not need.
bool isPadded(std::span<const std::string_view> lines, std::string_view delimiter)
{
    const std::size_t width = textWidth(delimiter);
    const auto padding = [](std::string_view line) {
        const std::size_t start = line.find_first_not_of(" \t");
        return start != std::string_view::npos && line.find("  ", start) != std::string_view::npos;
    };
    return std::all_of(lines.begin(), lines.end(), [&](std::string_view line) { return textWidth(line) == width; })
        && std::any_of(lines.begin(), lines.end(), padding);
}

std::string leadingBlanks(std::string_view line)
{
    return std::string(line.substr(0, std::min(line.size(), line.find_first_not_of(" \t"))));
}

// The cells of a delimiter row, trimmed, between its pipes.
std::vector<std::string_view> delimiterCells(std::string_view line)
{
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find('|', start), line.size());
        cells.push_back(trimmedBlanks(line.substr(start, end - start)));
        start = end + 1;
    }
    // The empty texts outside outer pipes are no cells.
    if (!cells.empty() && cells.front().empty())
        cells.erase(cells.begin());
    if (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

// The widths a padded heading row was written to: each cell's text between the pipes, less the
// space on either side of it.
std::vector<std::int64_t> paddedWidths(std::string_view line, MarkdownTableVariant variant)
{
    line = trimmedBlanks(line);
    if (variant.hasLeadingPipe() && line.starts_with('|'))
        line.remove_prefix(1);
    if (variant.hasTrailingPipe() && line.ends_with('|') && !line.ends_with("\\|"))
        line.remove_suffix(1);
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || (line[i] == '|' && (i == 0 || line[i - 1] != '\\'))) {
            segments.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    std::vector<std::int64_t> widths;
    for (std::size_t c = 0; c < segments.size(); ++c) {
        const bool spaceBefore = c > 0 || variant.hasLeadingPipe();
        const bool spaceAfter = c + 1 < segments.size() || variant.hasTrailingPipe();
        widths.push_back(std::int64_t(textWidth(segments[c])) - spaceBefore - spaceAfter);
    }
    return widths;
}

std::string delimiterCell(Alignment alignment)
{
    switch (alignment) {
    case Alignment::left: return ":--";
    case Alignment::right: return "--:";
    case Alignment::center: return ":-:";
    default: return "---";
    }
}

std::string wrapped(MarkdownTableVariant variant, const std::vector<std::string>& cells, std::string_view separator)
{
    std::string line = variant.hasLeadingPipe() ? "|" : "";
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0)
            line += separator;
        line += cells[c];
    }
    if (variant.hasTrailingPipe())
        line += '|';
    return line;
}

} // namespace

std::optional<bool> writeTableInItsStyle(const MarkdownTable& markdownTable, std::span<const std::string_view> source,
                                         const std::function<void(std::string_view)>& sink)
{
    const std::vector<MarkdownTokenizer::Token> tokens = MarkdownTokenizer().tokenize(source);
    if (tokens.size() != 1 || !tokens.front().isTable() || tokens.front().sourceLines.size() != source.size())
        return std::nullopt;
    const MarkdownTokenizer::Token& token = tokens.front();
    const MarkdownTableContents original = MarkdownTableContentsFactory().makeContents(token.lines, token.headerSeparator);
    const Table& table = markdownTable.table();
    const MarkdownTableVariant variant = markdownTable.variant();
    // A table given other pipes is written anew.
    if (variant != original.variant)
        return std::nullopt;
    const std::uint64_t columns = table.tableSize().columns.value;
    const std::uint64_t rows = table.tableSize().rows.value;
    const std::size_t sourceHeaderLines = token.headerSeparator ? 2 : 0;
    const MarkdownEscaping escaping;

    // What the edit left as it was.
    const bool sameColumns = original.columns.size() == columns;
    bool sameHeadings = sameColumns && sourceHeaderLines == 2, sameAlignments = sameHeadings;
    for (std::uint64_t c = 1; sameColumns && c <= columns; ++c) {
        sameHeadings = sameHeadings && original.columns[c - 1].heading == table.heading(Index(c));
        sameAlignments = sameAlignments && original.columns[c - 1].alignment == table.alignment(Index(c));
    }
    std::optional<std::string> originalCaption;
    if (token.caption)
        originalCaption = escaping.unescape(*token.caption, EscapingPart::caption);
    const bool sameCaption = token.caption && originalCaption == table.caption();
    const RowOrigins& origins = table.rowOrigins();
    const auto sameRow = [&](std::uint64_t row, std::uint64_t originalRow) {
        for (std::uint64_t c = 1; c <= columns; ++c)
            if (!(original.columns[c - 1].data.cellData(Index(originalRow)) == table.cellData(Index(c), Index(row))))
                return false;
        return true;
    };
    // The line the row was read from, while the row reads the same.
    const auto keptRowLine = [&](std::uint64_t row) -> std::optional<std::string_view> {
        const std::optional<RowOrigins::Origin> origin = origins.origin(Index(row));
        if (!origin || origin->record < sourceHeaderLines || origin->record >= token.sourceLines.size() || !sameColumns)
            return std::nullopt;
        const std::string_view line = token.sourceLines[origin->record];
        if (origin->edited && !sameRow(row, origin->record - sourceHeaderLines + 1))
            return std::nullopt;
        return line;
    };

    // The style of the lines.
    const std::string indent = leadingBlanks(source.front());
    bool tight = isTight(token.lines.front());
    if (tight && columns == 1 && !variant.hasLeadingPipe() && !variant.hasTrailingPipe())
        tight = false;
    const bool padded = !tight && token.headerSeparator && isPadded(token.lines, *token.headerSeparator);

    bool endsWithCaption = false;
    const auto write = [&](std::string_view line) { sink(line); };
    const auto writeRendered = [&](std::string_view line) { sink(indent + std::string(line)); };

    if (!tight) {
        NormalizeMarkdownTable normalizer(markdownTable, std::nullopt, false, !padded);
        // A padded table keeps the widths it was written to while its cells fit them; then its
        // lines stay as long as the alignments do too.
        bool fits = false;
        if (padded) {
            const std::vector<std::int64_t> written = paddedWidths(token.lines.front(), variant);
            const std::vector<std::int64_t>& needed = normalizer.columnWidths().columnWidths();
            fits = written.size() == needed.size();
            for (std::size_t c = 0; fits && c < needed.size(); ++c)
                fits = needed[c] <= written[c];
            if (fits)
                normalizer.setColumnWidths(RenderedColumnWidths(written));
        }
        const bool linesStay = !padded || (fits && sameAlignments);
        const std::vector<std::string> headerLines = normalizer.headerLines();
        std::uint64_t index = 0;
        normalizer.writeLines([&](std::string_view line) {
            const std::uint64_t at = index++;
            if (at < headerLines.size()) {
                const bool stays = linesStay && headerLines.size() == sourceHeaderLines && (at == 0 ? sameHeadings : sameAlignments);
                stays ? write(token.sourceLines[at]) : writeRendered(line);
            } else if (at < headerLines.size() + rows) {
                const std::optional<std::string_view> kept = linesStay ? keptRowLine(at - headerLines.size() + 1) : std::nullopt;
                kept ? write(*kept) : writeRendered(line);
            } else {
                endsWithCaption = true;
                sameCaption ? write(token.sourceLines.back()) : writeRendered(line);
            }
        });
        return endsWithCaption;
    }

    const EscapedTableContents contents(table);
    if (sourceHeaderLines == 2 || table.hasHeadings()) {
        if (sameHeadings) {
            write(token.sourceLines[0]);
        } else {
            std::vector<std::string> headings;
            for (std::uint64_t c = 1; c <= columns; ++c) {
                std::string heading = contents.escapedHeading(Index(c), escaping);
                if (c == 1 && !variant.hasLeadingPipe())
                    markdownBlockStart::escapeLineStart(heading);
                headings.push_back(heading.empty() ? " " : heading);
            }
            writeRendered(wrapped(variant, headings, "|"));
        }
        if (sameAlignments) {
            write(token.sourceLines[1]);
        } else {
            // The cells of columns whose alignment stayed stay as written.
            std::vector<std::string_view> written;
            if (sourceHeaderLines == 2 && sameColumns)
                written = delimiterCells(*token.headerSeparator);
            std::vector<std::string> cells;
            for (std::uint64_t c = 1; c <= columns; ++c) {
                const bool stays = c <= written.size() && original.columns[c - 1].alignment == table.alignment(Index(c));
                cells.push_back(stays ? std::string(written[c - 1]) : delimiterCell(table.alignment(Index(c))));
            }
            writeRendered(wrapped(variant, cells, "|"));
        }
    }
    TableRowReader reader(table);
    std::vector<std::string> cells;
    while (reader.next()) {
        if (const std::optional<std::string_view> kept = keptRowLine(reader.row().value)) {
            write(*kept);
            continue;
        }
        cells.clear();
        for (std::uint64_t c = 1; c <= columns; ++c) {
            std::string& cell = cells.emplace_back();
            EscapedTableContents::appendEscapedDisplayText(cell, reader.cell(Index(c)), escaping);
            if (c == 1 && !variant.hasLeadingPipe())
                markdownBlockStart::escapeLineStart(cell);
            if (cell.empty())
                cell = " ";
        }
        writeRendered(wrapped(variant, cells, "|"));
    }
    if (table.caption()) {
        endsWithCaption = true;
        sameCaption ? write(token.sourceLines.back()) : writeRendered("[" + escaping.escape(*table.caption(), EscapingPart::caption) + "]");
    }
    return endsWithCaption;
}
