#include "presenters/TableCommand.h"

const char* commandName(TableCommand command)
{
    switch (command) {
    case TableCommand::appendColumn: return "appendColumn";
    case TableCommand::prependColumn: return "prependColumn";
    case TableCommand::insertColumnBefore: return "insertColumnBefore";
    case TableCommand::insertColumnAfter: return "insertColumnAfter";
    case TableCommand::removeColumn: return "removeColumn";
    case TableCommand::appendRow: return "appendRow";
    case TableCommand::prependRow: return "prependRow";
    case TableCommand::insertRowAbove: return "insertRowAbove";
    case TableCommand::insertRowBelow: return "insertRowBelow";
    case TableCommand::removeRow: return "removeRow";
    case TableCommand::removeColumnAlignment: return "removeColumnAlignment";
    case TableCommand::alignColumnLeft: return "alignColumnLeft";
    case TableCommand::alignColumnCenter: return "alignColumnCenter";
    case TableCommand::alignColumnRight: return "alignColumnRight";
    case TableCommand::prune: return "prune";
    case TableCommand::clearSelectedCells: return "clearSelectedCells";
    case TableCommand::clearSelectedRow: return "clearSelectedRow";
    case TableCommand::clearSelectedColumn: return "clearSelectedColumn";
    case TableCommand::toggleEditingSelectedCell: return "toggleEditingSelectedCell";
    case TableCommand::toggleRowNumbers: return "toggleRowNumbers";
    case TableCommand::print: return "print";
    }
    return "?";
}
