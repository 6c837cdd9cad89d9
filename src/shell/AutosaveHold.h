#pragma once

#include <functional>

// For tests and journeys that need an edit to stay unsaved while they look at what goes on
// meanwhile (a dialog coming up, the file changed on disk), however slow the machine: while the
// hook answers true, a document's autosave after a quiet spell waits for another spell instead
// of writing. A close, a quit and Save write as ever. Asked on the main thread; an empty hook
// (the default) holds nothing. Kept here, below the documents, so that the start-up can set it.
void setAutosaveHoldHook(std::function<bool()> hook);
bool autosavesHeld();
