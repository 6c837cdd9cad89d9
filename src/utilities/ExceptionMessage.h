#pragma once

#include <exception>
#include <string>

// The message of an error value, for logs and alerts: what() of a standard exception,
// "unknown error" for anything else, "(no error)" for none.
std::string exceptionMessage(const std::exception_ptr& error);
