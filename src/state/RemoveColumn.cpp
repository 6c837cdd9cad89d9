#include "state/RemoveColumn.h"

#include "state/ActionText.h"
#include "state/RowColumnInversion.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void RemoveColumn::apply(EditableTable& table) const { table.removeColumn(index); }

TableAction RemoveColumn::inverse(const AppActionContext& context) const
{
    return removalInverse(context, TableLine::column, index);
}

std::string RemoveColumn::undoTitle() const
{
    return localized("action.RemoveColumn.undoTitle", "Remove Column " + index.text());
}

std::string RemoveColumn::text() const { return actiontext::record("RemoveColumn", {{"index", index.text()}}); }
