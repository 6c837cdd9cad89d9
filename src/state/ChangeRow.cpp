#include "state/ChangeRow.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void ChangeRow::apply(EditableTable& table) const { table.changeRow(index, newValue); }

// Beyond the table the context reports a row without cells, whose change changes nothing.
TableAction ChangeRow::inverse(const AppActionContext& context) const { return ChangeRow{index, context.row(index)}; }

std::string ChangeRow::undoTitle() const
{
    return localized("action.ChangeRow.undoTitle", "Replace Row " + index.text());
}

std::string ChangeRow::text() const
{
    return actiontext::record("ChangeRow", {{"index", index.text()}, {"newValue", actiontext::rowContents(newValue)}});
}
