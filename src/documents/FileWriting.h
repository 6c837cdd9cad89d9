#pragma once

#include "documents/ExportsDocument.h"

#include <filesystem>
#include <functional>

// Writes a file whole or not at all. The bytes the writer hands to its sink go to a new file in
// the same folder, which takes the file's place (and its permissions) once all of it is written,
// so a failed write leaves the file as it was. A path that names something other than a regular
// file, such as a device or a pipe, is written in place. The writer's own errors pass on
// unchanged; a failure to write the bytes is a FileError::writeFailure.
void writeFileReplacing(const std::filesystem::path& path,
                        const std::function<void(const ExportsDocument::ByteSink& sink)>& write);
