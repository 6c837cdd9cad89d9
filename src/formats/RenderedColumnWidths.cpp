#include "formats/RenderedColumnWidths.h"

#include "formats/EscapedTableContents.h"
#include "formats/TextWidth.h"
#include "utilities/ParallelWork.h"

#include <algorithm>

namespace {

// The widest escaped display text of the column's stored cells in rows first ... last, or
// `width` when none is wider. A blank cell is one space, never wider than the minimum, so only
// stored cells matter.
std::int64_t widestCell(const Table& table, Index column, Index first, Index last, const Escaping& escaping,
                        std::int64_t width)
{
    const ColumnData* data = table.columnData(column);
    if (!data)
        return width;
    std::string text;
    data->forEachInRange(first, last, [&](Index, CellRef cell) {
        text.clear();
        EscapedTableContents::appendEscapedDisplayText(text, cell, escaping);
        // A text is never wider than it has bytes: only a longer one can widen the column.
        if (std::int64_t(text.size()) > width)
            width = std::max(width, std::int64_t(textWidth(text)));
    });
    return width;
}

} // namespace

// Long tables are measured in parts of their rows on several threads, every column in each part.
RenderedColumnWidths::RenderedColumnWidths(const Table& table, const Escaping& escaping)
{
    constexpr std::uint64_t partRows = 25000;
    const std::size_t columns = table.tableSize().columns.value;
    const std::uint64_t rows = table.tableSize().rows.value;
    widths_.resize(columns);
    for (std::size_t c = 0; c < columns; ++c) {
        const Index column(c + 1);
        const std::string heading = EscapedTableContents(table).escapedHeading(column, escaping);
        widths_[c] = std::max(minimumWidth(table.alignment(column)), std::int64_t(textWidth(heading)));
    }
    if (rows == 0)
        return;
    const std::size_t partCount = std::clamp<std::uint64_t>(rows / partRows, 1, std::uint64_t(hardwareThreads()));
    const std::uint64_t rowsPerPart = (rows + partCount - 1) / partCount;
    std::vector<std::vector<std::int64_t>> partWidths(partCount, widths_);
    forEachInParallel(partCount, [&](std::size_t part) {
        const std::uint64_t first = part * rowsPerPart + 1;
        if (first > rows)
            return;
        const Index last(std::min(rows, first + rowsPerPart - 1));
        for (std::size_t c = 0; c < columns; ++c)
            partWidths[part][c] = widestCell(table, Index(c + 1), Index(first), last, escaping, partWidths[part][c]);
    });
    for (const std::vector<std::int64_t>& measured : partWidths)
        for (std::size_t c = 0; c < columns; ++c)
            widths_[c] = std::max(widths_[c], measured[c]);
}

std::optional<std::int64_t> RenderedColumnWidths::width(Index column) const
{
    if (column.value > widths_.size())
        return std::nullopt;
    return widths_[column.value - 1];
}

std::int64_t RenderedColumnWidths::minimumWidth(Alignment alignment)
{
    switch (alignment) {
    case Alignment::left:
    case Alignment::right:
        return 2;
    case Alignment::center:
        return 3;
    case Alignment::unspecified:
        break;
    }
    return 1;
}
