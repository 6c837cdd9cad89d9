#pragma once

#include "model/Table.h"
#include "presenters/CellViewModel.h"
#include "presenters/ColumnViewModel.h"

#include <memory>
#include <vector>

// What the grid shows of one table, made once per state and never changed afterwards.
//
// It holds the table as a value: a copy shares the table's cell storage, so making a view
// model costs the column information and the column view models, never the cells.
// `visibleSize` is at least the table's size and larger only to include the selection's
// origin; the rows and columns beyond the table are temporary and show empty cells.
class TableViewModel {
public:
    // The view model of a table: its visible size from the table and its selection, and one
    // column view model per visible column. A column that `previous` showed from the same
    // storage, heading and alignment keeps its column view model instead of being read again.
    static TableViewModel of(Table table, AlignmentViewModel defaultAlignment, const TableViewModel* previous = nullptr);

    const Table& table() const { return table_; }
    const TableSize& visibleSize() const { return visibleSize_; }
    // Element i describes column index i + 1.
    const std::vector<ColumnViewModel>& columnViewModels() const { return *columnViewModels_; }
    AlignmentViewModel defaultAlignment() const { return defaultAlignment_; }

    // The cell at 1-based coordinates; none outside the visible size.
    std::optional<CellViewModel> cellViewModel(Coordinates coordinates) const;
    // The same for the grid's 0-based positions; none for a negative position.
    std::optional<CellViewModel> cellViewModelAt(std::int64_t column, std::int64_t row) const;
    // What the grid paints of that cell, without copying its value.
    std::optional<ShownCellViewModel> shownCellAt(std::int64_t column, std::int64_t row) const;
    // The value an edit of the cell starts from: the blank value of the cell's kind, or for an
    // empty or null cell that of the nearest value in its column (above it before below it),
    // else an empty text.
    CellData editingTemplate(Index column, Index row) const;

    // The grid's size for a table: the table's size, grown to include the selection's origin
    // (the heading row counting as row 1).
    static TableSize visibleSizeOf(const Table& table);

private:
    using ColumnViewModels = std::shared_ptr<const std::vector<ColumnViewModel>>;
    TableViewModel(Table table, TableSize visibleSize, ColumnViewModels columns, AlignmentViewModel defaultAlignment)
        : table_(std::move(table)), visibleSize_(visibleSize), columnViewModels_(std::move(columns)),
          defaultAlignment_(defaultAlignment) {}

    Table table_;
    TableSize visibleSize_;
    // Shared with the previous view model when no column changed (a new selection, say).
    ColumnViewModels columnViewModels_;
    AlignmentViewModel defaultAlignment_ = AlignmentViewModel::left;
};

// The column view models of `count` visible columns: those of the table's columns, then
// temporary ones beyond them.
std::vector<ColumnViewModel> columnViewModels(std::uint64_t count, const Table& table, AlignmentViewModel defaultAlignment);
