#pragma once

#include "documents/ExportsDocument.h"
#include "files/writing/FileWriting.h"

#include <filesystem>
#include <functional>

// Writes a document's file whole or not at all, and keeps it the same file (its mode, owner,
// group, access list, extended attributes and hard links), as writeDocumentFile does. Not QSaveFile: that gives the file a new
// inode, which breaks its hard links and gives it the user's own group. A path that is not a
// regular file is refused. Failures are FileError::writeFailure with a FileWriteError inside;
// the writer's own errors pass on unchanged. With `readFile`, the name is written only while it
// leads to that file, and else given a new file; with `seen`, nothing but the version seen is
// written over (see FileWriteOptions). Returns the file written,
// as its descriptor told once it was written. A rewrite in place keeps its record and copy in
// `recordsFolder` until it ends.
FileStatus writeFileAtomically(const std::filesystem::path& path,
                               const std::function<void(const ExportsDocument::ByteSink& sink)>& write,
                               const RecordsFolder& recordsFolder, std::optional<FileStatus> readFile = std::nullopt,
                               std::optional<SeenOnDisk> seen = std::nullopt);
