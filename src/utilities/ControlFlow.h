#pragma once

#include <string_view>

// Stops the program: marks a method the platform requires but this system never calls.
[[noreturn]] void notImplemented(std::string_view methodName);
