#pragma once

#include "documents/ExportsDocument.h"

#include <filesystem>
#include <functional>

// Writes a file whole or not at all (QSaveFile): the bytes go to a new file beside it, which
// takes the file's place, with the file's permissions, only when the writer ended without an
// error. On any error the new file is removed and the old one stays as it was. A read-only
// file, or a folder that takes no new files, fails with FileError::writeFailure; so does a
// path that is not a regular file. The writer's own errors pass on unchanged.
void writeFileAtomically(const std::filesystem::path& path,
                         const std::function<void(const ExportsDocument::ByteSink& sink)>& write);
