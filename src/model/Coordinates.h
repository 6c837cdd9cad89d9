#pragma once

#include "model/Index.h"

// A shift of coordinates; either part may be negative.
struct CoordinatesOffset {
    std::int64_t columns = 0;
    std::int64_t rows = 0;
    CoordinatesOffset inverted() const { return {-columns, -rows}; }
    friend bool operator==(const CoordinatesOffset&, const CoordinatesOffset&) = default;
};

// The position of one cell: a column index and a row index.
struct Coordinates {
    Index column;
    Index row;

    using Offset = CoordinatesOffset;

    static constexpr Coordinates first() { return {Index(1), Index(1)}; }
    static std::optional<Coordinates> from(std::uint64_t column, std::uint64_t row);
    static std::optional<Coordinates> fromZeroBased(std::int64_t column, std::int64_t row);

    std::pair<std::int64_t, std::int64_t> zeroBased() const { return {column.offset(), row.offset()}; }
    std::optional<Coordinates> offset(Offset by) const;

    friend bool operator==(const Coordinates&, const Coordinates&) = default;

    // "(#2, #5)"
    std::string text() const { return "(" + column.text() + ", " + row.text() + ")"; }
};

template <> struct std::hash<Coordinates> {
    std::size_t operator()(const Coordinates& c) const noexcept {
        return std::hash<std::uint64_t>{}(c.column.value) * 1000003u ^ std::hash<std::uint64_t>{}(c.row.value);
    }
};

inline std::optional<Coordinates> Coordinates::from(std::uint64_t column, std::uint64_t row)
{
    if (column == 0 || row == 0)
        return std::nullopt;
    return Coordinates{Index(column), Index(row)};
}

inline std::optional<Coordinates> Coordinates::fromZeroBased(std::int64_t column, std::int64_t row)
{
    auto c = Index::fromOffset(column);
    auto r = Index::fromOffset(row);
    if (!c || !r)
        return std::nullopt;
    return Coordinates{*c, *r};
}

inline std::optional<Coordinates> Coordinates::offset(Offset by) const
{
    std::int64_t newColumn = std::int64_t(column.value) + by.columns;
    if (newColumn < 1)
        return std::nullopt;
    std::int64_t newRow = std::int64_t(row.value) + by.rows;
    if (newRow < 1)
        return std::nullopt;
    return Coordinates{Index(std::uint64_t(newColumn)), Index(std::uint64_t(newRow))};
}
