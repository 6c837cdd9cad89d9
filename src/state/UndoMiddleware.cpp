#include "state/UndoMiddleware.h"

#include "state/DocumentStateContextAdapter.h"
#include "state/TableActionInversionError.h"

std::optional<UndoAction> makeUndoAction(const StoreAction& action, const DocumentStore::StatePointer& state,
                                         const DocumentStore::Dispatch& dispatch)
{
    std::optional<DocumentStateContextAdapter> context = DocumentStateContextAdapter::make(state, action.targetLocator());
    if (!context)
        return std::nullopt;
    const NotUndoable inverse(action.inverse(*context));
    const NotUndoable again(action);
    return UndoAction{[dispatch, inverse] { dispatch(inverse); }, action.undoTitle(),
                      [dispatch, again] { dispatch(again); }};
}

DocumentStore::Middleware undoMiddleware(UndoManager& undoManager)
{
    return [&undoManager](DocumentStore::Dispatch dispatch, DocumentStore::GetState getState) {
        return [&undoManager, dispatch, getState](DocumentStore::Dispatch next) -> DocumentStore::Dispatch {
            return [&undoManager, dispatch, getState, next](const StoreAction& action) {
                if (const auto* notUndoable = action.get<NotUndoable>()) {
                    next(notUndoable->wrapped());
                } else if (action.isUndoable() && getState()) {
                    std::exception_ptr failure;
                    try {
                        if (std::optional<UndoAction> entry = makeUndoAction(action, getState(), dispatch))
                            entry->registerOn(undoManager);
                    } catch (const TableActionInversionError&) {
                        failure = std::current_exception();
                    }
                    // Through the whole chain, so it is logged and handed on before the action.
                    if (failure)
                        dispatch(HandleErrorAction{failure});
                }
                next(action);
            };
        };
    };
}
