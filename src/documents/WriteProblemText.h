#pragma once

#include "files/writing/WriteFailures.h"

#include <optional>
#include <string>

// What went wrong in a write, and what the user can do about it, in the user's words: the
// program's alerts say it, and so does tabletool. Every problem but those of the records folder
// has another way to keep the document (Save As), which a restore has not. The advice points at
// the command that was given: after a Save As, Save would write the document's own file, and an
// export keeps the document where it is.
struct WriteProblemText {
    std::string problem;
    std::string saveAdvice;
    // Where it differs from the save's.
    std::string saveAsAdvice;
    std::string exportAdvice;
};

// None for a failure nobody can act on (WriteProblem::other).
std::optional<WriteProblemText> writeProblemText(const FileWriteError& error);
