#pragma once

#include <filesystem>

// Whether the path leads into the process file system, through the links the user or the
// system made: /proc/self/fd/3, /dev/fd/3 and /dev/stdin, /proc/1234/cwd/notes.md. Such a path
// names what the process that looks it up holds - its descriptors, its working folder - and no
// file of its own: handed to another process, it names what that other process holds there.
// False where the path cannot be looked up.
bool leadsIntoProcessFiles(const std::filesystem::path& path);
