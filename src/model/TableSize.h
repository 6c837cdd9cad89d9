#pragma once

#include "model/Padding.h"

// The number of columns and body rows of a table; the heading row is not counted.
struct TableSize {
    Dimension columns;
    Dimension rows;

    // How to turn a table of one size into another: cut out an area, then pad.
    struct Adjustments {
        std::optional<Area> cutout;
        std::optional<Padding> pad;
    };

    TableSize() = default;
    TableSize(std::uint64_t columns, std::uint64_t rows) : columns(columns), rows(rows) {}
    TableSize(Dimension columns, Dimension rows) : columns(columns), rows(rows) {}

    static TableSize zero() { return {0, 0}; }
    static TableSize single() { return {1, 1}; }

    std::optional<Coordinates> lastCell() const { return Coordinates::from(columns.value, rows.value); }
    bool containsColumn(Index i) const { return i.value <= columns.value; }
    bool containsRow(Index i) const { return i.value <= rows.value; }
    bool contains(const TableSize& other) const { return other.columns <= columns && other.rows <= rows; }

    TableSize addingColumn() const { return {columns.value + 1, rows.value}; }
    TableSize addingRow() const { return {columns.value, rows.value + 1}; }
    void incrementColumns() { columns = columns.incremented(); }
    void decrementColumns() { columns = columns.decremented(); }
    void incrementRows() { rows = rows.incremented(); }
    void decrementRows() { rows = rows.decremented(); }

    TableSize unionWith(const TableSize& other) const { return {std::max(columns, other.columns), std::max(rows, other.rows)}; }
    void formUnion(const TableSize& other) { *this = unionWith(other); }
    // Grows the column count to the given count; a table that gains columns has at least one row.
    void extendColumns(Dimension count);

    TableSize padded(const Padding& p) const { return {columns.value + p.horizontal(), rows.value + p.vertical()}; }
    void pad(const Padding& p) { *this = padded(p); }

    Adjustments adjustments(const TableSize& target) const;

    friend bool operator==(const TableSize&, const TableSize&) = default;

    // "3x4"
    std::string text() const { return columns.text() + "x" + rows.text(); }
};
