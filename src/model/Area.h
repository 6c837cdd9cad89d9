#pragma once

#include "model/Coordinates.h"

struct TableSize;

// A rectangle of cells from origin to end, both included. The operations below build
// normalised areas (origin top-left, end bottom-right) but the type does not enforce it.
struct Area {
    Coordinates origin;
    Coordinates end;

    // The area (1, 1) to (columns, rows); none when the size has no column or row.
    static std::optional<Area> covering(const TableSize& size);

    TableSize size() const;
    std::uint64_t columnDistance() const { return distance(origin.column, end.column); }
    std::uint64_t rowDistance() const { return distance(origin.row, end.row); }
    Area normalized() const;
    bool contains(const Coordinates& c) const
    {
        return origin.column <= c.column && c.column <= end.column && origin.row <= c.row && c.row <= end.row;
    }
    bool contains(const std::optional<Coordinates>& c) const { return c && contains(*c); }
    bool fits(const TableSize& size) const;
    std::pair<std::int64_t, std::int64_t> zeroBasedOrigin() const { return origin.zeroBased(); }

    friend bool operator==(const Area&, const Area&) = default;

private:
    static std::uint64_t distance(Index a, Index b) { return a < b ? b.value - a.value : a.value - b.value; }
};
