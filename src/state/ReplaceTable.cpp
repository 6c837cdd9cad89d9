#include "state/ReplaceTable.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

ReplaceTable ReplaceTable::restoring(const AppActionContext& context) { return ReplaceTable{EditableTable(context.table())}; }

TableAction ReplaceTable::inverse(const AppActionContext& context) const { return restoring(context); }

std::string ReplaceTable::undoTitle() const { return localized("action.ReplaceTable.undoTitle", "Replace Table"); }

std::string ReplaceTable::text() const
{
    return actiontext::record("ReplaceTable", {{"table", actiontext::table(table.table())}});
}
