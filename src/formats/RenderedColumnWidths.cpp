#include "formats/RenderedColumnWidths.h"

#include "formats/EscapedTableContents.h"
#include "formats/TextWidth.h"

#include <algorithm>
#include <future>
#include <system_error>
#include <thread>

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
    std::vector<std::future<void>> measuring;
    std::size_t onThreads = 0; // columns 1 ... onThreads - 1 (0-based) go to other threads
    if (columns > 1 && table.tableSize().rows.value >= threadRows && std::thread::hardware_concurrency() > 1) {
        try {
            for (onThreads = 1; onThreads < columns; ++onThreads)
                measuring.push_back(std::async(std::launch::async, measure, onThreads));
        } catch (const std::system_error&) {
            // No more threads to be had: this one measures the rest.
        }
    }
    for (std::size_t c = 0; c < columns; ++c)
        if (c == 0 || c >= onThreads)
            measure(c);
    for (std::future<void>& measured : measuring)
        measured.get();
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
