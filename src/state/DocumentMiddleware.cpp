#include "state/DocumentMiddleware.h"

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

DocumentStore::Middleware loggingMiddleware(std::function<void(const std::string&)> log)
{
    return observing([log = std::move(log)](const StoreAction& action) {
        if (log)
            log("> " + action.text());
    });
}

DocumentStore::Middleware errorHandlingMiddleware(std::function<void(const std::exception_ptr&)> handleError)
{
    return observing([handle = std::move(handleError)](const StoreAction& action) {
        if (const auto* errorAction = action.get<HandleErrorAction>(); errorAction && handle)
            handle(errorAction->error);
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
