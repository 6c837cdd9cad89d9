#pragma once

#include <string>

// Writes the message to standard error as one line "HH:mm:ss.SSSS message" (local time), its
// control characters spelled out. For code that is given no logger; standard error, not
// output, as command-line tools write their results to standard output.
void logToStandardError(const std::string& message);
