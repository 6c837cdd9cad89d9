#pragma once

#include "state/DocumentAction.h"
#include "state/HandleErrorAction.h"
#include "state/NotUndoable.h"
#include "state/Store.h"
#include "state/TableTargetingAction.h"

// Everything that can be dispatched to a document's store: the store's own initial action,
// the document actions, a table action wrapped for its table (or, doing nothing, bare), the
// error action and the not-undoable wrapper.
class StoreAction {
public:
    using Value = std::variant<StoreInitialAction, DocumentAction::Replace, DocumentAction::SelectTable,
                               DocumentAction::RenameTable, TableTargetingAction, TableAction, HandleErrorAction,
                               NotUndoable>;

    template <class A>
    static constexpr bool isAlternative = []<class... As>(std::variant<As...>*) {
        return (std::is_same_v<std::remove_cvref_t<A>, As> || ...);
    }(static_cast<Value*>(nullptr));

    template <class A>
        requires isAlternative<A>
    StoreAction(A&& action) : value_(std::forward<A>(action)) {}
    // A table action without its target: it reaches the reducer but changes nothing.
    template <class A>
        requires TableAction::isAction<A>
    StoreAction(A&& action) : value_(TableAction(std::forward<A>(action))) {}

    const Value& value() const { return value_; }
    template <class A> const A* get() const { return std::get_if<A>(&value_); }
    template <class A> bool is() const { return std::holds_alternative<A>(value_); }

    // The text form the action log shows.
    std::string text() const;

    // Whether an undo step is registered for the action: the replace-document and rename-table
    // actions, and table-targeting actions other than selection changes.
    bool isUndoable() const;
    std::string undoTitle() const;
    // The table the action is for, where it names one: the context of its inverse speaks of
    // that table.
    std::optional<Locator> targetLocator() const;
    // The action that undoes this undoable action; throws a TableActionInversionError when it
    // cannot be formed. Calling it for an action that is not undoable is a programming error.
    StoreAction inverse(const AppActionContext& context) const;

private:
    Value value_;
};
