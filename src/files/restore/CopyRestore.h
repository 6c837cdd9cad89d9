#pragma once

#include "files/saves/InPlaceSave.h"

// Puts the copy back into the file, through the writer (so this rewrite is recorded too), then
// forgets the save. Throws FileWriteError; with WriteProblem::changedWhileSaving when the name no
// longer leads to the file rewritten (then nothing is written).
void restoreOldContents(const InPlaceSave& save);
