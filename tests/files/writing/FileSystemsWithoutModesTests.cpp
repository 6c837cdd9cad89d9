#include "TempFolder.h"
#include "WriteProblemOf.h"

#include "AccessLists.h"
#include "FatMount.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Saves on file systems that keep no modes or owners and refuse to change them.

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t entries(const fs::path& folder)
{
    return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

std::optional<WriteProblem> problemOfSaving(const fs::path& path, const std::string& text,
                                            const FileWriteOptions& options)
{
    return problemOfWrite([&] {
        writeFileReplacing(
            path, [&](const ByteSink& sink) { sink(text); }, options);
    });
}

// What happens to the file between its read and each of its saves.
struct FatCase {
    const char* name;
    std::function<void(const fs::path& path)> meanwhile;
};

const FatCase fatCases[] = {
    {"nothing", [](const fs::path&) {}},
    {"the file removed", [](const fs::path& path) { fs::remove(path); }},
    {"another file put under its name",
     [](const fs::path& path) {
         const fs::path theirs = path.parent_path() / "theirs.csv";
         std::ofstream(theirs) << "a\n9\n";
         fs::rename(theirs, path);
     }},
};

class SavingOnAFatFileSystem : public ::testing::TestWithParam<FatCase> {
protected:
    void SetUp() override
    {
        if (!fat_.mounted())
            GTEST_SKIP() << "no FAT file system can be mounted through FUSE here: " << fat_.whyNot();
    }

    TempFolder folder_;
    TempFolder records_;
    FatMount fat_{folder_.path()};
};

// A file on it saves again and again, with the one mode the file system gives every file.
TEST_P(SavingOnAFatFileSystem, savesTheFileAgainAndAgain)
{
    const fs::path path = fat_.path() / "table.csv";
    std::ofstream(path) << "a\n0\n";
    const mode_t mode = statusOf(path).st_mode & 07777;
    std::optional<FileStatus> read = FileStatus::at(path);
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        GetParam().meanwhile(path);
        const std::string text = "a\n" + std::to_string(save) + "\n";
        EXPECT_EQ(problemOfSaving(
                      path, text,
                      {.nonRegular = NonRegularFiles::refuse, .readFile = read, .recordsFolder = records_.path()}),
                  std::nullopt);
        EXPECT_EQ(contents(path), text);
        EXPECT_EQ(statusOf(path).st_mode & 07777, mode) << std::oct << "saved 0" << (statusOf(path).st_mode & 07777);
        EXPECT_EQ(entries(fat_.path()), 1u) << "nothing of the writer's is left beside the file";
        read = FileStatus::at(path);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingOnAFatFileSystem, ::testing::ValuesIn(fatCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

#if defined(__x86_64__)
constexpr std::uint32_t thisArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t thisArchitecture = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t thisArchitecture = 0; // unknown here: nothing is refused, the tests skip
#endif

// From now on the system refuses this process every change of a file's mode or owner with the
// error, as a file system that keeps none does; false where it cannot.
bool refuseModeAndOwnerChanges(int error)
{
    if (thisArchitecture == 0)
        return false;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, thisArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmod, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchown, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (std::uint32_t(error) & SECCOMP_RET_DATA)),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

constexpr int cannotRefuse = 255;

// Saves in a child process whose every change of a mode or owner fails with the error: 0 when
// it wrote the file, else 1 + the problem it named; none where changes cannot be refused here.
std::optional<int> savedWhereChangesFail(int error, const fs::path& path, const std::string& text,
                                         const FileWriteOptions& options)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (!refuseModeAndOwnerChanges(error))
            ::_exit(cannotRefuse);
        const std::optional<WriteProblem> problem = problemOfSaving(path, text, options);
        ::_exit(problem ? 1 + int(*problem) : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == cannotRefuse)
        return std::nullopt;
    return WEXITSTATUS(status);
}

// A file system whose modes cannot be set (the error) under a file of the mode. A new file in the
// file's place is made with mode 0600 to take the file's mode, and one in the place of a file
// another program put there (`theirs`, its mode) with 0644 (the file mode mask is 022).
struct UnsettableCase {
    const char* name;
    int error;
    mode_t mode;
    std::optional<mode_t> theirs;
    // The problem the save names, or none where the file is saved: replaced by a new file, or
    // rewritten in place where the new file cannot have its mode.
    std::optional<WriteProblem> refused;
    bool inPlace = false;
};

const UnsettableCase unsettableCases[] = {
    {"ENOSYS where the new file already has the mode", ENOSYS, 0600, {}, {}},
    {"ENOSYS where the new file has another mode", ENOSYS, 0644, {}, {}, true},
    {"EOPNOTSUPP where the new file has another mode", EOPNOTSUPP, 0640, {}, {}, true},
    {"EPERM refusing a change", EPERM, 0644, {}, WriteProblem::readOnlyFile},
    {"ENOSYS over a file as open as the new one", ENOSYS, 0644, 0644, {}},
    {"ENOSYS over a file the new one would open to others", ENOSYS, 0644, 0600, WriteProblem::othersNotKeptOut},
    {"EPERM over a file the new one would open to others", EPERM, 0644, 0600, WriteProblem::readOnlyFile},
};

class SavingWhereModesCannotBeSet : public ::testing::TestWithParam<UnsettableCase> {};

TEST_P(SavingWhereModesCannotBeSet, savesNoWiderOrSaysWhy)
{
    const UnsettableCase& c = GetParam();
    const FileModeMask mask(022);
    TempFolder folder;
    TempFolder records;
    const fs::path path = folder.path() / "table.csv";
    std::ofstream(path) << "a\n1\n";
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    const std::optional<FileStatus> read = FileStatus::at(path);
    if (c.theirs) {
        const fs::path theirs = folder.path() / "theirs.csv";
        std::ofstream(theirs) << "a\n9\n";
        ASSERT_EQ(::chmod(theirs.c_str(), *c.theirs), 0);
        fs::rename(theirs, path);
    }
    const std::string before = contents(path);
    const ino_t inodeBefore = statusOf(path).st_ino;

    const std::optional<int> outcome = savedWhereChangesFail(
        c.error, path, "a\n2\n",
        {.nonRegular = NonRegularFiles::refuse, .readFile = read, .recordsFolder = records.path()});
    if (!outcome)
        GTEST_SKIP() << "this system cannot refuse a process changes of modes (seccomp)";

    EXPECT_EQ(*outcome, c.refused ? 1 + int(*c.refused) : 0);
    EXPECT_EQ(contents(path), c.refused ? before : "a\n2\n");
    EXPECT_EQ(statusOf(path).st_mode & 07777, c.theirs.value_or(c.mode))
        << std::oct << "saved 0" << (statusOf(path).st_mode & 07777);
    if (!c.refused)
        EXPECT_EQ(statusOf(path).st_ino == inodeBefore, c.inPlace);
    EXPECT_EQ(entries(folder.path()), 1u) << "nothing of the writer's is left beside the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingWhereModesCannotBeSet, ::testing::ValuesIn(unsettableCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
