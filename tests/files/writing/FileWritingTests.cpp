#include "TempFolder.h"
#include "WriteProblemOf.h"

#include "files/writing/FileWriting.h"
#include "files/writing/WriteFailures.h"
#include "files/restore/CopyRestore.h"
#include "files/saves/InPlaceSaves.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <csignal>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

std::string contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The writer's options with a records folder of the tests' own, one for each user that writes.
FileWriteOptions testOptions(NonRegularFiles nonRegular = NonRegularFiles::writeInPlace)
{
    static const TempFolder records;
    ::chmod(records.path().c_str(), 0777);
    return {.nonRegular = nonRegular, .recordsFolder = records.path() / std::to_string(::geteuid())};
}

std::size_t entries(const std::filesystem::path& folder)
{
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

TEST(FileWriting, replacesTheFileWholeAndKeepsItsPermissions)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "table.csv";
    std::ofstream(path) << "old text that is longer";
    ::chmod(path.c_str(), 0640);
    writeFileReplacing(path, [](const ByteSink& sink) {
        sink("a,b\n");
        sink("1,2\n");
    }, testOptions());
    EXPECT_EQ(contents(path), "a,b\n1,2\n");
    struct stat status {};
    ::stat(path.c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(FileWriting, leavesTheFileAsItWasWhenTheWriterFails)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "table.csv";
    std::ofstream(path) << "old";
    EXPECT_THROW(writeFileReplacing(path,
                                    [](const ByteSink& sink) {
                                        sink("half of it");
                                        throw std::runtime_error("the text cannot be encoded");
                                    },
                                    testOptions()),
                 std::runtime_error);
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(FileWriting, createsANewFile)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "new.json";
    writeFileReplacing(path, [](const ByteSink& sink) { sink("[]"); }, testOptions());
    EXPECT_EQ(contents(path), "[]");
}

TEST(FileWriting, failsWithAWriteFailureWhereNoFileCanBeMade)
{
    TempFolder folder;
    try {
        writeFileReplacing(folder.path() / "missing" / "new.json", [](const ByteSink& sink) { sink("[]"); }, testOptions());
        ADD_FAILURE() << "written";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.problem(), WriteProblem::missingFolder);
    }
}

TEST(FileWriting, namesTheFileOnOneLine)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "mis\nsing" / "x\n\nAll is well.json";
    try {
        writeFileReplacing(path, [](const ByteSink& sink) { sink("[]"); }, testOptions());
        ADD_FAILURE() << "written";
    } catch (const FileWriteError& writeError) {
        const std::string message = writeError.what();
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_EQ(message.rfind("The file " + folder.path().string() + "/mis\\nsing/x\\n\\nAll is well.json ", 0), 0u)
            << message;
    }
}

TEST(FileWriting, writesADeviceInPlace)
{
    writeFileReplacing("/dev/null", [](const ByteSink& sink) { sink("nothing"); }, testOptions());
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

} // namespace

namespace {

void writeText(const std::filesystem::path& path, const std::string& text, NonRegularFiles nonRegular = NonRegularFiles::writeInPlace)
{
    writeFileReplacing(path, [&](const ByteSink& sink) { sink(text); }, testOptions(nonRegular));
}

struct stat statusOf(const std::filesystem::path& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status;
}

// The problem a failed write names, or none when it succeeded.
std::optional<WriteProblem> problemOfWriting(const std::filesystem::path& path, NonRegularFiles nonRegular)
{
    return problemOfWrite([&] { writeText(path, "new", nonRegular); });
}

constexpr uid_t nobody = 65534;

// Runs the step in a child process as the unprivileged user "nobody" when the test runs as the
// superuser (whom no mode stops), or as the test's own user otherwise; the step's result, or -1.
int asUnprivilegedUser(const std::function<int()>& step)
{
    if (::geteuid() != 0)
        return step();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(255);
        ::_exit(step());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileWriting, keepsEveryHardLinkOfTheFile)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "table.csv";
    const std::filesystem::path other = folder.path() / "linked.csv";
    std::ofstream(path) << "a,b\n1,2\n";
    std::filesystem::create_hard_link(path, other);
    const ino_t inode = statusOf(path).st_ino;
    writeText(path, "a,b\n1,3\n");
    EXPECT_EQ(contents(other), "a,b\n1,3\n");
    EXPECT_EQ(statusOf(path).st_ino, inode);
    EXPECT_EQ(statusOf(other).st_nlink, 2u);
    EXPECT_EQ(entries(folder.path()), 2u) << "the copy made before writing in place is removed";
}

