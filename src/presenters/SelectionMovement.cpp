#include "presenters/SelectionMovement.h"

std::optional<TableSize> movementLimit(const SelectionSource& source, NavigationSettings settings, bool wrapping)
{
    if (!(wrapping && settings.forceTabToWrap) && settings.autoGrowTable)
        return std::nullopt;
    return source.selectableLimit();
}

std::optional<CellSelection> movedSelection(const SelectionSource& source, Direction direction, bool wrapping,
                                            NavigationSettings settings)
{
    const std::optional<Selection> selection = source.selection();
    if (!selection) {
        const std::optional<Direction> opposite = direction.opposite();
        return opposite ? jumpTarget(source, *opposite) : std::nullopt;
    }
    const std::optional<TableSize> limit = movementLimit(source, settings, wrapping);
    return selection->cellSelection.moved(direction, limit.value_or(TableSize()), !limit, wrapping);
}

std::optional<CellSelection> jumpTarget(const SelectionSource& source, Direction direction)
{
    const std::optional<Selection> selection = source.selection();
    const Index column = selection ? selection->cellSelection.columnSelection : Index(1);
    const Index row = selection ? selection->originRow().value_or(Index(1)) : Index(1);
    const auto& viewModel = source.selectionViewModel();
    const std::optional<Coordinates> last = viewModel ? viewModel->lastSelectableCell() : std::nullopt;
    if (direction == Direction::up())
        return CellSelection(column, Index(1));
    if (direction == Direction::left())
        return CellSelection(Index(1), row);
    if (direction == Direction::down() && last)
        return CellSelection(column, last->row);
    if (direction == Direction::right() && last)
        return CellSelection(last->column, row);
    return std::nullopt;
}
