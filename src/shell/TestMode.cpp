#include "shell/TestMode.h"

#include <atomic>

namespace {
std::atomic<bool> testMode{false};
}

void enterTestMode() { testMode = true; }

bool inTestMode() { return testMode; }
