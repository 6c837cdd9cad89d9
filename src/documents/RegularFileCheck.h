#pragma once

#include <filesystem>
#include <string>

// Documents are read from regular files only (links followed): reading a folder, pipe or device
// could wait, or run, for ever.

// "The file “NAME” couldn’t be opened because it is not a regular file.", the name shown as
// visibletext shows it.
std::string notRegularFileMessage(const std::filesystem::path& path);

// Throws std::runtime_error with that message when the path names something other than a
// regular file. A path that names nothing is left for the reader to report.
void refuseNonRegularFile(const std::filesystem::path& path);