TEST(FileWriting, aShorterTextWrittenInPlaceLeavesNoneOfTheOldBytes)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "table.md";
    std::ofstream(path) << std::string(3 << 20, 'x');
    std::filesystem::create_hard_link(path, folder.path() / "linked.md");
    writeText(path, "short");
    EXPECT_EQ(contents(folder.path() / "linked.md"), "short");
}

TEST(FileWriting, keepsTheOwnerAndGroupOfAnotherUsersFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "theirs.json";
    std::ofstream(path) << "[]";
    ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    ::chmod(path.c_str(), 0640);
    writeText(path, "[{}]");
    EXPECT_EQ(contents(path), "[{}]");
    EXPECT_EQ(statusOf(path).st_uid, nobody);
    EXPECT_EQ(statusOf(path).st_gid, gid_t(nobody));
    EXPECT_EQ(statusOf(path).st_mode & 07777, 0640u);
}

TEST(FileWriting, writesInPlaceWhereTheOwnerCannotBeKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user that this user may write";
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0777);
    const std::filesystem::path path = folder.path() / "shared.csv";
    std::ofstream(path) << "a\n1\n";
    // Owned by the superuser, writable by the group "nogroup" the writer belongs to.
    ASSERT_EQ(::chown(path.c_str(), 0, nobody), 0);
    ::chmod(path.c_str(), 0664);
    const ino_t inode = statusOf(path).st_ino;
    EXPECT_EQ(asUnprivilegedUser([&] {
                  try {
                      writeText(path, "a\n2\n");
                      return 0;
                  } catch (...) {
                      return 1;
                  }
              }),
              0);
    EXPECT_EQ(contents(path), "a\n2\n");
    EXPECT_EQ(statusOf(path).st_uid, 0u);
    EXPECT_EQ(statusOf(path).st_gid, gid_t(nobody));
    EXPECT_EQ(statusOf(path).st_ino, inode);
    EXPECT_EQ(entries(folder.path()), 1u);
}

// A file with an extended attribute that a new file cannot be given (one only a privileged
// process may set) is rewritten in place, so that it keeps all of them.
TEST(FileWriting, writesInPlaceWhereTheAttributesCannotBeKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs an attribute that only the superuser may set, on a file of another user";
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0777);
    const std::filesystem::path path = folder.path() / "theirs.csv";
    std::ofstream(path) << "a\n1\n";
    ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0);
    // Version 2 file capabilities: the revision, then the permitted and inheritable sets.
    std::string capabilities(20, '\0');
    capabilities[3] = 0x02;
    capabilities[5] = 0x04; // permitted: binding to low ports
    if (::setxattr(path.c_str(), "security.capability", capabilities.data(), capabilities.size(), 0) != 0)
        GTEST_SKIP() << "the file system takes no file capabilities: " << std::strerror(errno);
    const ino_t inode = statusOf(path).st_ino;
    EXPECT_EQ(asUnprivilegedUser([&] { return problemOfWriting(path, NonRegularFiles::refuse) ? 1 : 0; }), 0);
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(statusOf(path).st_ino, inode) << "rewritten in place";
    EXPECT_EQ(entries(folder.path()), 1u);
}

TEST(FileWriting, aWriterKilledMidwayLeavesNothingBesideTheFile)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "out.csv";
    std::ofstream(path) << "old";
    const FileWriteOptions options = testOptions();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        writeFileReplacing(path, [&](const ByteSink& sink) {
            sink(std::string(1 << 20, 'x'));
            const char byte = 1;
            (void)!::write(ready[1], &byte, 1);
            ::pause();
        }, options);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(entries(folder.path()), 1u);
}

struct ProblemCase {
    const char* name;
    // Makes what the write meets; the path to write.
    std::function<std::filesystem::path(const std::filesystem::path& folder)> setUp;
    NonRegularFiles nonRegular;
    WriteProblem expected;
};

