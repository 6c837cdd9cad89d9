#include "state/DocumentMiddleware.h"

#include "utilities/GlobalHooks.h"

namespace {

// A middleware that looks at each action before handing it on, without dispatching or
// reading the state.
template <class F> DocumentStore::Middleware observing(F look)
{
    return [look](DocumentStore::Dispatch, DocumentStore::GetState) {
        return [look](DocumentStore::Dispatch next) -> DocumentStore::Dispatch {
            return [look, next](const StoreAction& action) {
                look(action);
                next(action);
            };
        };
    };
}

bool tableActionCanChangeAlignment(const TableAction& action)
{
    return action.is<ChangeColumn>() || action.is<AlignColumn>() || action.is<ReplaceTable>();
}

} // namespace

DocumentStore::Middleware loggingMiddleware()
{
    return observing([](const StoreAction& action) { hooks::log("> " + action.text()); });
}

DocumentStore::Middleware errorHandlingMiddleware()
{
    return observing([](const StoreAction& action) {
        if (const auto* handleError = action.get<HandleErrorAction>())
            hooks::handleError(handleError->error);
    });
}

bool canChangeAlignment(const StoreAction& action)
{
    if (const auto* notUndoable = action.get<NotUndoable>())
        return canChangeAlignment(notUndoable->wrapped());
    if (const auto* targeting = action.get<TableTargetingAction>())
        return tableActionCanChangeAlignment(targeting->action);
    if (const auto* tableAction = action.get<TableAction>())
        return tableActionCanChangeAlignment(*tableAction);
    return action.is<DocumentAction::Replace>() || action.is<DocumentAction::SelectTable>();
}

DocumentStore::Middleware alignmentChangeNotificationMiddleware(NotificationCenter& notifications)
{
    return observing([&notifications](const StoreAction& action) {
        if (canChangeAlignment(action))
            notifications.post(std::string(alignmentChangeNotificationName));
    });
}
