#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Reads one environment variable; tests hand in their own.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;
Environment processEnvironment();

// The user's folders after the XDG base-directory rules: an unset, empty or relative variable
// falls back to the folder under HOME.
std::filesystem::path configHome(const Environment& environment);
std::filesystem::path stateHome(const Environment& environment);
// XDG_RUNTIME_DIR has no fallback.
std::optional<std::filesystem::path> runtimeFolder(const Environment& environment);
// The program's own folder in one of the user's folders above (its settings, its state, its
// runtime files): the one place its name is spelled.
std::filesystem::path programFolderIn(const std::filesystem::path& userFolder);

// Makes the folder (and missing parents) readable by the user alone. Succeeds only when the
// folder is a real folder - not a link - owned by the user; its mode is then 0700. 0, or the
// error number (EACCES for a folder of someone else's, ENOTDIR where something else - a file, a
// link - stands under its name or the name of a folder on the way to it).
int makePrivateFolder(const std::filesystem::path& folder);
