#pragma once

#include "files/saves/InPlaceSave.h"

// Puts the copy back into the file itself, through the writer (the save's record covering this
// rewrite too, see FileWriteOptions::coveredByEarlierRecord), then forgets the save. Throws FileWriteError; with WriteProblem::changedWhileSaving when the name no
// longer leads to the file rewritten (then nothing is written).
void restoreOldContents(const InPlaceSave& save);
