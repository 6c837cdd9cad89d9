#include "shell/LogFiles.h"

#include <spdlog/details/os.h>
#include <spdlog/sinks/daily_file_sink.h>

#include <algorithm>
#include <regex>
#include <vector>

namespace fs = std::filesystem;

namespace logfiles {

std::optional<fs::path> chooseFolder(const Environment& environment)
{
    const fs::path preferred = programFolderIn(stateHome(environment)) / "log";
    if (makePrivateFolder(preferred) == 0)
        return preferred;
    if (auto runtime = runtimeFolder(environment)) {
        const fs::path fallback = programFolderIn(*runtime);
        if (makePrivateFolder(fallback) == 0)
            return fallback;
    }
    return std::nullopt;
}

fs::path fileOfDay(const fs::path& folder, std::chrono::system_clock::time_point day)
{
    const std::tm local = spdlog::details::os::localtime(std::chrono::system_clock::to_time_t(day));
    return spdlog::sinks::daily_filename_calculator::calc_filename((folder / baseName).string(), local);
}

void prune(const fs::path& folder, const fs::path& currentFile)
{
    static const std::regex dayFile(R"(coravelle_\d{4}-\d{2}-\d{2}\.log)");
    std::vector<fs::path> older;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path& path = entry.path();
        if (path.filename() != currentFile.filename() && std::regex_match(path.filename().string(), dayFile))
            older.push_back(path);
    }
    if (older.size() < filesKept)
        return;
    // The date in the name sorts as text; keep the newest ones beside the current file.
    std::sort(older.begin(), older.end(), std::greater<>());
    for (std::size_t i = filesKept - 1; i < older.size(); ++i)
        fs::remove(older[i], error);
}

} // namespace logfiles
