#include "state/DocumentStore.h"

#include "state/DocumentMiddleware.h"
#include "state/DocumentStateReducer.h"
#include "state/UndoMiddleware.h"

std::unique_ptr<DocumentStore> makeDocumentStore(UndoManager& undoManager, NotificationCenter& notifications)
{
    const DocumentStateReducer reducer;
    return std::make_unique<DocumentStore>(
        [reducer](const StoreAction& action, const std::optional<DocumentState>& state) {
            return reducer.reduce(action, state);
        },
        std::nullopt,
        std::vector<DocumentStore::Middleware>{loggingMiddleware(), errorHandlingMiddleware(),
                                               alignmentChangeNotificationMiddleware(notifications),
                                               undoMiddleware(undoManager)},
        true);
}
