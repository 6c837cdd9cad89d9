#include "window/GridModel.h"

#include "presenters/TableViewModel.h"
#include "utilities/Overloaded.h"

#include <QTimer>

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <string_view>

namespace {

int countOf(std::uint64_t value) { return static_cast<int>(std::min<std::uint64_t>(value, INT_MAX)); }

Qt::Alignment horizontalAlignment(AlignmentViewModel alignment)
{
    switch (alignment) {
    case AlignmentViewModel::center: return Qt::AlignHCenter;
    case AlignmentViewModel::right: return Qt::AlignRight;
    case AlignmentViewModel::left: break;
    }
    return Qt::AlignLeft;
}

// Numbers align right and booleans, empty and null cells left, whatever their column says;
// texts take their column's alignment, read from the shown view model.
Qt::Alignment cellAlignment(const ShownCellViewModel& cell)
{
    switch (cell.value.kind()) {
    case CellData::Kind::integer:
    case CellData::Kind::real: return Qt::AlignRight;
    case CellData::Kind::text: return horizontalAlignment(cell.textAlignment);
    default: return Qt::AlignLeft;
    }
}

// As much of a text as any column can show: its first shownCharacters characters, read in
// place, so that a megabyte-long cell or heading costs no more to lay out and paint than a
// short one.
QString shownPart(std::string_view text)
{
    // Enough bytes for shownCharacters UTF-16 units of any script.
    constexpr std::size_t shownBytes = std::size_t(GridModel::shownCharacters) * 4;
    static_assert(shownBytes <= ColumnViewModel::shownTitleBytes, "a heading's view model holds all that is shown of it");
    text = text.substr(0, shownBytes);
    QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (shown.size() > GridModel::shownCharacters)
        shown.truncate(GridModel::shownCharacters);
    return shown;
}

// What a cell shows: the shown part of its display text. Editing reads the whole value.
QString shownText(const CellRef& cell)
{
    if (cell.kind() == CellData::Kind::text)
        return shownPart(cell.text());
    std::string text;
    cell.appendDisplayText(text);
    return shownPart(text);
}

} // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent), sliceTimer_(new QTimer(this))
{
    sliceTimer_->setSingleShot(true);
    // Each slice on its own turn of the event loop, so that input and painting run between them.
    sliceTimer_->setInterval(0);
    connect(sliceTimer_, &QTimer::timeout, this, &GridModel::announceSlice);
}

int GridModel::rowsOf(const TableViewModel* viewModel) { return viewModel ? countOf(viewModel->visibleSize().rows.value) : 0; }

int GridModel::columnsOf(const TableViewModel* viewModel)
{
    return viewModel ? countOf(viewModel->visibleSize().columns.value) : 0;
}

std::optional<int> GridModel::viewRow(int snapshotRow) const
{
    if (!heldBack_ || snapshotRow < heldBack_->at)
        return snapshotRow;
    if (snapshotRow < heldBack_->at + heldBack_->count)
        return std::nullopt;
    return snapshotRow - heldBack_->count;
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!snapshot_ || !index.isValid() || index.row() >= rows_ || index.column() >= columns_)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::TextAlignmentRole:
    case CellKindRole:
    case TemporaryCellRole: break;
    default: return {};
    }
    if (role == Qt::EditRole) {
        const std::optional<CellViewModel> cell = snapshot_->cellViewModelAt(index.column(), snapshotRow(index.row()));
        if (!cell || cell->cellData.kind() == CellData::Kind::empty)
            return QString();
        return QString::fromStdString(cell->cellData.displayText());
    }
    const std::optional<ShownCellViewModel> cell = snapshot_->shownCellAt(index.column(), snapshotRow(index.row()));
    if (!cell)
        return {};
    switch (role) {
    case Qt::DisplayRole: return shownText(cell->value);
    case Qt::TextAlignmentRole: return QVariant::fromValue(cellAlignment(*cell) | Qt::AlignVCenter);
    case CellKindRole: return static_cast<int>(cell->value.kind());
    case TemporaryCellRole: return cell->isTemporary;
    }
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::TextAlignmentRole) || section < 0)
        return {};
    if (orientation == Qt::Vertical)
        return section < rows_ && role == Qt::DisplayRole ? QVariant(QString::number(static_cast<qint64>(section) + 1)) : QVariant();
    if (!snapshot_ || section >= columns_ || static_cast<std::size_t>(section) >= snapshot_->columnViewModels().size())
        return {};
    const ColumnViewModel& column = snapshot_->columnViewModels()[static_cast<std::size_t>(section)];
    // A heading takes its column's alignment.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(horizontalAlignment(column.alignment) | Qt::AlignVCenter);
    // The heading editor reads the whole title from the view model.
    return shownPart(column.title);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool GridModel::describesChange(const TableViewModel& next, const TableContentChanges& changes) const
{
    const std::int64_t newRows = rowsOf(&next);
    const std::int64_t newColumns = columnsOf(&next);
    std::int64_t rows = rows_ + heldBackRows();
    for (const TableContentChanges::Change& change : changes.changes) {
        const bool fits = std::visit(
            Overloaded{
                [&](const TableContentChanges::AddRows& add) {
                    if (add.lower < 0 || add.lower > rows || add.upper <= add.lower)
                        return false;
                    rows += add.upper - add.lower;
                    return true;
                },
                [&](const TableContentChanges::RemoveRows& remove) {
                    if (remove.lower < 0 || remove.upper > rows || remove.upper <= remove.lower)
                        return false;
                    rows -= remove.upper - remove.lower;
                    return true;
                },
                [&](const TableContentChanges::Content& content) {
                    return content.row >= 0 && content.row < newRows && content.column >= 0 && content.column < newColumns;
                },
                [&](const TableContentChanges::Heading& heading) { return heading.column >= 0 && heading.column < newColumns; },
                [&](const TableContentChanges::ColumnCells& cells) { return cells.column >= 0 && cells.column < newColumns; },
                [](const TableContentChanges::WholeTable&) { return false; },
            },
            change);
        if (!fits)
            return false;
    }
    return rows == newRows;
}

