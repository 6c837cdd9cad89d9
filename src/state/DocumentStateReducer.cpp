#include "state/DocumentStateReducer.h"

DocumentState DocumentStateReducer::reduce(const StoreAction& action, const DocumentState* state) const
{
    if (!state)
        return DocumentState::initial();

    if (const auto* replace = action.get<DocumentAction::Replace>())
        return replace->apply(*state);
    if (const auto* select = action.get<DocumentAction::SelectTable>())
        return select->apply(*state);
    if (const auto* rename = action.get<DocumentAction::RenameTable>())
        return rename->apply(*state);

    DocumentState next = *state;
    if (const auto* targeting = action.get<TableTargetingAction>()) {
        std::optional<std::int64_t> position;
        if (targeting->locator) {
            position = targeting->locator->rawValue;
            next.selectTable(*position);
        }
        // A locator that names no table of a sequence changes nothing; a single table is
        // changed whatever the locator says.
        next.document.updateTable(position, [&](EditableTable table) {
            targeting->action.apply(table);
            return table;
        });
    }
    return next;
}
