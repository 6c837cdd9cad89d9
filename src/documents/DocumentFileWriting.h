#pragma once

#include "files/FileStatus.h"
#include "files/writing/ByteSink.h"
#include "files/writing/FileWriting.h"

#include <filesystem>
#include <functional>

// Writes a document's file through the file writer (see writeFileReplacing), failing as every
// other file operation of a document does: a failure to write is a FileError::writeFailure whose
// underlying error is the writer's FileWriteError. What `write` throws passes on unchanged.
FileStatus writeDocumentFile(const std::filesystem::path& path, const std::function<void(const ByteSink& sink)>& write,
                             const FileWriteOptions& options);
