#include "state/RenameColumn.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void RenameColumn::apply(EditableTable& table) const { table.renameColumn(index, columnHeading); }

TableAction RenameColumn::inverse(const AppActionContext& context) const
{
    if (!context.tableSize().containsColumn(index))
        return ReplaceTable::restoring(context);
    return RenameColumn{index, context.columnHeading(index)};
}

std::string RenameColumn::undoTitle() const
{
    return localized("action.RenameColumn.undoTitle", "Rename Column " + index.text());
}

std::string RenameColumn::text() const
{
    return actiontext::record("RenameColumn", {{"index", index.text()}, {"columnHeading", columnHeading.debugText()}});
}
