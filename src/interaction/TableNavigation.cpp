#include "interaction/TableNavigation.h"

namespace {

struct Step {
    Direction direction;
    bool wrapping = false;
    bool jump = false;
};

Step stepOf(NavigationCommand command)
{
    switch (command) {
    case NavigationCommand::tabCell: return {Direction::right(), true};
    case NavigationCommand::backtabCell: return {Direction::left(), true};
    case NavigationCommand::moveUp: return {Direction::up()};
    case NavigationCommand::moveDown: return {Direction::down()};
    case NavigationCommand::moveLeft: return {Direction::left()};
    case NavigationCommand::moveRight: return {Direction::right()};
    case NavigationCommand::moveToBeginningOfLine: return {Direction::left(), false, true};
    case NavigationCommand::moveToEndOfLine: return {Direction::right(), false, true};
    case NavigationCommand::moveToBeginningOfDocument: return {Direction::up(), false, true};
    case NavigationCommand::moveToEndOfDocument: return {Direction::down(), false, true};
    }
    return {};
}

} // namespace

bool isInside(const CellSelection& cell, const TableSize& size)
{
    const std::optional<Index> row = cell.row();
    return size.containsColumn(cell.columnSelection) && (!row || size.containsRow(*row));
}

std::optional<CellSelection> navigationTarget(const SelectionSource& source, NavigationCommand command,
                                              NavigationSettings settings)
{
    const Step step = stepOf(command);
    const std::optional<CellSelection> target = step.jump ? jumpTarget(source, step.direction)
                                                          : movedSelection(source, step.direction, step.wrapping, settings);
    const std::optional<TableSize> limit = step.jump ? (settings.autoGrowTable ? std::nullopt : source.selectableLimit())
                                                     : movementLimit(source, settings, step.wrapping);
    // A selection already beyond the table (left there while it could grow) may still step back.
    const std::optional<Selection> origin = source.selection();
    const bool startsInside = !origin || (limit && isInside(origin->cellSelection, *limit));
    if (target && limit && startsInside && !isInside(*target, *limit))
        return std::nullopt;
    return target;
}
