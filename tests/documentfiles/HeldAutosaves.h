#pragma once

#include "shell/AutosaveHold.h"

// While it lives, no document's autosave after a quiet spell writes: however slow the machine, an
// edit is still unsaved when the test looks at what comes after it (a dialog shown, the file
// changed on disk). A close, a quit, Save and an autosave the test calls write as ever. Once it
// goes, an autosave due writes after its next quiet spell.
class HeldAutosaves {
public:
    HeldAutosaves()
    {
        setAutosaveHoldHook([] { return true; });
    }
    ~HeldAutosaves() { setAutosaveHoldHook({}); }
    HeldAutosaves(const HeldAutosaves&) = delete;
    HeldAutosaves& operator=(const HeldAutosaves&) = delete;
};