const ProblemCase problemCases[] = {
    {"readOnlyFile",
     [](const std::filesystem::path& folder) {
         std::ofstream(folder / "locked.csv") << "a";
         ::chmod((folder / "locked.csv").c_str(), 0444);
         return folder / "locked.csv";
     },
     NonRegularFiles::refuse, WriteProblem::readOnlyFile},
    {"readOnlyFolder",
     [](const std::filesystem::path& folder) {
         std::filesystem::create_directory(folder / "shut");
         ::chmod((folder / "shut").c_str(), 0555);
         return folder / "shut" / "new.csv";
     },
     NonRegularFiles::refuse, WriteProblem::readOnlyFolder},
    {"missingFolder", [](const std::filesystem::path& folder) { return folder / "gone" / "new.csv"; },
     NonRegularFiles::refuse, WriteProblem::missingFolder},
    {"aFolder",
     [](const std::filesystem::path& folder) {
         std::filesystem::create_directory(folder / "dir.csv");
         return folder / "dir.csv";
     },
     NonRegularFiles::refuse, WriteProblem::notRegularFile},
    {"aPipe",
     [](const std::filesystem::path& folder) {
         ::mkfifo((folder / "pipe.csv").c_str(), 0666);
         return folder / "pipe.csv";
     },
     NonRegularFiles::refuse, WriteProblem::notRegularFile},
};

class FileWritingProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(FileWritingProblems, nameWhatTheUserCanDoSomethingAbout)
{
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0777);
    const std::filesystem::path path = GetParam().setUp(folder.path());
    const int problem = asUnprivilegedUser([&] {
        const auto found = problemOfWriting(path, GetParam().nonRegular);
        return found ? int(*found) : 100;
    });
    EXPECT_EQ(problem, int(GetParam().expected));
    ::chmod((folder.path() / "shut").c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileWritingProblems, ::testing::ValuesIn(problemCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A small file system of its own that the test fills, where the test may mount one.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        mountPoint_ = folder_.path() / "small";
        std::filesystem::create_directory(mountPoint_);
        if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
        mounted_ = true;
    }
    void TearDown() override
    {
        if (mounted_)
            ::umount2(mountPoint_.c_str(), MNT_DETACH);
    }

    TempFolder folder_;
    std::filesystem::path mountPoint_;
    bool mounted_ = false;
};

TEST_F(FullDisk, saysThereIsNotEnoughSpaceAndKeepsTheFile)
{
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "hard-linked" : "single");
        const std::filesystem::path path = mountPoint_ / (linked ? "linked.csv" : "single.csv");
        std::ofstream(path) << "old";
        if (linked)
            std::filesystem::create_hard_link(path, mountPoint_ / "other.csv");
        EXPECT_EQ(problemOfWriting(path, NonRegularFiles::refuse), std::nullopt) << "a small write fits";
        try {
            writeText(path, std::string(512 << 10, 'x'));
            ADD_FAILURE() << "written";
        } catch (const FileWriteError& error) {
            EXPECT_NE(std::string(error.what()).find("there is not enough space on the disk"), std::string::npos)
                << error.what();
            EXPECT_EQ(error.problem(), WriteProblem::noSpace);
        }
        EXPECT_EQ(contents(path), "new");
        std::filesystem::remove(mountPoint_ / "other.csv");
        std::filesystem::remove(path);
        EXPECT_EQ(entries(mountPoint_), 0u);
    }
}

// A writable file in a folder that takes no new files cannot be replaced, but can be rewritten.
TEST(FileWriting, rewritesInPlaceAWritableFileInAFolderThatTakesNoNewFiles)
{
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0777);
    const std::filesystem::path shut = folder.path() / "shut";
    std::filesystem::create_directory(shut);
    std::ofstream(shut / "open.csv") << "a\n1\n";
    ::chmod((shut / "open.csv").c_str(), 0666);
    ::chmod(shut.c_str(), 0555);
    EXPECT_EQ(asUnprivilegedUser([&] { return problemOfWriting(shut / "open.csv", NonRegularFiles::refuse) ? 1 : 0; }), 0);
    EXPECT_EQ(contents(shut / "open.csv"), "new");
    EXPECT_EQ(entries(shut), 1u);
    ::chmod(shut.c_str(), 0755);
}

