// Saving a 96 MB file that has a second hard link, so that it is rewritten in place: the new
// contents go to a scratch file, the old ones are copied aside and checked, the rewrite is
// recorded (with the digest of each page of the new contents), and the file is overwritten.
#include "files/writing/FileWriting.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t blockBytes = std::size_t(1) << 20;
constexpr int blocks = 96;

std::string block(char letter)
{
    std::string text;
    while (text.size() + 16 <= blockBytes)
        text += std::string(15, letter) + '\n';
    text.resize(blockBytes, '\n');
    return text;
}

void BM_InPlaceSaveOf96MB(benchmark::State& state)
{
    std::string folderName = (fs::temp_directory_path() / "in-place-bench-XXXXXX").string();
    const fs::path folder = ::mkdtemp(folderName.data());
    const fs::path path = folder / "table.csv";
    {
        std::ofstream out(path, std::ios::binary);
        const std::string old = block('a');
        for (int i = 0; i < blocks; ++i)
            out << old;
    }
    fs::create_hard_link(path, folder / "linked.csv");
    const FileWriteOptions options{.recordsFolder = folder / "saves"};
    const std::string first = block('b');
    const std::string second = block('c');
    bool flip = false;
    for (auto _ : state) {
        const std::string& contents = (flip = !flip) ? first : second;
        writeFileReplacing(path, [&](const ByteSink& sink) {
            for (int i = 0; i < blocks; ++i)
                sink(contents);
        }, options);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * blocks * std::int64_t(blockBytes));
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(BM_InPlaceSaveOf96MB)->Unit(benchmark::kMillisecond)->UseRealTime();
