#include "files/ProcessPaths.h"

#include "files/FileDescriptor.h"
#include "files/OpenedFile.h"

#include <system_error>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>

bool leadsIntoProcessFiles(const std::filesystem::path& path)
{
    std::error_code error;
    // Resolved up to the first link of the process file system, which stays in the path.
    const std::filesystem::path resolved = resolvedPath(path, error);
    if (error)
        return false;
    std::filesystem::path prefix = resolved.root_path();
    for (const std::filesystem::path& part : resolved.relative_path()) {
        prefix /= part;
        // The entry itself, not what a link of it leads to.
        const FileDescriptor entry(::open(prefix.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct statfs system {};
        if (!entry.valid() || ::fstatfs(entry.get(), &system) != 0)
            return false;
        if (system.f_type == PROC_SUPER_MAGIC)
            return true;
    }
    return false;
}
