#include "interaction/TableInteractionController.h"

#include "interaction/TableChange.h"

TableInteractionController::TableInteractionController(DispatchesTableActions& dispatcher, const SelectionSource& selection,
                                                       const TableViewModelSource& grid,
                                                       std::function<NavigationSettings()> settings)
    : dispatcher_(dispatcher), selection_(selection), grid_(grid), validation_(selection, grid), settings_(std::move(settings))
{
}

NavigationSettings navigationSettings(const AppSettings& settings)
{
    return {settings.boolForKey(settingkeys::autoGrowTable), settings.boolForKey(settingkeys::forceTabToWrap)};
}

bool TableInteractionController::isEnabled(TableCommand command) const
{
    return validation_.isEnabled(tagOf(command));
}

bool TableInteractionController::focusTable()
{
    return !focusTable_ || focusTable_();
}

bool TableInteractionController::dispatchIfChanging(const TableAction& action)
{
    if (!focusTable())
        return false;
    ::dispatchIfChanging(dispatcher_, grid_, action);
    return true;
}

void TableInteractionController::insert(const TableAction& insertion, const CellSelection& onNewRowOrColumn)
{
    if (!dispatchIfChanging(insertion))
        return;
    // Selected by name: an insertion before the selected row leaves the selection on the new
    // row, one before the selected column moves it along, so no one move suits both.
    selectCell(onNewRowOrColumn);
}

void TableInteractionController::perform(TableCommand command)
{
    if (!isEnabled(command))
        return;
    const std::optional<Selection> selected = selection();
    // The enabling rule asks for a selection wherever one is read below.
    const CellSelection origin = selected ? selected->cellSelection : CellSelection::first();
    const Index column = origin.columnSelection;
    const Index lastColumn = selected ? selected->lastColumn() : column;
    const std::optional<Index> row = origin.row();
    switch (command) {
    case TableCommand::appendColumn: dispatchIfChanging(InsertColumn{InsertionPosition::end(), {}}); return;
    case TableCommand::prependColumn: dispatchIfChanging(InsertColumn{InsertionPosition::before(Index(1)), {}}); return;
    case TableCommand::insertColumnBefore:
        insert(InsertColumn{InsertionPosition::before(column), {}}, CellSelection(column, origin.rowSelection));
        return;
    case TableCommand::insertColumnAfter:
        insert(InsertColumn{InsertionPosition::after(lastColumn), {}}, CellSelection(lastColumn.next(), origin.rowSelection));
        return;
    case TableCommand::removeColumn:
        if (!dispatchIfChanging(RemoveColumn{column}))
            return;
        if (const auto left = origin.moved(Direction::left(), TableSize(), true, false))
            selectCell(*left);
        return;
    case TableCommand::appendRow: dispatchIfChanging(InsertRow{InsertionPosition::end(), {}}); return;
    case TableCommand::prependRow: dispatchIfChanging(InsertRow{InsertionPosition::before(Index(1)), {}}); return;
    case TableCommand::insertRowAbove:
        insert(InsertRow{InsertionPosition::before(*row), {}}, CellSelection(column, *row));
        return;
    case TableCommand::insertRowBelow: {
        // Below the heading row is row 1.
        const std::optional<Index> lastRow = selected->lastRow();
        const Index newRow = lastRow ? lastRow->next() : Index(1);
        insert(InsertRow{lastRow ? InsertionPosition::after(*lastRow) : InsertionPosition::before(newRow), {}},
               CellSelection(column, newRow));
        return;
    }
    case TableCommand::removeRow: {
        if (!dispatchIfChanging(RemoveRow{*row}))
            return;
        const auto above = origin.moved(Direction::up(), TableSize(), true, false);
        if (above && above->row())
            selectCell(*above);
        return;
    }
    case TableCommand::removeColumnAlignment: dispatchIfChanging(AlignColumn{lastColumn, Alignment::unspecified}); return;
    case TableCommand::alignColumnLeft: dispatchIfChanging(AlignColumn{lastColumn, Alignment::left}); return;
    case TableCommand::alignColumnCenter: dispatchIfChanging(AlignColumn{lastColumn, Alignment::center}); return;
    case TableCommand::alignColumnRight: dispatchIfChanging(AlignColumn{lastColumn, Alignment::right}); return;
    case TableCommand::prune:
        if (eventHandler_ && focusTable()) {
            eventHandler_->prune();
        }
        return;
    case TableCommand::clearSelectedCells:
        if (row)
            dispatchIfChanging(ChangeCell{{column, *row}, CellData::empty()});
        else
            dispatchIfChanging(RenameColumn{column, ColumnHeading::none()});
        return;
    case TableCommand::clearSelectedRow: dispatchIfChanging(ChangeRow{*row, RowContents::empty()}); return;
    case TableCommand::clearSelectedColumn: dispatchIfChanging(ChangeColumn{column, ColumnContents::empty()}); return;
    case TableCommand::toggleEditingSelectedCell:
    case TableCommand::toggleRowNumbers:
    case TableCommand::print: return;
    }
}

void TableInteractionController::navigate(NavigationCommand command)
{
    const NavigationSettings settings = settings_ ? settings_() : NavigationSettings{};
    if (const auto target = navigationTarget(selection_, command, settings))
        selectCell(*target);
}

void TableInteractionController::selectCell(const CellSelection& cell)
{
    if (!focusTable())
        return;
    dispatcher_.dispatch(SelectionAction::selectCell(cell));
}

void TableInteractionController::deselectCells()
{
    if (!focusTable())
        return;
    dispatcher_.dispatch(SelectionAction::deselectCells());
}

void TableInteractionController::selectClicked(std::int64_t column, std::int64_t row)
{
    const std::optional<Index> clickedColumn = Index::fromOffset(column);
    if (!clickedColumn)
        return;
    if (row == -1)
        selectCell(CellSelection(*clickedColumn, RowSelection::heading()));
    else if (const auto clickedRow = Index::fromOffset(row))
        selectCell(CellSelection(*clickedColumn, *clickedRow));
}

void TableInteractionController::copy()
{
    if (const auto selected = selection(); selected && eventHandler_)
        eventHandler_->copySelection(selected->cellSelection);
}

void TableInteractionController::cut()
{
    copy();
    perform(TableCommand::clearSelectedCells);
}

void TableInteractionController::paste()
{
    if (const auto selected = selection(); selected && eventHandler_)
        eventHandler_->paste(selected->cellSelection);
}

void TableInteractionController::copyColumn()
{
    if (const auto selected = selection(); selected && eventHandler_)
        eventHandler_->copyColumn(selected->cellSelection.columnSelection);
}

void TableInteractionController::copyRow()
{
    const auto selected = selection();
    const std::optional<Index> row = selected ? selected->originRow() : std::nullopt;
    if (row && eventHandler_)
        eventHandler_->copyRow(*row);
}
