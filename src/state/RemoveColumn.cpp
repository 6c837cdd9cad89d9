#include "state/RemoveColumn.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "state/TableActionInversionError.h"
#include "utilities/Localized.h"

void RemoveColumn::apply(EditableTable& table) const { table.removeColumn(index); }

TableAction RemoveColumn::inverse(const AppActionContext& context) const
{
    const std::uint64_t count = context.tableSize().columns.value;
    if (index.value > count)
        throw TableActionInversionError::indexOutOfBounds("removeColumn", index, count);
    // The column shares its cells with the table; nothing is copied here.
    const bool onlyColumn = index.value == 1 && count == 1;
    return InsertColumn{onlyColumn ? InsertionPosition::end() : InsertionPosition::before(index), context.column(index)};
}

std::string RemoveColumn::undoTitle() const
{
    return localized("action.RemoveColumn.undoTitle", "Remove Column " + index.text());
}

std::string RemoveColumn::text() const { return actiontext::record("RemoveColumn", {{"index", index.text()}}); }
