#include "presenters/ActionItemValidationSource.h"

bool ActionItemValidationSource::hasContentSelection() const
{
    const auto& viewModel = selection_.selectionViewModel();
    return viewModel && viewModel->isSelectionInsideLimit();
}

bool ActionItemValidationSource::hasHeaderCellSelection() const
{
    return hasContentSelection() && selection_.selection()->isHeadingSelected();
}

std::uint64_t ActionItemValidationSource::columnCount() const
{
    const TableViewModel* viewModel = grid_.tableViewModel();
    return viewModel ? viewModel->visibleSize().columns.value : 0;
}

std::uint64_t ActionItemValidationSource::rowCount() const
{
    const TableViewModel* viewModel = grid_.tableViewModel();
    return viewModel ? viewModel->visibleSize().rows.value : 0;
}

Alignment ActionItemValidationSource::alignmentValue() const
{
    const std::optional<Selection> selection = selection_.selection();
    const TableViewModel* viewModel = grid_.tableViewModel();
    if (!selection || !viewModel)
        return Alignment::unspecified;
    return viewModel->table().alignment(selection->cellSelection.columnSelection);
}

bool ActionItemValidationSource::isAlignableContentSelected() const
{
    const TableViewModel* viewModel = grid_.tableViewModel();
    if (!viewModel || !hasContentSelection() || hasHeaderCellSelection())
        return false;
    const Coordinates origin = selection_.selection()->cellSelection.coordinates();
    // Read in place: the cell may hold megabytes.
    const std::optional<CellRef> cell = viewModel->table().storedCell(origin.column, origin.row);
    return cell && cell->kind() == CellData::Kind::text;
}

SelectionKind ActionItemValidationSource::selectionKind() const
{
    if (!hasContentSelection())
        return SelectionKind::none;
    return hasHeaderCellSelection() ? SelectionKind::headingCells : SelectionKind::bodyCells;
}

ActionItemState ActionItemValidationSource::currentState() const
{
    return {showsContents(), selectionKind(), columnCount(), rowCount(), isAlignableContentSelected()};
}

int alignmentSegment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::left: return 0;
    case Alignment::center: return 1;
    case Alignment::right: return 2;
    case Alignment::unspecified: break;
    }
    return 3;
}
