#include "state/InsertColumn.h"

#include "state/ActionText.h"
#include "state/RowColumnInversion.h"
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
    return insertionInverse(context, TableLine::column, position);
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
