#pragma once

#include "model/Coordinates.h"
#include "model/Table.h"

#include <optional>
#include <vector>

// Rows or columns inserted into or removed from a table: `count` of them from `first` on,
// numbered in the table that holds them (the later table for an insertion, the earlier one for
// a removal).
struct IndexSpan {
    Index first;
    std::uint64_t count = 0;

    friend bool operator==(const IndexSpan&, const IndexSpan&) = default;
};

// What changed from one table to the next, for a view that redraws only that. At most one of
// rows and columns changes in number; the cells of inserted rows and columns are new as a
// whole and are not listed one by one. Caption, selection and metadata are not compared.
struct TableDifference {
    // No cheaper description was found: rows and columns both changed in number, or rows
    // changed in number in a way that no single insertion or removal explains.
    bool wholeTable = false;
    std::optional<IndexSpan> insertedColumns;
    std::optional<IndexSpan> removedColumns;
    std::optional<IndexSpan> insertedRows;
    std::optional<IndexSpan> removedRows;
    // Columns of the later table whose heading or alignment differ from those they had.
    std::vector<Index> changedColumns;
    // Cells of the later table whose value differs from the one they had, column by column,
    // rows ascending. An empty cell and a cell that stores the empty value are the same here.
    std::vector<Coordinates> changedCells;

    bool isEmpty() const
    {
        return !wholeTable && !insertedColumns && !removedColumns && !insertedRows && !removedRows
            && changedColumns.empty() && changedCells.empty();
    }

    friend bool operator==(const TableDifference&, const TableDifference&) = default;
};

// The difference between a table and the table an action made of it. Columns are compared by
// their storage: a column that still holds the same chunks costs nothing, and one that holds
// some of them costs one pass over its chunk handles and the cells of the chunks that differ.
// So the usual edit of a large table (a cell, a row, a column, and their undo) costs in
// proportion to the columns and the changed chunks, not to the rows; only tables that share no
// storage are compared cell by cell.
TableDifference tableDifference(const Table& before, const Table& after);
