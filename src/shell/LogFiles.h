#pragma once

#include "files/XdgFolders.h"

#include <chrono>
#include <filesystem>
#include <optional>

// The log files: one a day, "coravelle_YYYY-MM-DD.log", the last five days kept.
namespace logfiles {

inline constexpr const char* baseName = "coravelle.log";
inline constexpr std::size_t filesKept = 5;

// $XDG_STATE_HOME/coravelle/log, else $XDG_RUNTIME_DIR/coravelle, each made private to the user;
// none when neither can be made, and the log then goes to the console and memory only.
std::optional<std::filesystem::path> chooseFolder(const Environment& environment);

std::filesystem::path fileOfDay(const std::filesystem::path& folder, std::chrono::system_clock::time_point day);

// Deletes the oldest day files so that, with the current day's, no more than `filesKept` remain.
// The running logger only deletes when a day ends, so a program started once a day would
// otherwise keep every file.
void prune(const std::filesystem::path& folder, const std::filesystem::path& currentFile);

} // namespace logfiles
