#include "state/PadTableContents.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void PadTableContents::apply(EditableTable& table) const { table.pad(padding); }

TableAction PadTableContents::inverse(const AppActionContext& context) const { return ReplaceTable::restoring(context); }

std::string PadTableContents::undoTitle() const { return localized("action.Pad.undoTitle", "Pad Table Contents"); }

std::string PadTableContents::text() const { return actiontext::record("PadTableContents", {{"padding", padding.text()}}); }
