#pragma once

#include "model/Locator.h"
#include "state/TableAction.h"

#include <optional>

// A table action together with the position of the table it is for. The window's dispatcher
// wraps every table action into one, with the locator of the selected table; it has no
// locator when the dispatcher knew of no selected table.
struct TableTargetingAction {
    TableAction action;
    std::optional<Locator> locator;

    const TableAction& wrapped() const { return action; }
    bool isUndoable() const { return action.isUndoable(); }
    std::string undoTitle() const { return action.undoTitle(); }
    // The wrapped action's inverse, for the same table. Throws what the action's throws.
    TableTargetingAction inverse(const AppActionContext& context) const { return {action.inverse(context), locator}; }

    // "<action> @ Locator(rawValue: 2)", or "<action> @ N/A" without a locator.
    std::string text() const;
};
