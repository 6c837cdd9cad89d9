#include "state/ChangeCell.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void ChangeCell::apply(EditableTable& table) const { table.changeCell(NewCell{coordinates, newValue}); }

TableAction ChangeCell::inverse(const AppActionContext& context) const
{
    const TableSize size = context.tableSize();
    if (!size.containsColumn(coordinates.column) || !size.containsRow(coordinates.row))
        return ReplaceTable::restoring(context);
    return ChangeCell{coordinates, context.cellData(coordinates)};
}

std::string ChangeCell::undoTitle() const { return localized("action.ChangeCell.undoTitle", "Change Cell"); }

std::string ChangeCell::text() const
{
    return actiontext::record("ChangeCell", {{"coordinates", coordinates.text()}, {"newValue", newValue.debugText()}});
}
