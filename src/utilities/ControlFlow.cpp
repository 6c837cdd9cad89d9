#include "utilities/ControlFlow.h"

#include <cstdio>
#include <cstdlib>
#include <string>

void notImplemented(std::string_view methodName)
{
    std::string message = "Method " + std::string(methodName) + " not implemented";
    std::fprintf(stderr, "Fatal error: %s\n", message.c_str());
    std::abort();
}
