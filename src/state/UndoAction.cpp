#include "state/UndoAction.h"

std::optional<UndoAction> UndoAction::redoAction() const
{
    if (!redoBlock)
        return std::nullopt;
    return UndoAction{redoBlock, std::nullopt, undoBlock};
}

void UndoAction::registerOn(UndoManager& manager) const
{
    registerUndo(manager, *this);
    if (!manager.isUndoing() && undoName)
        manager.setActionName(*undoName);
}

void registerUndo(UndoManager& manager, UndoAction action)
{
    manager.registerUndo([&manager, action = std::move(action)] { performUndo(manager, action); });
}

void performUndo(UndoManager& manager, const UndoAction& action)
{
    action.undoBlock();
    if (std::optional<UndoAction> redo = action.redoAction())
        registerUndo(manager, std::move(*redo));
}
