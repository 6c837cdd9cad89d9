#include "state/ChangeColumn.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void ChangeColumn::apply(EditableTable& table) const { table.changeColumn(index, newValue); }

// Beyond the table the context reports an empty column, whose change changes nothing either.
TableAction ChangeColumn::inverse(const AppActionContext& context) const
{
    return ChangeColumn{index, context.column(index)};
}

std::string ChangeColumn::undoTitle() const
{
    return localized("action.ChangeColumn.undoTitle", "Replace Column " + index.text());
}

std::string ChangeColumn::text() const
{
    return actiontext::record("ChangeColumn",
                              {{"index", index.text()}, {"newValue", actiontext::columnContents(newValue)}});
}
