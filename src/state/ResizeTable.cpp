#include "state/ResizeTable.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void ResizeTable::apply(EditableTable& table) const { table.resize(tableSize); }

TableAction ResizeTable::inverse(const AppActionContext& context) const { return ReplaceTable::restoring(context); }

std::string ResizeTable::undoTitle() const { return localized("action.Resize.undoTitle", "Resize Table"); }

std::string ResizeTable::text() const { return actiontext::record("ResizeTable", {{"tableSize", tableSize.text()}}); }
