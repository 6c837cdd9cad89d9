#include "state/RemoveRow.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "state/TableActionInversionError.h"
#include "utilities/Localized.h"

void RemoveRow::apply(EditableTable& table) const { table.removeRow(index); }

TableAction RemoveRow::inverse(const AppActionContext& context) const
{
    const std::uint64_t count = context.tableSize().rows.value;
    if (index.value > count)
        throw TableActionInversionError::indexOutOfBounds("removeRow", index, count);
    const bool onlyRow = index.value == 1 && count == 1;
    return InsertRow{onlyRow ? InsertionPosition::end() : InsertionPosition::before(index), context.row(index)};
}

std::string RemoveRow::undoTitle() const
{
    return localized("action.RemoveRow.undoTitle", "Remove Row " + index.text());
}

std::string RemoveRow::text() const { return actiontext::record("RemoveRow", {{"index", index.text()}}); }
