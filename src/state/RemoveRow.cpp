#include "state/RemoveRow.h"

#include "state/ActionText.h"
#include "state/RowColumnInversion.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void RemoveRow::apply(EditableTable& table) const { table.removeRow(index); }

TableAction RemoveRow::inverse(const AppActionContext& context) const
{
    return removalInverse(context, TableLine::row, index);
}

std::string RemoveRow::undoTitle() const
{
    return localized("action.RemoveRow.undoTitle", "Remove Row " + index.text());
}

std::string RemoveRow::text() const { return actiontext::record("RemoveRow", {{"index", index.text()}}); }
