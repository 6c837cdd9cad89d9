#include "state/InsertRow.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void InsertRow::apply(EditableTable& table) const
{
    switch (position.kind()) {
    case InsertionPosition::Case::before: table.insertRowBefore(*position.index(), contents); break;
    case InsertionPosition::Case::after: table.insertRowAfter(*position.index(), contents); break;
    case InsertionPosition::Case::end: table.appendRow(contents); break;
    }
}

TableAction InsertRow::inverse(const AppActionContext& context) const
{
    const std::uint64_t count = context.tableSize().rows.value;
    const Index inserted = position.insertedIndex(count);
    // A position further than one past the last row leaves a gap that removing one row
    // cannot close; only the earlier table undoes that.
    if (inserted.value > count + 1)
        return ReplaceTable::restoring(context);
    return RemoveRow{inserted};
}

std::string InsertRow::undoTitle() const
{
    return localized("action.InsertRow.undoTitle", "Insert Row " + position.text());
}

std::string InsertRow::text() const
{
    return actiontext::record("InsertRow",
                              {{"position", position.text()}, {"contents", actiontext::rowContents(contents)}});
}
