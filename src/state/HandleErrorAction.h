#pragma once

#include "utilities/ExceptionMessage.h"

#include <exception>
#include <string>

// Carries an error that arose while handling another action (an undo step that could not be
// formed) through the store, so that the error hand-off passes it to the application's error
// handling. It leaves the state unchanged.
struct HandleErrorAction {
    std::exception_ptr error;

    // "HandleErrorAction(error: <the error's message>)"
    std::string text() const { return "HandleErrorAction(error: " + exceptionMessage(error) + ")"; }
};
