#pragma once

#include "state/NotificationCenter.h"

#include <exception>
#include <functional>
#include <string>

// What a document's store reports through. It is given these when it is made instead of
// reaching for process-wide slots, so each store (and each test) decides where its log lines,
// errors and notices go; the program's entry connects them to the application's services.
struct StoreServices {
    // Receives one line per dispatched action; none drops them.
    std::function<void(const std::string& message)> log;
    // Receives the error of every error action dispatched to the store; none drops them.
    std::function<void(const std::exception_ptr& error)> handleError;
    // Where the middleware posts its notices; it must outlive the store.
    NotificationCenter& notifications;
};
