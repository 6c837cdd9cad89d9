#include "TempFolder.h"

#include "TestCaseNames.h"
#include "files/writing/FileWriting.h"
#include "files/writing/WriteFailures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <iostream>
#include <stdio.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The writer's own names beside the file: hidden, made from the file's name.
std::vector<fs::path> writersFilesIn(const fs::path& folder, const std::string& name)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("." + name + ".", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// How another program in a shared folder keeps changing what stands under the file's name.
enum class Change {
    // Swaps the name with another file of its own, back and forth.
    swapsWithItsOwnFile,
    // Saves a file of its own under the name again and again, each a new file moved over it.
    movesNewFilesOverIt,
};

// Another program that changes what stands under the name as fast as the system lets it, until it goes.
class NameChanger {
public:
    NameChanger(const fs::path& name, Change change)
        : thread_([this, name, change] {
              const fs::path own = name.parent_path() / "theirs.md";
              const fs::path fresh = name.parent_path() / "theirs.md.new";
              std::ofstream(own) << "| theirs |\n| - |\n";
              for (long round = 0; !stop_; ++round) {
                  if (change == Change::swapsWithItsOwnFile) {
                      if (::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, own.c_str(), RENAME_EXCHANGE) == 0)
                          ++changes_;
                  } else {
                      std::ofstream(fresh) << "| theirs |\n| - |\n| " << round << " |\n";
                      if (::rename(fresh.c_str(), name.c_str()) == 0)
                          ++changes_;
                  }
              }
          })
    {
        while (changes_ == 0)
            std::this_thread::yield();
    }
    ~NameChanger() { stopNow(); }

    long stopNow()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return changes_;
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<long> changes_{0};
    std::thread thread_;
};

struct ChangeCase {
    const char* name;
    Change change;
};

const ChangeCase changeCases[] = {
    {"swapped with another file", Change::swapsWithItsOwnFile},
    {"new files moved over it", Change::movesNewFilesOverIt},
};

class SavesWhileAnotherProgramChangesTheName : public ::testing::TestWithParam<ChangeCase> {};

// Saved again and again while another program keeps changing what stands under the name: a save
// that is refused because the name changed under it leaves none of its own files behind, and
// no save puts the table anywhere but under the name.
TEST_P(SavesWhileAnotherProgramChangesTheName, leaveNothingBehindWhenRefused)
{
    const ChangeCase& c = GetParam();
    constexpr int saves = 500;
    TempFolder shared;
    TempFolder records;
    const fs::path table = shared.path() / "table.md";
    std::ofstream(table) << "| a |\n| - |\n| 0 |\n";
    FileWriteOptions options{
        .nonRegular = NonRegularFiles::refuse, .readFile = *FileStatus::at(table), .recordsFolder = records.path()};

    int written = 0, refused = 0, leftBehind = 0;
    NameChanger changer(table, c.change);
    for (int save = 1; save <= saves; ++save) {
        const std::string text = "| a |\n| - |\n| " + std::to_string(save) + " |\n";
        try {
            options.readFile = writeFileReplacing(
                table, [&](const ByteSink& sink) { sink(text); }, options);
            ++written;
        } catch (const FileWriteError& writeError) {
            if (writeError.problem() == WriteProblem::changedWhileSaving)
                ++refused;
            else
                ADD_FAILURE() << "save " << save << ": " << writeError.what();
        }
        const std::vector<fs::path> left = writersFilesIn(shared.path(), "table.md");
        if (!left.empty()) {
            ++leftBehind;
            for (const fs::path& path : left) {
                std::ifstream in(path, std::ios::binary);
                std::cout << "[ left     ] save " << save << ": " << path.filename().string() << " holds "
                          << std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 40) << "\n";
                fs::remove(path);
            }
        }
    }
    const long changes = changer.stopNow();
    std::cout << "[ changes  ] " << c.name << ": " << saves << " saves against " << changes << " changes: " << written
              << " written, " << refused << " refused, " << leftBehind << " left files behind\n";
    EXPECT_EQ(leftBehind, 0);
    EXPECT_GT(written + refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SavesWhileAnotherProgramChangesTheName, ::testing::ValuesIn(changeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
