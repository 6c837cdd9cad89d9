#include "formats/RenderedColumnWidths.h"

#include "formats/EscapedTableContents.h"
#include "formats/TextWidth.h"
#include "utilities/ParallelWork.h"

#include <algorithm>

namespace {

std::int64_t columnWidth(const Table& table, Index column, const Escaping& escaping)
{
    std::int64_t width = RenderedColumnWidths::minimumWidth(table.alignment(column));
    std::string text = EscapedTableContents(table).escapedHeading(column, escaping);
    width = std::max(width, std::int64_t(textWidth(text)));
    const ColumnData* data = table.columnData(column);
    const std::uint64_t rows = table.tableSize().rows.value;
    if (!data || rows == 0)
        return width;
    // A blank cell is one space, never wider than the minimum, so only stored cells matter.
    data->forEachInRange(Index(1), Index(rows), [&](Index, CellRef cell) {
        text.clear();
        EscapedTableContents::appendEscapedDisplayText(text, cell, escaping);
        // A text is never wider than it has bytes: only a longer one can widen the column.
        if (std::int64_t(text.size()) > width)
            width = std::max(width, std::int64_t(textWidth(text)));
    });
    return width;
}

} // namespace

// Columns of long tables are measured on threads of their own.
RenderedColumnWidths::RenderedColumnWidths(const Table& table, const Escaping& escaping)
{
    constexpr std::uint64_t threadRows = 50000;
    const std::size_t columns = table.tableSize().columns.value;
    widths_.resize(columns);
    const auto measure = [&](std::size_t c) { widths_[c] = columnWidth(table, Index(c + 1), escaping); };
    if (table.tableSize().rows.value >= threadRows && hardwareThreads() > 1) {
        forEachInParallel(columns, measure);
        return;
    }
    for (std::size_t c = 0; c < columns; ++c)
        measure(c);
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
