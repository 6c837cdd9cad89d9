#pragma once

#include "files/FileStatus.h"

#include <filesystem>
#include <optional>
#include <string>

// How a new file takes its name from what stands there, and from nothing else.
namespace filewriting {

// What a new file may take the name from: what stood under it when it was looked at, the file
// read, or a link (which is dropped, never followed). Anything else put there meanwhile stays.
// Where the version standing there was seen (`seenStanding`), only that file, unchanged in size
// and modification time since, may be replaced.
struct Replaceable {
    std::optional<FileIdentity> standing;
    std::optional<FileIdentity> readFile;
    std::optional<FileStamp> seenStanding;

    // Whether what stands under the name in the folder now is one of them.
    bool allows(int folder, const std::string& name) const;
};

// Gives the file under `from` (the new file, `made`) the name `to` in the folder, in the place of
// what the name may be taken from; else nothing is changed, and the write fails. Where the file
// system can swap two names, the new file is swapped in and what came out is looked at: no
// moment passes between a check and the rename.
void renameOver(int folder, const std::string& from, const std::string& to, int made, const Replaceable& replaceable,
                const std::filesystem::path& shownPath);

} // namespace filewriting
