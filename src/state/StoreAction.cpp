#include "state/StoreAction.h"

#include <stdexcept>

std::string StoreAction::text() const
{
    return std::visit([](const auto& action) { return action.text(); }, value_);
}

bool StoreAction::isUndoable() const
{
    if (const auto* targeting = get<TableTargetingAction>())
        return targeting->isUndoable();
    return is<DocumentAction::Replace>() || is<DocumentAction::RenameTable>();
}

std::string StoreAction::undoTitle() const
{
    if (const auto* targeting = get<TableTargetingAction>())
        return targeting->undoTitle();
    if (const auto* replace = get<DocumentAction::Replace>())
        return replace->undoTitle();
    if (const auto* rename = get<DocumentAction::RenameTable>())
        return rename->undoTitle();
    return {};
}

std::optional<Locator> StoreAction::targetLocator() const
{
    if (const auto* targeting = get<TableTargetingAction>())
        return targeting->locator;
    if (const auto* rename = get<DocumentAction::RenameTable>())
        return rename->locator;
    return std::nullopt;
}

StoreAction StoreAction::inverse(const AppActionContext& context) const
{
    if (const auto* targeting = get<TableTargetingAction>())
        return targeting->inverse(context);
    if (const auto* replace = get<DocumentAction::Replace>())
        return replace->inverse(context);
    if (const auto* rename = get<DocumentAction::RenameTable>())
        return rename->inverse(context);
    throw std::logic_error("StoreAction::inverse of an action that cannot be undone: " + text());
}
