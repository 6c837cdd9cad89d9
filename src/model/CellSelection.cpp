#include "model/CellSelection.h"

#include "model/TableSize.h"

RowSelection RowSelection::advanced(std::int64_t by) const
{
    std::int64_t position = std::int64_t(position_) + by;
    return RowSelection(position <= 0 ? 0 : std::uint64_t(position));
}

std::optional<CellSelection> CellSelection::from(std::uint64_t column, std::uint64_t row)
{
    auto c = Coordinates::from(column, row);
    if (!c)
        return std::nullopt;
    return CellSelection(*c);
}

std::optional<Coordinates> CellSelection::bodyCoordinates() const
{
    auto r = row();
    if (!r)
        return std::nullopt;
    return Coordinates{columnSelection, *r};
}

std::optional<CellSelection> CellSelection::offset(CoordinatesOffset by) const
{
    auto body = bodyCoordinates();
    if (!body)
        return std::nullopt;
    auto shifted = body->offset(by);
    if (!shifted)
        return std::nullopt;
    return CellSelection(*shifted);
}

std::optional<CellSelection> CellSelection::moved(Direction direction, const TableSize& size, bool unbounded, bool wrapping) const
{
    using Offset = Direction::Offset;
    Index column = columnSelection;
    Offset carry = Offset::same;
    switch (direction.offsetX) {
    case Offset::more:
        if (unbounded || column.value + 1 <= size.columns.value) {
            column = column.next();
        } else if (wrapping) {
            column = Index(1);
            carry = Offset::more;
        } else {
            return std::nullopt;
        }
        break;
    case Offset::same:
        break;
    case Offset::less:
        if (column.value >= 2) {
            column = Index(column.value - 1);
        } else if (wrapping && !unbounded && size.columns.value >= 1) {
            column = Index(size.columns.value);
            carry = Offset::less;
        } else {
            return std::nullopt;
        }
        break;
    }
    RowSelection row = rowSelection;
    switch (Direction::add(direction.offsetY, carry)) {
    case Offset::more:
        row = row.next();
        break;
    case Offset::same:
        break;
    case Offset::less: {
        auto previous = row.previous();
        if (!previous)
            return std::nullopt;
        row = *previous;
        break;
    }
    }
    if (!unbounded && !row.isHeading() && row.position() > size.rows.value)
        return std::nullopt;
    return CellSelection(column, row);
}

std::string CellSelection::text() const
{
    return "Selection(" + std::to_string(columnSelection.value) + ", "
        + (rowSelection.isHeading() ? std::string("-1") : std::to_string(rowSelection.position())) + ")";
}
