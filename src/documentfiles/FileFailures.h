#pragma once

#include "documentfiles/DocumentAlerts.h"
#include "files/writing/WriteFailures.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

// What was being done with the file when it failed: savingAs is writing the document to a file
// the user chose, which it becomes only once written; exporting is writing a copy of a table to
// a file of its own; restoring is putting back the copy kept from before a save that never ended.
enum class FileOperation { opening, reloading, saving, savingAs, exporting, restoring };

// The alert for a failure the user can do something about - a full disk, a file or folder that
// may not be changed, a file that does not read, something other than a file under the name -
// naming the file and the reason in the user's words, with OK. None for an unexpected failure,
// which goes to the error alert with its report.
std::optional<DocumentAlert> fileFailureAlert(const std::exception_ptr& error, FileOperation operation,
                                              const std::filesystem::path& file);

// What kept a file from being written, where the failure is the writer's; none otherwise.
std::optional<WriteProblem> writeProblemOf(const std::exception_ptr& error);
// What kept a file from being written, in the user's words, without advice; none where the
// failure is not the writer's or nobody can act on it.
std::optional<std::string> writeProblemDescription(const std::exception_ptr& error);