// Names of up to the system's limit open, so they save too, whichever way the file is written;
// the writer's own names beside them are shortened to fit.
TEST(FileWriting, savesFilesWhoseNamesFillTheLimit)
{
    std::string accented;
    while (accented.size() + 2 <= 255 - 4)
        accented += "\xC3\xA9";
    for (const std::string& name : {std::string(251, 'n') + ".csv", accented + ".csv"}) {
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(std::to_string(name.size()) + (linked ? " bytes, hard-linked" : " bytes"));
            TempFolder folder;
            const std::filesystem::path path = folder.path() / name;
            std::ofstream(path) << "old";
            if (linked)
                std::filesystem::create_hard_link(path, folder.path() / "other");
            EXPECT_EQ(problemOfWriting(path, NonRegularFiles::refuse), std::nullopt);
            EXPECT_EQ(contents(path), "new");
            EXPECT_EQ(entries(folder.path()), linked ? 2u : 1u);
        }
    }
}

// What another program (or user) puts under the name of the file read, after it was read: the
// writer follows none of it, and gives the name a file of its own.
struct SwappedNameCase {
    const char* name;
    std::function<void(const std::filesystem::path& path, const std::filesystem::path& notes)> swap;
};

const SwappedNameCase swappedNameCases[] = {
    {"a link to another file",
     [](const std::filesystem::path& path, const std::filesystem::path& notes) {
         std::filesystem::remove(path);
         std::filesystem::create_symlink(notes, path);
     }},
    {"a hard link of another file",
     [](const std::filesystem::path& path, const std::filesystem::path& notes) {
         std::filesystem::remove(path);
         std::filesystem::create_hard_link(notes, path);
     }},
    {"another file", [](const std::filesystem::path& path, const std::filesystem::path&) {
         std::filesystem::remove(path);
         std::ofstream(path) << "theirs";
     }},
    {"nothing: the file was removed",
     [](const std::filesystem::path& path, const std::filesystem::path&) { std::filesystem::remove(path); }},
};

TEST(FileWriting, aNameLeadingElsewhereSinceTheReadGetsAFileOfItsOwn)
{
    for (const SwappedNameCase& swapped : swappedNameCases) {
        for (const bool linked : {false, true}) {
            SCOPED_TRACE(std::string(swapped.name) + (linked ? ", the file read hard-linked" : ""));
            TempFolder folder;
            const std::filesystem::path path = folder.path() / "shared.csv";
            const std::filesystem::path notes = folder.path() / "notes.csv";
            std::ofstream(path) << "a\n1\n";
            std::ofstream(notes) << "private\n";
            if (linked)
                std::filesystem::create_hard_link(path, folder.path() / "linked.csv");
            FileWriteOptions options = testOptions(NonRegularFiles::refuse);
            options.readFile = FileStatus::at(path);
            swapped.swap(path, notes);
            writeFileReplacing(path, [](const ByteSink& sink) { sink("a\n2\n"); }, options);
            EXPECT_EQ(contents(notes), "private\n");
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
            EXPECT_EQ(contents(path), "a\n2\n");
            EXPECT_EQ(statusOf(path).st_nlink, 1u);
            if (linked)
                EXPECT_EQ(contents(folder.path() / "linked.csv"), "a\n1\n");
        }
    }
}

// What another program puts under the name while the new contents are being written, just
// before the new file would take the name (or the file be written over itself): it stays and the
// save fails saying so, except that a link in the way of a new file is dropped; no link is followed.
struct ChangedMeanwhileCase {
    const char* name;
    bool linked;
    void (*change)(const std::filesystem::path& path, const std::filesystem::path& notes);
    bool fails;
};

void putAnotherFile(const std::filesystem::path& path, const std::filesystem::path&)
{
    std::ofstream(path.string() + ".theirs") << "theirs";
    std::filesystem::rename(path.string() + ".theirs", path);
}

void putALink(const std::filesystem::path& path, const std::filesystem::path& notes)
{
    std::filesystem::remove(path);
    std::filesystem::create_symlink(notes, path);
}

