#include "shell/AutosaveHold.h"

namespace {

std::function<bool()>& holdHook()
{
    static std::function<bool()> hook;
    return hook;
}

} // namespace

void setAutosaveHoldHook(std::function<bool()> hook) { holdHook() = std::move(hook); }

bool autosavesHeld() { return holdHook() && holdHook()(); }
