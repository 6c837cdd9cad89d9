#pragma once

#include "model/Coordinates.h"
#include "model/Direction.h"

struct TableSize;

// A row of the table body, or the heading row, which orders before row 1.
class RowSelection {
public:
    static RowSelection heading() { return RowSelection(0); }
    static RowSelection cell(Index row) { return RowSelection(row.value); }

    bool isHeading() const { return position_ == 0; }
    std::optional<Index> index() const { return Index::from(position_); }
    // The heading row is position 0, row r is position r.
    std::uint64_t position() const { return position_; }

    RowSelection advanced(std::int64_t by) const;
    RowSelection next() const { return RowSelection(position_ + 1); }
    std::optional<RowSelection> previous() const
    {
        if (isHeading())
            return std::nullopt;
        return RowSelection(position_ - 1);
    }

    friend auto operator<=>(const RowSelection&, const RowSelection&) = default;
    friend bool operator==(const RowSelection&, const RowSelection&) = default;
    friend bool operator==(const RowSelection& r, Index i) { return r.position_ == i.value; }
    friend bool operator<(const RowSelection& r, Index i) { return r.position_ < i.value; }

private:
    explicit RowSelection(std::uint64_t position) : position_(position) {}
    std::uint64_t position_ = 0;
};

// One selected cell: a column and a body row or the heading row.
struct CellSelection {
    Index columnSelection;
    RowSelection rowSelection = RowSelection::heading();

    CellSelection(Index column, RowSelection row) : columnSelection(column), rowSelection(row) {}
    CellSelection(Index column, Index row) : columnSelection(column), rowSelection(RowSelection::cell(row)) {}
    explicit CellSelection(Coordinates c) : CellSelection(c.column, c.row) {}

    static CellSelection first() { return CellSelection(Index(1), Index(1)); }
    static std::optional<CellSelection> from(std::uint64_t column, std::uint64_t row);

    std::optional<Index> row() const { return rowSelection.index(); }
    // The coordinates, with the heading row given as row 1.
    Coordinates coordinates() const { return {columnSelection, row().value_or(Index(1))}; }
    std::optional<Coordinates> bodyCoordinates() const;
    std::optional<CellSelection> offset(CoordinatesOffset by) const;
    // The cell one step away inside a table of the size, or none.
    std::optional<CellSelection> moved(Direction direction, const TableSize& size, bool unbounded, bool wrapping) const;

    friend bool operator==(const CellSelection&, const CellSelection&) = default;

    // "Selection(2, 5)", the heading row as -1
    std::string text() const;
};

template <> struct std::hash<CellSelection> {
    std::size_t operator()(const CellSelection& s) const noexcept
    {
        return std::hash<std::uint64_t>{}(s.columnSelection.value) * 1000003u ^ std::hash<std::uint64_t>{}(s.rowSelection.position());
    }
};
