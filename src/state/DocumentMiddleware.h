#pragma once

#include "state/DocumentStore.h"
#include "state/StoreServices.h"

#include <string_view>

// The middleware every document store runs each action through before the reducer. Each of
// them hands the action on unchanged, always.

// Writes "> " and the action's text form to `log`.
DocumentStore::Middleware loggingMiddleware(std::function<void(const std::string&)> log);

// Hands the error of a HandleErrorAction to `handleError`.
DocumentStore::Middleware errorHandlingMiddleware(std::function<void(const std::exception_ptr&)> handleError);

// Posted, with no payload, before an action that can change a column's alignment goes on, so
// the table view knows to reload fully for the state that action produces.
inline constexpr std::string_view alignmentChangeNotificationName = "CV Alignment Was Changed";

// Whether the action, looked at through its wrappers, is one that can change alignment:
// replacing the document, selecting a table, changing or aligning a column, replacing a table.
bool canChangeAlignment(const StoreAction& action);

// Posts the alignment-change notification for such actions, once however deeply wrapped.
DocumentStore::Middleware alignmentChangeNotificationMiddleware(NotificationCenter& notifications);
