#include "files/writing/SeenVersion.h"

#include "files/ContentsDigest.h"

namespace filewriting {

bool isTheVersionSeen(int readable, const struct stat& now, const SeenOnDisk& seen)
{
    if (!seen.version)
        return false;
    const FileStamp stamp = FileStamp::of(now);
    if (stamp == *seen.version)
        return true;
    // A change of mode, owner, access list or attributes changes the status change time alone;
    // so does one of contents whose modification time was set back, which the digest tells.
    if (!S_ISREG(now.st_mode) || !stamp.differsOnlyInStatusFrom(*seen.version) || !seen.contentsDigest)
        return false;
    const std::optional<std::uint64_t> seenDigest = seen.contentsDigest();
    return seenDigest && ContentsDigest::ofFileStart(readable, stamp.size) == seenDigest;
}

} // namespace filewriting
