#pragma once

#include "state/DocumentStore.h"
#include "state/UndoAction.h"

// The undo entry for an undoable action, worked out against the state before the action runs
// and against the table the action is for: undoing dispatches the inverse, redoing the action
// again, both wrapped as not undoable. None when there is no such table (a document without
// tables, or a locator that names none). Throws what the action's inverse throws.
std::optional<UndoAction> makeUndoAction(const StoreAction& action, const DocumentStore::StatePointer& state,
                                         const DocumentStore::Dispatch& dispatch);

// The last middleware of a document store. A not-undoable wrapper's action goes on without
// an entry. For an undoable action it registers the entry with the undo manager and names
// the step; when the inverse cannot be formed it dispatches a HandleErrorAction first and
// registers nothing. Either way the action then goes on.
DocumentStore::Middleware undoMiddleware(UndoManager& undoManager);
