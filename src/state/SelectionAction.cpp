#include "state/SelectionAction.h"

#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void SelectionAction::apply(EditableTable& table) const
{
    table.deselectAll();
    if (cell_)
        table.select(*cell_);
}

TableAction SelectionAction::inverse(const AppActionContext& context) const
{
    std::optional<CellSelection> current = context.selection();
    return current ? selectCell(*current) : deselectCells();
}

std::string SelectionAction::undoTitle() const
{
    if (cell_)
        return localized("action.SelectCell.undoTitle", "Selection Change");
    return localized("action.DeselectCells.undoTitle", "Deselecting");
}

std::string SelectionAction::text() const { return cell_ ? "selectCell(" + cell_->text() + ")" : "deselectCells"; }