const ChangedMeanwhileCase changedMeanwhileCases[] = {
    {"another file, replacing", false, putAnotherFile, true},
    {"another file, in place", true, putAnotherFile, true},
    {"a folder, replacing", false,
     [](const std::filesystem::path& path, const std::filesystem::path&) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
     },
     true},
    {"a link, replacing", false, putALink, false},
    {"a link, in place", true, putALink, true},
};

TEST(FileWriting, aNameChangedWhileTheFileIsWrittenIsNotWrittenThrough)
{
    for (const ChangedMeanwhileCase& c : changedMeanwhileCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::filesystem::path path = folder.path() / "table.csv";
        const std::filesystem::path notes = folder.path() / "notes.csv";
        std::ofstream(path) << "a\n1\n";
        std::ofstream(notes) << "private\n";
        if (c.linked)
            std::filesystem::create_hard_link(path, folder.path() / "linked.csv");
        FileWriteOptions options = testOptions(NonRegularFiles::refuse);
        options.readFile = FileStatus::at(path);
        const WriterStep step = c.linked ? WriterStep::rendered : WriterStep::replacementWritten;
        setWriterStepHook([&](WriterStep reached) {
            if (reached == step)
                c.change(path, notes);
        });
        std::optional<WriteProblem> problem;
        try {
            writeFileReplacing(path, [](const ByteSink& sink) { sink("a\n2\n"); }, options);
        } catch (const FileWriteError& writeError) {
            problem = writeError.problem();
        }
        setWriterStepHook({});
        EXPECT_EQ(contents(notes), "private\n");
        if (c.fails) {
            EXPECT_EQ(problem, WriteProblem::changedWhileSaving);
            if (c.change == putAnotherFile)
                EXPECT_EQ(contents(path), "theirs");
        } else {
            EXPECT_EQ(problem, std::nullopt);
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
            EXPECT_EQ(contents(path), "a\n2\n");
        }
        if (c.linked)
            EXPECT_EQ(contents(folder.path() / "linked.csv"), "a\n1\n");
        EXPECT_EQ(entries(folder.path()), c.linked ? 3u : 2u) << "nothing of the writer's is left beside them";
    }
}

// What another program does to the file while it is written over itself, midway: the writer
// cannot keep it from the file, but it tells the write failed and keeps the copy from before.
struct ChangedWhileOverwritingCase {
    const char* name;
    void (*change)(const std::filesystem::path& path, const std::filesystem::path& notes);
};

const ChangedWhileOverwritingCase changedWhileOverwritingCases[] = {
    {"written into", [](const std::filesystem::path& path, const std::filesystem::path&) { std::ofstream(path) << "theirs"; }},
    {"another file put in its place", putAnotherFile},
    {"a link put in its place", putALink},
    {"removed", [](const std::filesystem::path& path, const std::filesystem::path&) { std::filesystem::remove(path); }},
};

TEST(FileWriting, aFileChangedWhileItIsWrittenOverIsNotCalledWritten)
{
    for (const ChangedWhileOverwritingCase& c : changedWhileOverwritingCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        TempFolder records;
        const std::filesystem::path path = folder.path() / "table.csv";
        const std::filesystem::path notes = folder.path() / "notes.csv";
        // Longer than a block of the overwrite, so that the change comes midway.
        const std::string before = std::string(3 << 20, 'o');
        const std::string after = std::string((2 << 20) + 5, 'n');
        std::ofstream(path, std::ios::binary) << before;
        std::ofstream(notes) << "private\n";
        std::filesystem::create_hard_link(path, folder.path() / "linked.csv");
        const FileWriteOptions options{.nonRegular = NonRegularFiles::refuse, .recordsFolder = records.path()};
        setWriterStepHook([&](WriterStep reached) {
            if (reached == WriterStep::overwriting)
                c.change(path, notes);
        });
        std::optional<FileWriteError> failure;
        try {
            writeFileReplacing(path, [&](const ByteSink& sink) { sink(after); }, options);
        } catch (const FileWriteError& writeError) {
            failure = writeError;
        }
        setWriterStepHook({});
        ASSERT_TRUE(failure.has_value()) << "the write is not called done";
        EXPECT_EQ(failure->problem(), WriteProblem::changedWhileOverwriting);
        const std::filesystem::path kept = records.path() / "kept" / "table.csv";
        EXPECT_EQ(failure->keptCopy(), kept);
        EXPECT_EQ(contents(kept), before) << "the copy from before the write is kept";
        EXPECT_NE(std::string(failure->what()).find(kept.string()), std::string::npos) << failure->what();
        EXPECT_TRUE(unfinishedSaves(records.path()).empty()) << "no record is left to ask about at the next start";
        EXPECT_EQ(contents(notes), "private\n");
    }
}

