#pragma once

#include "state/UndoManager.h"

#include <functional>
#include <optional>
#include <string>

// One undo entry: what undoing does, the title of the step, and what redoing does. Performing
// it runs the undo function and registers the way back, with the two functions swapped, so
// that undo and redo alternate without end.
struct UndoAction {
    std::function<void()> undoBlock;
    std::optional<std::string> undoName;
    std::function<void()> redoBlock; // empty: the step cannot be redone

    // The entry the other way round, without a name of its own; none without a redo function.
    std::optional<UndoAction> redoAction() const;

    // Registers the entry and, unless the manager is undoing, names the step after it.
    void registerOn(UndoManager& manager) const;
};

// Registers the entry without naming the step.
void registerUndo(UndoManager& manager, UndoAction action);

// What the undo manager calls for a registered entry: runs its undo function, then registers
// its redo entry (which, while undoing, lands on the redo stack and, while redoing, on the
// undo stack).
void performUndo(UndoManager& manager, const UndoAction& action);
