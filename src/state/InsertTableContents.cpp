#include "state/InsertTableContents.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void InsertTableContents::apply(EditableTable& target) const
{
    target.insertTableContents(table, coordinates, replacementHeadings);
}

TableAction InsertTableContents::inverse(const AppActionContext& context) const
{
    return ReplaceTable::restoring(context);
}

std::string InsertTableContents::undoTitle() const
{
    return localized("action.Insert.undoTitle", "Insert Table Contents");
}

std::string InsertTableContents::text() const
{
    return actiontext::record("InsertTableContents",
                              {{"table", actiontext::table(table)},
                               {"coordinates", coordinates.text()},
                               {"replacementHeadings", actiontext::optionalRow(replacementHeadings)}});
}
