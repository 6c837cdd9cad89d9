#pragma once

#include "model/Coordinates.h"
#include "presenters/TableContentChanges.h"
#include "presenters/TableContentViewModel.h"

#include <QAbstractTableModel>

#include <functional>
#include <memory>

// The grid's item model: a thin adapter over the immutable view model of the shown table.
//
// It keeps the view model as its snapshot and, for each new one, swaps it in between the Qt
// signals that describe the change: each inserted or removed row range is one begin/end pair,
// each changed cell one dataChanged, each changed heading one headerDataChanged. A whole-table
// change, or a change list that does not take the old row count to the new one or names a
// position outside the new view model, resets the model instead. Reading a cell costs one
// lookup in the table's storage; nothing is copied per cell or per row.
//
// Editing never changes the snapshot: setData hands the text to the commit handler, which
// dispatches an action; the new state comes back as a new view model.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { CellKindRole = Qt::UserRole + 1, TemporaryCellRole };
    // The display role holds at most this many characters of a cell's text; the edit role all.
    static constexpr int shownCharacters = 2048;
    using CommitHandler = std::function<void(Coordinates cell, const QString& text)>;

    explicit GridModel(QObject* parent = nullptr);

    void apply(const TableContentViewModel& viewModel, const TableContentChanges& changes);
    // The shown view model; null before the first one and for a document without tables.
    const TableViewModel* viewModel() const { return snapshot_.get(); }
    void setCommitHandler(CommitHandler handler) { commit_ = std::move(handler); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The grid's size for a view model, within what a Qt model can count.
    static int rowsOf(const TableViewModel* viewModel);
    static int columnsOf(const TableViewModel* viewModel);

private:
    bool describesChange(const TableViewModel& next, const TableContentChanges& changes) const;
    void reset(std::shared_ptr<const TableViewModel> next);
    void applyColumnCount(const std::shared_ptr<const TableViewModel>& next);

    std::shared_ptr<const TableViewModel> snapshot_;
    // The rows the view has been told of: the snapshot's while no change is being applied.
    int rows_ = 0;
    int columns_ = 0;
    CommitHandler commit_;
};
