// Opening a file that is one long line of letters (no line end at all), as delimited text and as
// Markdown, through the document controller as the program opens it, offscreen, beside a window
// already open. That window answers only between two turns of the main thread's event loop, so
// what counts is the longest time between two turns while the file opens: `longestStallMs` on
// the clock, and `longestAsleepMs`, the longest time the main thread slept inside one turn (on a
// lock, the disk, another thread), its waits for a core left out. The first argument is the
// file's size in MiB, the second its type (0 delimited text, 1 Markdown).
#include "QuietDocumentServices.h"
#include "documentfiles/TableDocument.h"
#include "shell/TestMode.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// Written once per process into the temporary folder: benches of other checkouts may run beside it.
std::map<std::pair<std::int64_t, bool>, std::filesystem::path>& writtenFiles()
{
    static std::map<std::pair<std::int64_t, bool>, std::filesystem::path> files;
    return files;
}

const std::filesystem::path& singleLineFile(std::int64_t mebibytes, bool markdown)
{
    auto& path = writtenFiles()[{mebibytes, markdown}];
    if (path.empty()) {
        path = std::filesystem::temp_directory_path() /
            (std::to_string(QCoreApplication::applicationPid()) + "-coravelle-single-line-" + std::to_string(mebibytes) +
             (markdown ? ".md" : ".csv"));
        std::ofstream out(path, std::ios::binary);
        const std::string mebibyte(std::size_t(1) << 20, 'a');
        for (std::int64_t written = 0; written < mebibytes; ++written)
            out << mebibyte;
    }
    return path;
}

// A small table in a window of its own, open before the long line: the window that should go on
// answering. What only the process's first window costs (styles, fonts) is behind it then.
const std::filesystem::path& smallFile()
{
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() /
            (std::to_string(QCoreApplication::applicationPid()) + "-coravelle-single-line-small.csv");
        std::ofstream(file, std::ios::binary) << "name,count\nfirst,1\nsecond,2\n";
        return file;
    }();
    return path;
}

void BM_OpenSingleLine(benchmark::State& state)
{
    const bool markdown = state.range(1) == 1;
    const auto& file = singleLineFile(state.range(0), markdown);
    QuietDocumentServices services;
    double smallShownMs = 0;
    TableDocument* small = openToPaintedWindow(services, smallFile(), smallShownMs);
    if (!small) {
        state.SkipWithError("the small file did not open");
        return;
    }
    double longestStall = 0;
    double longestAsleep = 0;
    for (auto _ : state) {
        const WatchedOpen open = openWatched(services, file);
        longestStall = std::max(longestStall, open.longestStallMs);
        longestAsleep = std::max(longestAsleep, open.longestAsleepMs);
        closeUntimed(state, open.document);
    }
    small->close();
    settle();
    state.counters["longestStallMs"] = longestStall;
    state.counters["longestAsleepMs"] = longestAsleep;
    state.SetLabel(markdown ? "md" : "csv");
}
BENCHMARK(BM_OpenSingleLine)
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({2048, 0})
    ->Args({2048, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    enterTestMode();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [key, path] : writtenFiles())
        std::filesystem::remove(path);
    std::filesystem::remove(smallFile());
    return 0;
}
