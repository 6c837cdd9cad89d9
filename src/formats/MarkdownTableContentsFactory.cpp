#include "formats/MarkdownTableContentsFactory.h"

#include "formats/ImportProgress.h"
#include "formats/MarkdownLines.h"
#include "formats/MarkdownRowComponents.h"
#include "utilities/ParallelWork.h"

#include <algorithm>
#include <atomic>

namespace {

// The header row as its cells are read, the variant its rows are split with, and the variant
// the table reports.
struct HeaderReading {
    std::string_view header;
    MarkdownTableVariant rowVariant;
    MarkdownTableVariant variant;
};

HeaderReading readHeader(std::string_view headerLine, std::optional<std::string_view> separator)
{
    const std::string_view trimmed = trimmedHorizontalSpace(headerLine);
    const MarkdownTableVariant headerVariant = MarkdownTableContentsFactory::variantOf(trimmed);
    const HeaderReading byHeader{trimmed, headerVariant, headerVariant};
    if (!separator)
        return byHeader;

    // The separator row's pipes win when they split the header row into as many cells as the
    // separator row has. White space before a pipe the variant lacks is a blank outer cell.
    const MarkdownTableVariant separatorVariant = MarkdownTableContentsFactory::variantOf(*separator);
    const std::string_view untrimmed = separatorVariant.hasTrailingPipe() ? trimmedHorizontalSpaceAtEnd(headerLine) : headerLine;
    const auto cellCount = [](std::string_view row, MarkdownTableVariant variant) {
        return MarkdownTableContentsFactory::cellTexts(row, variant).size();
    };
    if (separatorVariant != headerVariant && cellCount(untrimmed, separatorVariant) == cellCount(*separator, separatorVariant))
        return {untrimmed, separatorVariant, separatorVariant};

    // One column without pipes would hold no pipe at all: it is written with both pipes around
    // its heading and the trailing pipe alone behind its delimiter and its rows. Its rows read
    // as with both pipes, so that rows written by hand as "| x |" keep their cell.
    if (headerVariant == MarkdownTableVariant::bothPipes() && separatorVariant == MarkdownTableVariant::trailingPipe()
        && cellCount(trimmed, headerVariant) == 1)
        return {trimmed, headerVariant, MarkdownTableVariant::noPipes()};
    return byHeader;
}

// The cells of the rows, numbered from 1, in builders of their own; the progress hears of each
// block of rows read.
std::vector<ColumnDataBuilder> readRows(std::span<const std::string_view> rows, MarkdownTableVariant variant,
                                        std::size_t columnCount, ImportProgress* progress)
{
    std::vector<ColumnDataBuilder> builders(columnCount);
    std::uint64_t row = 0;
    std::size_t blockStart = 0;
    for (std::string_view line : rows) {
        const Index at(++row);
        std::size_t column = 0;
        MarkdownRowComponents::split(line, variant).forEachCellText([&](std::string_view text) {
            if (column < columnCount && !text.empty())
                builders[column].appendText(at, text);
            ++column;
        });
        if (progress && (row % ImportProgress::blockRows == 0 || row == rows.size())) {
            progress->advance(markdownLinesLength(rows.subspan(blockStart, row - blockStart)));
            blockStart = row;
        }
    }
    return builders;
}

// The data rows' columns. A long table is read in blocks of rows on several threads, each
// thread taking the next block not yet taken (so that a thread the machine holds back delays
// no more than its block), each block into columns of its own, which are then joined in order
// sharing their storage. A block of rows fills whole chunks (of 2048 cells).
std::vector<ColumnData> columnsOf(std::span<const std::string_view> rows, MarkdownTableVariant variant,
                                  std::size_t columnCount, ImportProgress* progress)
{
    constexpr std::size_t blockRows = 8192;
    const std::size_t blockCount = std::max<std::size_t>(1, (rows.size() + blockRows - 1) / blockRows);
    std::vector<std::vector<ColumnDataBuilder>> blocks(blockCount);
    std::atomic<std::size_t> nextBlock{0};
    const auto readBlocks = [&](std::size_t) {
        for (std::size_t block = nextBlock++; block < blockCount; block = nextBlock++) {
            const std::size_t first = std::min(rows.size(), block * blockRows);
            blocks[block] = readRows(rows.subspan(first, std::min(blockRows, rows.size() - first)), variant,
                                     columnCount, progress);
        }
    };
    forEachInParallel(std::min({std::size_t(hardwareThreads()), std::size_t(16), blockCount}), readBlocks);
    std::vector<ColumnData> columns(columnCount);
    for (std::size_t c = 0; c < columnCount; ++c) {
        if (blocks.size() == 1) {
            columns[c] = blocks[0][c].build();
            continue;
        }
        ColumnDataBuilder joined;
        for (std::size_t block = 0; block < blocks.size(); ++block)
            joined.appendShifted(blocks[block][c].build(), block * blockRows);
        columns[c] = joined.build();
    }
    return columns;
}

} // namespace

std::vector<std::string> MarkdownTableContentsFactory::cellTexts(std::string_view row, MarkdownTableVariant variant)
{
    std::vector<std::string> texts;
    MarkdownRowComponents::split(row, variant).forEachCellText([&](std::string_view text) { texts.emplace_back(text); });
    return texts;
}

MarkdownTableVariant MarkdownTableContentsFactory::variantOf(std::string_view row)
{
    const MarkdownRowComponents components =
        MarkdownRowComponents::split(trimmedHorizontalSpace(row), MarkdownTableVariant::bothPipes());
    MarkdownTableVariant variant = MarkdownTableVariant::noPipes();
    if (!components.leading.empty())
        variant.insert(MarkdownTableVariant::leadingPipe());
    if (!components.trailing.empty())
        variant.insert(MarkdownTableVariant::trailingPipe());
    return variant;
}

MarkdownTableContents MarkdownTableContentsFactory::makeContents(std::span<const std::string_view> lines,
                                                                 std::optional<std::string_view> headerSeparator,
                                                                 ImportProgress* progress) const
{
    MarkdownTableContents contents;
    if (lines.empty())
        return contents;

    const HeaderReading reading = readHeader(lines.front(), headerSeparator);
    contents.variant = reading.variant;
    const std::vector<std::string> headerCells = cellTexts(reading.header, reading.rowVariant);
    const std::size_t columnCount = headerCells.size();
    contents.columns.resize(columnCount);
    if (headerSeparator) {
        const std::vector<std::string> delimiters = cellTexts(*headerSeparator, reading.rowVariant);
        for (std::size_t c = 0; c < columnCount; ++c) {
            BuiltColumn& column = contents.columns[c];
            if (!headerCells[c].empty())
                column.heading = ColumnHeading::text(headerCells[c]);
            if (c < delimiters.size() && !delimiters[c].empty())
                column.alignment = alignmentFromMarkdownDelimiter(delimiters[c]);
        }
    }

    const std::span<const std::string_view> dataRows = headerSeparator ? lines.subspan(1) : lines;
    std::vector<ColumnData> data = columnsOf(dataRows, reading.rowVariant, columnCount, progress);
    for (std::size_t c = 0; c < columnCount; ++c) {
        contents.columns[c].data = std::move(data[c]);
        contents.columns[c].rowCount = dataRows.size();
    }
    return contents;
}
