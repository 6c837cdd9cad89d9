#pragma once

#include "presenters/TableContentChanges.h"
#include "presenters/TableContentViewModel.h"

#include <QAbstractTableModel>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

// The grid's item model: a thin adapter over the immutable view model of the shown table.
//
// It keeps the view model as its snapshot and, for each new one, swaps it in between the Qt
// signals that describe the change: each inserted or removed row range is one begin/end pair,
// each changed cell one dataChanged, each changed heading one headerDataChanged. A whole-table
// change, or a change list that does not take the old row count to the new one or names a
// position outside the new view model, resets the model instead. Reading a cell costs one
// lookup in the table's storage; nothing is copied per cell or per row.
//
// It is read-only: an edit ends in the grid, whose cellEdited signal the window dispatches as
// an action; the new state comes back as a new view model.
//
// The view keeps an entry per row, so telling it of tens of millions of new rows at once would
// hold the event loop for seconds. A reset or a last row insertion that brings more rows than
// rowsPerSlice shows only that many at first and announces the rest one slice per event-loop
// turn, each slice its own insertion at the end of the rows already shown. Until then the view
// reads the snapshot with the rows not yet announced left out, and a changed cell in those rows
// needs no signal. A later change that adds or removes rows first announces whatever is left
// in one go; other changes leave the slicing going.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { CellKindRole = Qt::UserRole + 1, TemporaryCellRole };
    // The display role holds at most this many characters of a cell's text or a heading; the edit
    // role all of a cell's text.
    static constexpr int shownCharacters = 2048;
    // A slice costs the view 15-80 ms; larger ones save little (bench/README.md).
    static constexpr int defaultRowsPerSlice = 1'000'000;

    explicit GridModel(QObject* parent = nullptr);

    void apply(const TableContentViewModel& viewModel, const TableContentChanges& changes);
    void setRowsPerSlice(int rows) { rowsPerSlice_ = std::max(1, rows); }
    // Rows of the snapshot that the view has not been told of yet.
    int heldBackRows() const { return heldBack_ ? heldBack_->count : 0; }
    // The shown view model; null before the first one and for a document without tables.
    const TableViewModel* viewModel() const { return snapshot_.get(); }
    const std::shared_ptr<const TableViewModel>& sharedViewModel() const { return snapshot_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The grid's size for a view model, within what a Qt model can count.
    static int rowsOf(const TableViewModel* viewModel);
    static int columnsOf(const TableViewModel* viewModel);

Q_SIGNALS:
    // The view has been told of `shown` of the snapshot's `total` rows; equal once it knows all.
    void rowProgress(int shown, int total);

private:
    // Rows of the snapshot left out of the view: `count` rows from row `at` on, which is the
    // view's row `at` too.
    struct HeldBackRows {
        int at;
        int count;
    };

    bool describesChange(const TableViewModel& next, const TableContentChanges& changes) const;
    void reset(std::shared_ptr<const TableViewModel> next);
    void applyColumnCount(const std::shared_ptr<const TableViewModel>& next);
    void announceSlice();
    // Announces every held-back row now, then the changes that wait for them.
    void announceHeldBackRows();
    void announce(int count);
    void emitCellChanges(const std::vector<TableContentChanges::Change>& changes);
    int snapshotRow(int viewRow) const { return heldBack_ && viewRow >= heldBack_->at ? viewRow + heldBack_->count : viewRow; }
    // None for a held-back row.
    std::optional<int> viewRow(int snapshotRow) const;

    std::shared_ptr<const TableViewModel> snapshot_;
    // The rows the view has been told of: the snapshot's while no change is being applied and
    // no rows are held back.
    int rows_ = 0;
    int columns_ = 0;
    int rowsPerSlice_ = defaultRowsPerSlice;
    std::optional<HeldBackRows> heldBack_;
    QTimer* sliceTimer_;
};
