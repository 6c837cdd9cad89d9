#include "model/TableSelections.h"

#include <cassert>

Selection::Dimensions Selection::Dimensions::between(const CellSelection& from, const CellSelection& to)
{
    auto distance = [](std::uint64_t a, std::uint64_t b) { return a < b ? b - a : a - b; };
    return {distance(from.columnSelection.value, to.columnSelection.value),
            distance(from.rowSelection.position(), to.rowSelection.position())};
}

// The first cell is the one in the smallest column and the topmost row; for a rectangle that
// is its top-left corner. Other shapes fall back to the smallest column, then row.
std::optional<CellSelection> TableSelections::first() const
{
    if (cells_.empty())
        return std::nullopt;
    auto corner = *cells_.begin();
    auto fallback = corner;
    for (const CellSelection& cell : cells_) {
        corner.columnSelection = std::min(corner.columnSelection, cell.columnSelection);
        corner.rowSelection = std::min(corner.rowSelection, cell.rowSelection);
        if (std::pair(cell.columnSelection, cell.rowSelection) < std::pair(fallback.columnSelection, fallback.rowSelection))
            fallback = cell;
    }
    return contains(corner) ? corner : fallback;
}

// The last cell: the largest column and the bottom row (the bottom-right corner of a rectangle).
std::optional<CellSelection> TableSelections::last() const
{
    if (cells_.empty())
        return std::nullopt;
    auto corner = *cells_.begin();
    auto fallback = corner;
    for (const CellSelection& cell : cells_) {
        corner.columnSelection = std::max(corner.columnSelection, cell.columnSelection);
        corner.rowSelection = std::max(corner.rowSelection, cell.rowSelection);
        if (std::pair(cell.columnSelection, cell.rowSelection) > std::pair(fallback.columnSelection, fallback.rowSelection))
            fallback = cell;
    }
    return contains(corner) ? corner : fallback;
}

std::optional<Selection> TableSelections::selection() const
{
    auto from = first();
    auto to = last();
    if (!from || !to)
        return std::nullopt;
    return Selection(*from, Selection::Dimensions::between(*from, *to));
}

template <class F> void TableSelections::remap(F&& f)
{
    std::unordered_set<CellSelection> result;
    for (const CellSelection& cell : cells_)
        if (std::optional<CellSelection> moved = f(cell))
            result.insert(*moved);
    cells_ = std::move(result);
}

void TableSelections::adjustForInsertedColumn(Index at)
{
    remap([&](CellSelection cell) -> std::optional<CellSelection> {
        if (cell.columnSelection >= at)
            cell.columnSelection = cell.columnSelection.next();
        return cell;
    });
}

void TableSelections::adjustForRemovedColumn(Index at)
{
    remap([&](CellSelection cell) -> std::optional<CellSelection> {
        if (cell.columnSelection < at || cell.columnSelection.value == 1)
            return cell;
        if (cell.columnSelection == at)
            return std::nullopt;
        cell.columnSelection = Index(cell.columnSelection.value - 1);
        return cell;
    });
}

void TableSelections::adjustForInsertedRow(Index at)
{
    remap([&](CellSelection cell) -> std::optional<CellSelection> {
        if (!cell.rowSelection.isHeading() && cell.rowSelection.position() >= at.value)
            cell.rowSelection = cell.rowSelection.next();
        return cell;
    });
}

void TableSelections::adjustForRemovedRow(Index at)
{
    remap([&](CellSelection cell) -> std::optional<CellSelection> {
        std::uint64_t row = cell.rowSelection.position();
        if (cell.rowSelection.isHeading() || row < at.value || row == 1)
            return cell;
        if (row == at.value)
            return std::nullopt;
        cell.rowSelection = RowSelection::cell(Index(row - 1));
        return cell;
    });
}

void TableSelections::adjustForCutout(const Area& area)
{
    remap([&](const CellSelection& cell) -> std::optional<CellSelection> {
        auto body = cell.bodyCoordinates();
        if (!body || !area.contains(*body))
            return std::nullopt;
        return CellSelection(Index(body->column.value - area.origin.column.value + 1),
                             Index(body->row.value - area.origin.row.value + 1));
    });
}

void TableSelections::adjustForPadding(const Padding& padding)
{
    remap([&](const CellSelection& cell) -> std::optional<CellSelection> {
        auto body = cell.bodyCoordinates();
        if (!body)
            return std::nullopt;
        return CellSelection(body->column + padding.leading, body->row + padding.top);
    });
}

std::string TableSelections::text() const
{
    if (cells_.empty())
        return "(empty)";
    std::string text;
    for (const CellSelection& cell : cells_) {
        if (!text.empty())
            text += ",";
        text += cell.text();
    }
    return text;
}
