#pragma once

#include "files/saves/InPlaceSave.h"

// Puts the copy back into the file itself, through the writer (so this rewrite is recorded too,
// see restoresFolder), then forgets the save. Throws FileWriteError; with WriteProblem::changedWhileSaving when the name no
// longer leads to the file rewritten (then nothing is written).
void restoreOldContents(const InPlaceSave& save);
