#include "files/XdgFolders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

Environment processEnvironment()
{
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

namespace {

std::optional<fs::path> absoluteFolder(const Environment& environment, const std::string& name)
{
    auto value = environment(name);
    if (!value || value->empty() || (*value)[0] != '/')
        return std::nullopt;
    return fs::path(*value);
}

fs::path homeFolder(const Environment& environment)
{
    return absoluteFolder(environment, "HOME").value_or(fs::path("/"));
}

} // namespace

fs::path configHome(const Environment& environment)
{
    return absoluteFolder(environment, "XDG_CONFIG_HOME").value_or(homeFolder(environment) / ".config");
}

fs::path stateHome(const Environment& environment)
{
    return absoluteFolder(environment, "XDG_STATE_HOME").value_or(homeFolder(environment) / ".local" / "state");
}

std::optional<fs::path> runtimeFolder(const Environment& environment)
{
    return absoluteFolder(environment, "XDG_RUNTIME_DIR");
}

fs::path programFolderIn(const fs::path& userFolder) { return userFolder / "coravelle"; }

int makePrivateFolder(const fs::path& folder)
{
    std::error_code error;
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        const fs::path parent = folder.parent_path();
        if (!fs::is_directory(parent, error))
            if (const int failed = makePrivateFolder(parent))
                return failed;
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        return errno;
    if (!S_ISDIR(status.st_mode))
        return ENOTDIR;
    if (status.st_uid != ::geteuid())
        return EACCES;
    if ((status.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return errno;
    return 0;
}