void GridModel::reset(std::shared_ptr<const TableViewModel> next)
{
    const bool wasHoldingBack = heldBack_.has_value();
    sliceTimer_->stop();
    beginResetModel();
    snapshot_ = std::move(next);
    const int rows = rowsOf(snapshot_.get());
    rows_ = std::min(rows, rowsPerSlice_);
    heldBack_.reset();
    if (rows > rows_)
        heldBack_ = HeldBackRows{rows_, rows - rows_};
    columns_ = columnsOf(snapshot_.get());
    endResetModel();
    if (heldBack_) {
        Q_EMIT rowProgress(rows_, rows);
        sliceTimer_->start();
    } else if (wasHoldingBack) {
        Q_EMIT rowProgress(rows_, rows_);
    }
}

void GridModel::announce(int count)
{
    beginInsertRows({}, heldBack_->at, heldBack_->at + count - 1);
    heldBack_->at += count;
    heldBack_->count -= count;
    rows_ += count;
    endInsertRows();
    if (heldBack_->count == 0)
        heldBack_.reset();
}

void GridModel::announceSlice()
{
    if (!heldBack_)
        return;
    announce(std::min(heldBack_->count, rowsPerSlice_));
    if (heldBack_)
        sliceTimer_->start();
    Q_EMIT rowProgress(rows_, rows_ + heldBackRows());
}

void GridModel::announceHeldBackRows()
{
    if (!heldBack_)
        return;
    sliceTimer_->stop();
    announce(heldBack_->count);
    Q_EMIT rowProgress(rows_, rows_);
}

void GridModel::emitCellChanges(const std::vector<TableContentChanges::Change>& changes)
{
    for (const TableContentChanges::Change& change : changes) {
        if (const auto* content = std::get_if<TableContentChanges::Content>(&change)) {
            // A held-back row needs no signal: its insertion tells of its content.
            if (const std::optional<int> row = viewRow(static_cast<int>(content->row))) {
                const QModelIndex cell = index(*row, static_cast<int>(content->column));
                Q_EMIT dataChanged(cell, cell);
            }
        } else if (const auto* heading = std::get_if<TableContentChanges::Heading>(&change)) {
            Q_EMIT headerDataChanged(Qt::Horizontal, static_cast<int>(heading->column), static_cast<int>(heading->column));
        }
    }
}

void GridModel::applyColumnCount(const std::shared_ptr<const TableViewModel>& next)
{
    const int newColumns = columnsOf(next.get());
    if (newColumns > columns_) {
        beginInsertColumns({}, columns_, newColumns - 1);
        snapshot_ = next;
        columns_ = newColumns;
        endInsertColumns();
    } else if (newColumns < columns_) {
        beginRemoveColumns({}, newColumns, columns_ - 1);
        snapshot_ = next;
        columns_ = newColumns;
        endRemoveColumns();
    }
}

void GridModel::apply(const TableContentViewModel& viewModel, const TableContentChanges& changes)
{
    const std::shared_ptr<const TableViewModel>& next = viewModel.shared();
    if (!snapshot_ || !next || changes.isWholeTable()) {
        reset(next);
        return;
    }
    // Rows added or removed count from the whole old snapshot; other changes leave the rows
    // where they are, held back or not.
    const auto isStructural = [](const TableContentChanges::Change& change) {
        return std::holds_alternative<TableContentChanges::AddRows>(change)
               || std::holds_alternative<TableContentChanges::RemoveRows>(change);
    };
    if (std::any_of(changes.changes.begin(), changes.changes.end(), isStructural))
        announceHeldBackRows();
    if (!describesChange(*next, changes)) {
        reset(next);
        return;
    }
    // The view sees the old snapshot until the first structural change ends and the new one
    // after it; the row count it sees follows the insertions and removals one by one. Cell and
    // heading changes name the new view model, so they are told last. Only the last structural
    // change may hold rows back: the view then lacks rows of the new snapshot at one place.
    applyColumnCount(next);
    const bool wasHoldingBack = heldBack_.has_value();
    const auto lastStructural = std::find_if(changes.changes.rbegin(), changes.changes.rend(), isStructural).base();
    for (auto change = changes.changes.begin(); change != changes.changes.end(); ++change) {
        if (const auto* add = std::get_if<TableContentChanges::AddRows>(&*change)) {
            const int lower = static_cast<int>(add->lower);
            const int count = static_cast<int>(add->upper - add->lower);
            const int shown = std::next(change) == lastStructural ? std::min(count, rowsPerSlice_) : count;
            beginInsertRows({}, lower, lower + shown - 1);
            snapshot_ = next;
            rows_ += shown;
            if (shown < count)
                heldBack_ = HeldBackRows{lower + shown, count - shown};
            endInsertRows();
        } else if (const auto* remove = std::get_if<TableContentChanges::RemoveRows>(&*change)) {
            beginRemoveRows({}, static_cast<int>(remove->lower), static_cast<int>(remove->upper - 1));
            snapshot_ = next;
            rows_ -= static_cast<int>(remove->upper - remove->lower);
            endRemoveRows();
        }
    }
    snapshot_ = next;
    emitCellChanges(changes.changes);
    if (heldBack_ && !wasHoldingBack) {
        Q_EMIT rowProgress(rows_, rows_ + heldBack_->count);
        sliceTimer_->start();
    }
}
