#include "model/TableSize.h"

#include <algorithm>

std::optional<Area> Area::covering(const TableSize& size)
{
    auto last = size.lastCell();
    if (!last)
        return std::nullopt;
    return Area{Coordinates::first(), *last};
}

TableSize Area::size() const
{
    return {columnDistance() + 1, rowDistance() + 1};
}

Area Area::normalized() const
{
    return Area{{std::min(origin.column, end.column), std::min(origin.row, end.row)},
                {std::max(origin.column, end.column), std::max(origin.row, end.row)}};
}

bool Area::fits(const TableSize& size) const
{
    return size.containsColumn(origin.column) && size.containsColumn(end.column)
        && size.containsRow(origin.row) && size.containsRow(end.row);
}

Padding Padding::fromOffset(CoordinatesOffset offset)
{
    assert(offset.columns >= 0 && offset.rows >= 0);
    return Padding{std::uint64_t(offset.rows), 0, std::uint64_t(offset.columns), 0};
}

std::optional<Padding> Padding::fromCutout(const Area& cutout, const TableSize& size)
{
    if (!cutout.fits(size))
        return std::nullopt;
    return Padding{cutout.origin.row.value - 1, size.rows.value - cutout.end.row.value,
                   cutout.origin.column.value - 1, size.columns.value - cutout.end.column.value};
}

std::optional<Area> Padding::contentArea(const TableSize& paddedSize) const
{
    if (horizontal() >= paddedSize.columns.value || vertical() >= paddedSize.rows.value)
        return std::nullopt;
    return Area{{Index(leading + 1), Index(top + 1)},
                {Index(paddedSize.columns.value - trailing), Index(paddedSize.rows.value - bottom)}};
}

std::string Padding::text() const
{
    return "(\u2190" + std::to_string(leading) + " \u2191" + std::to_string(top) + " \u2192" + std::to_string(trailing)
        + " \u2193" + std::to_string(bottom) + ")";
}

void TableSize::extendColumns(Dimension count)
{
    if (columns < count) {
        columns = count;
        rows = std::max(rows, Dimension::one());
    }
}

TableSize::Adjustments TableSize::adjustments(const TableSize& target) const
{
    std::uint64_t m = std::min(columns.value, target.columns.value);
    std::uint64_t n = std::min(rows.value, target.rows.value);
    if (m == 0 || n == 0)
        return {};
    return {Area{Coordinates::first(), {Index(m), Index(n)}},
            Padding{0, target.rows.value - n, 0, target.columns.value - m}};
}
