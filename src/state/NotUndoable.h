#pragma once

#include <memory>
#include <string>

class StoreAction;

// Wraps an action that is to be applied without registering an undo step: what undo and redo
// dispatch, and the document a file was read into. The undo middleware passes the wrapped
// action on and registers nothing; the wrapper itself leaves the state unchanged.
class NotUndoable {
public:
    explicit NotUndoable(StoreAction action);

    const StoreAction& wrapped() const { return *wrapped_; }
    // "NotUndoable aka already undone: <wrapped action>"
    std::string text() const;

private:
    std::shared_ptr<const StoreAction> wrapped_; // shared: wrappers copy cheaply
};
