#include "files/saves/InPlaceSave.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

void NewPageDigests::add(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t taken = std::size_t(std::min<std::uint64_t>(bytes.size(), newPageBytes - inPage_));
        page_.add(bytes.substr(0, taken));
        inPage_ += taken;
        bytes.remove_prefix(taken);
        if (inPage_ == newPageBytes) {
            std::uint64_t digest = page_.value();
            for (int byte = 0; byte < 8; ++byte, digest >>= 8)
                whole_ += char(digest & 0xFF);
            page_ = ContentsDigest();
            inPage_ = 0;
        }
    }
}

std::string NewPageDigests::recorded() const
{
    std::string digests = whole_;
    if (inPage_ > 0)
        for (std::uint64_t digest = page_.value(), byte = 0; byte < 8; ++byte, digest >>= 8)
            digests += char(digest & 0xFF);
    return digests;
}

std::optional<FileBirth> FileBirth::in(const struct statx& status)
{
    if (!(status.stx_mask & STATX_BTIME))
        return std::nullopt;
    return FileBirth{std::int64_t(status.stx_btime.tv_sec), status.stx_btime.tv_nsec};
}

std::optional<FileBirth> FileBirth::of(int descriptor)
{
    struct statx status {};
    if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_BTIME, &status) != 0)
        return std::nullopt;
    return in(status);
}