// A file opened through a link is the file read: it is written through the link.
TEST(FileWriting, writesTheFileReadThroughTheLinkItWasOpenedBy)
{
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "table.csv";
    const std::filesystem::path link = folder.path() / "shortcut.csv";
    std::ofstream(file) << "a\n1\n";
    std::filesystem::create_symlink(file, link);
    FileWriteOptions options = testOptions(NonRegularFiles::refuse);
    options.readFile = FileStatus::at(link);
    writeFileReplacing(link, [](const ByteSink& sink) { sink("a\n2\n"); }, options);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(contents(file), "a\n2\n");
}

// The writer stopped at each of its steps, as by a crash: the file holds its old contents or its
// new ones, or what is left in the records folder lets the next open put the old ones back.
enum class Left { oldContents, newContents, restorable };

struct StopCase {
    const char* name;
    bool linked;
    WriterStep step;
    Left left;
};

const StopCase stopCases[] = {
    {"replacing, new file written", false, WriterStep::replacementWritten, Left::oldContents},
    {"in place, new contents made", true, WriterStep::rendered, Left::oldContents},
    {"in place, old contents copied", true, WriterStep::copied, Left::oldContents},
    {"in place, rewrite recorded", true, WriterStep::recorded, Left::restorable},
    {"in place, partly overwritten", true, WriterStep::overwriting, Left::restorable},
    {"in place, wholly overwritten", true, WriterStep::overwritten, Left::newContents},
};

class WriterStopped : public ::testing::TestWithParam<StopCase> {};

TEST_P(WriterStopped, leavesTheOldFileTheNewOneOrARestorableOne)
{
    const StopCase& c = GetParam();
    TempFolder folder;
    TempFolder records;
    const std::filesystem::path path = folder.path() / "table.csv";
    const std::filesystem::path linked = folder.path() / "linked.csv";
    // Longer than a block of the copy, so that a stop midway leaves parts of both.
    const std::string before = std::string(3 << 20, 'o');
    const std::string after = std::string((2 << 20) + 5, 'n');
    std::ofstream(path, std::ios::binary) << before;
    if (c.linked)
        std::filesystem::create_hard_link(path, linked);
    FileWriteOptions options{.nonRegular = NonRegularFiles::refuse, .recordsFolder = records.path()};
    const pid_t child = ::fork();
    if (child == 0) {
        setWriterStepHook([&](WriterStep step) {
            if (step == c.step)
                ::_exit(0);
        });
        writeFileReplacing(path, [&](const ByteSink& sink) { sink(after); }, options);
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer never reached the step";

    const std::vector<InPlaceSave> unfinished = unfinishedSaves(records.path());
    switch (c.left) {
    case Left::oldContents:
        EXPECT_EQ(contents(path), before);
        EXPECT_TRUE(unfinished.empty());
        break;
    case Left::newContents:
        EXPECT_EQ(contents(path), after);
        ASSERT_EQ(unfinished.size(), 1u);
        EXPECT_TRUE(holdsNewContents(unfinished[0]));
        break;
    case Left::restorable:
        EXPECT_NE(contents(path), after);
        ASSERT_EQ(unfinished.size(), 1u);
        EXPECT_FALSE(holdsNewContents(unfinished[0]));
        restoreOldContents(unfinished[0]);
        EXPECT_EQ(contents(path), before);
        EXPECT_TRUE(unfinishedSaves(records.path()).empty());
        break;
    }
    if (c.linked)
        EXPECT_EQ(statusOf(linked).st_ino, statusOf(path).st_ino) << "the file is still the same file";
    EXPECT_EQ(entries(folder.path()), c.linked ? 2u : 1u);
    if (c.left != Left::newContents)
        EXPECT_EQ(entries(records.path()), 0u);
}

INSTANTIATE_TEST_SUITE_P(Steps, WriterStopped, ::testing::ValuesIn(stopCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
