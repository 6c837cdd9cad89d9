#include "state/NotUndoable.h"

#include "state/StoreAction.h"

NotUndoable::NotUndoable(StoreAction action) : wrapped_(std::make_shared<const StoreAction>(std::move(action))) {}

std::string NotUndoable::text() const { return "NotUndoable aka already undone: " + wrapped_->text(); }
