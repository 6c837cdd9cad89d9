// Drives the file writer over a large CSV for trials that kill it with SIGKILL midway:
//   writer-kill-driver make <file> <rows>           writes the old version
//   writer-kill-driver write <file> <rows> <records> writes the new version (prints "writing" first)
//   writer-kill-driver check <file> <rows> <records> says what the file holds after a kill, as the
//                                                   next open finds it: old, new, restored or lost
//   writer-kill-driver stop <step> <file> <bytes> <records> <refuse|in-place>
//                                                   writes the file <bytes> holds to <file> and
//                                                   exits 0 at the writer's step <step> (its number),
//                                                   as a kill there would stop it; 1 if it never got there
//   writer-kill-driver restore <step> <records>     puts the copy of the one unfinished save in <records>
//                                                   back, and exits 0 at the writer's step <step>, as a
//                                                   kill there would stop it; 1 if it never got there
#include "files/writing/FileWriting.h"
#include "files/restore/CopyRestore.h"
#include "files/saves/InPlaceSaves.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string version(const std::string& word, long rows)
{
    std::string text = "id,state,padding\n";
    for (long row = 1; row <= rows; ++row)
        text += std::to_string(row) + "," + word + ",xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n";
    return text;
}

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// The writer stopped at a step in a process of its own (the tests' writeStoppedAt): a test
// program with threads of its own cannot fork and go on writing in the child, which may wait for
// ever on a lock another thread held at the fork.
int stopAt(char** argv)
{
    const auto stop = WriterStep(std::stoi(argv[2]));
    const std::string path = argv[3], bytes = contents(argv[4]);
    const FileWriteOptions options{
        .nonRegular = std::string(argv[6]) == "refuse" ? NonRegularFiles::refuse : NonRegularFiles::writeInPlace,
        .recordsFolder = std::filesystem::path(argv[5])};
    setWriterStepHook([stop](WriterStep step) {
        if (step == stop)
            std::_Exit(0);
    });
    writeFileReplacing(path, [&](const ByteSink& sink) { sink(bytes); }, options);
    return 1;
}

// The restore of a save's copy stopped at a step, as the writer is in stopAt.
int restoreStoppedAt(char** argv)
{
    const auto stop = WriterStep(std::stoi(argv[2]));
    const std::vector<InPlaceSave> saves = unfinishedSaves(argv[3]);
    if (saves.size() != 1)
        return 2;
    setWriterStepHook([stop](WriterStep step) {
        if (step == stop)
            std::_Exit(0);
    });
    restoreOldContents(saves.front());
    return 1;
}

int main(int argc, char** argv)
{
    if (argc == 7 && std::string(argv[1]) == "stop")
        return stopAt(argv);
    if (argc == 4 && std::string(argv[1]) == "restore")
        return restoreStoppedAt(argv);
    if (argc < 4)
        return 2;
    const std::string mode = argv[1], path = argv[2];
    const long rows = std::stol(argv[3]);
    if (mode == "make") {
        std::ofstream(path, std::ios::binary) << version("old", rows);
        return 0;
    }
    if (argc < 5)
        return 2;
    const FileWriteOptions options{.recordsFolder = std::filesystem::path(argv[4])};
    if (mode == "write") {
        const std::string text = version("new", rows);
        std::cout << "writing" << std::endl;
        writeFileReplacing(path, [&](const ByteSink& sink) {
            for (std::size_t at = 0; at < text.size(); at += 1 << 16)
                sink(std::string_view(text).substr(at, 1 << 16));
        }, options);
        return 0;
    }
    if (mode != "check")
        return 2;
    const std::string found = contents(path);
    const std::string before = version("old", rows), after = version("new", rows);
    std::string outcome = found == before ? "old" : found == after ? "new" : "mixed";
    // As the next open does: a save that wrote everything is forgotten, another one is restored.
    for (const InPlaceSave& save : unfinishedSaves(options.recordsFolder.path())) {
        if (holdsNewContents(save)) {
            forgetSave(save);
            continue;
        }
        restoreOldContents(save);
        outcome = contents(path) == before ? (outcome == "old" ? "old" : "restored") : "lost";
    }
    if (outcome == "mixed")
        outcome = "lost";
    std::cout << outcome << std::endl;
    return outcome == "lost" ? 1 : 0;
}
