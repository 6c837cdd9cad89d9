// Whole-process start-up: from starting the program to its first painted window (a new untitled
// document), on the offscreen platform and on the X server named by DISPLAY (run under xvfb-run),
// beside Qt alone doing the same.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// The environment of the benchmark with the platform set and the user's folders in a fresh place.
std::vector<std::string> childEnvironment(const std::string& platform, const std::filesystem::path& home)
{
    auto replaced = [](const std::string& entry) {
        for (const char* name : {"QT_QPA_PLATFORM=", "HOME=", "XDG_CONFIG_HOME=", "XDG_STATE_HOME="})
            if (entry.rfind(name, 0) == 0)
                return true;
        return false;
    };
    std::vector<std::string> result;
    for (char** variable = environ; *variable; ++variable)
        if (!replaced(*variable))
            result.emplace_back(*variable);
    result.push_back("QT_QPA_PLATFORM=" + platform);
    result.push_back("HOME=" + home.string());
    result.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    result.push_back("XDG_STATE_HOME=" + (home / "state").string());
    return result;
}

void startToFirstPaint(benchmark::State& state, std::string program, const std::string& platform)
{
    if (platform == "xcb" && !std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under xvfb-run");
        return;
    }
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "coravelle-startup-bench";
    std::filesystem::create_directories(home);
    std::vector<std::string> environment = childEnvironment(platform, home);
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {program.data(), nullptr};

    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    std::filesystem::remove_all(home);
}

} // namespace

#define STARTUP_BENCHMARK(name, program, platform)                                                               \
    BENCHMARK_CAPTURE(startToFirstPaint, name, program, platform)                                                \
        ->Unit(benchmark::kMillisecond)                                                                          \
        ->UseRealTime()                                                                                          \
        ->Iterations(15)

STARTUP_BENCHMARK(offscreen, STARTUP_PROBE, "offscreen");
STARTUP_BENCHMARK(xvfb, STARTUP_PROBE, "xcb");
// Qt alone, for comparison.
STARTUP_BENCHMARK(bareQt_offscreen, BARE_QT_PROBE, "offscreen");
STARTUP_BENCHMARK(bareQt_xvfb, BARE_QT_PROBE, "xcb");

BENCHMARK_MAIN();
