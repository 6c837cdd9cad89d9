#include "state/InsertRow.h"

#include "state/ActionText.h"
#include "state/RowColumnInversion.h"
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
    return insertionInverse(context, TableLine::row, position);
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
