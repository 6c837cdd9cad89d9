#include "state/DocumentStore.h"

#include "state/DocumentMiddleware.h"
#include "state/DocumentStateReducer.h"
#include "state/UndoMiddleware.h"

std::unique_ptr<DocumentStore> makeDocumentStore(UndoManager& undoManager, const StoreServices& services)
{
    const DocumentStateReducer reducer;
    return std::make_unique<DocumentStore>(
        [reducer](const StoreAction& action, const DocumentState* state) {
            return reducer.reduce(action, state);
        },
        std::nullopt,
        std::vector<DocumentStore::Middleware>{loggingMiddleware(services.log), errorHandlingMiddleware(services.handleError),
                                               alignmentChangeNotificationMiddleware(services.notifications),
                                               undoMiddleware(undoManager)},
        true);
}
