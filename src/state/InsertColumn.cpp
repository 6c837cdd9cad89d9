#include "state/InsertColumn.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void InsertColumn::apply(EditableTable& table) const
{
    switch (position.kind()) {
    case InsertionPosition::Case::before: table.insertColumnBefore(*position.index(), contents); break;
    case InsertionPosition::Case::after: table.insertColumnAfter(*position.index(), contents); break;
    case InsertionPosition::Case::end: table.appendColumn(contents); break;
    }
}

TableAction InsertColumn::inverse(const AppActionContext& context) const
{
    const std::uint64_t count = context.tableSize().columns.value;
    const Index inserted = position.insertedIndex(count);
    // A position further than one past the last column leaves a gap that removing one
    // column cannot close; only the earlier table undoes that.
    if (inserted.value > count + 1)
        return ReplaceTable::restoring(context);
    return RemoveColumn{inserted};
}

std::string InsertColumn::undoTitle() const
{
    return localized("action.InsertColumn.undoTitle", "Insert Column " + position.text());
}

std::string InsertColumn::text() const
{
    return actiontext::record("InsertColumn",
                              {{"position", position.text()}, {"contents", actiontext::columnContents(contents)}});
}
