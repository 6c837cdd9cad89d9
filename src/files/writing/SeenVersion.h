#pragma once

#include "files/FileStatus.h"
#include "files/writing/FileWriting.h"

#include <sys/stat.h>

// Whether what the writer finds is the version the caller saw (see SeenOnDisk).
namespace filewriting {

// Whether the file open on `readable`, of the status `now`, is the version seen: of the same
// stamp, or one that differs from it in its status alone and still holds the contents seen. A
// file whose contents cannot be read to tell is another version.
bool isTheVersionSeen(int readable, const struct stat& now, const SeenOnDisk& seen);

} // namespace filewriting
