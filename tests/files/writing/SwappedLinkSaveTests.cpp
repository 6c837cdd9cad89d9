#include "TempFolder.h"

#include "files/restore/CopyRestore.h"
#include "files/saves/InPlaceSaves.h"
#include "files/writing/FileWriting.h"
#include "files/writing/WriteFailures.h"
#include "NameSwapper.h"
#include "StoppedWrites.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

std::string contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct stat linkStatus(const std::filesystem::path& path)
{
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

// A file of the user's that nobody else may read or write, and what tells whether a save touched it.
class PrivateFile {
public:
    explicit PrivateFile(const std::filesystem::path& path) : path_(path)
    {
        std::ofstream(path_) << "private notes\n";
        ::chmod(path_.c_str(), 0600);
        remember();
    }

    const std::filesystem::path& path() const { return path_; }
    FileStatus status() const { return *FileStatus::at(path_); }

    // Since it was made, or last remembered as it is.
    bool untouched() const
    {
        const struct stat now = linkStatus(path_);
        return S_ISREG(now.st_mode) && now.st_ino == before_.st_ino && now.st_size == before_.st_size
            && now.st_mtim.tv_sec == before_.st_mtim.tv_sec && now.st_mtim.tv_nsec == before_.st_mtim.tv_nsec
            && now.st_mode == before_.st_mode && contents(path_) == contents_;
    }
    void remember()
    {
        before_ = linkStatus(path_);
        contents_ = contents(path_);
    }

private:
    std::filesystem::path path_;
    struct stat before_ {};
    std::string contents_;
};

// The problem a failed write names; none when it succeeded.
std::optional<WriteProblem> problemOf(const std::function<void()>& save, std::string& message)
{
    try {
        save();
    } catch (const FileWriteError& writeError) {
        message = writeError.what();
        return writeError.problem();
    }
    return std::nullopt;
}

struct SwapCase {
    const char* name;
    // The file has a second name, so it is rewritten in place rather than replaced.
    bool hardLinked;
    // The link is another user's rather than the saving user's own.
    bool othersLink;
    // The read took the link's target for the file read (the name was swapped while it was read).
    bool readTheTarget;
};

const SwapCase swapCases[] = {
    {"replaced, own link", false, false, false},
    {"rewritten in place, own link", true, false, false},
    {"replaced, another user's link", false, true, false},
    {"rewritten in place, another user's link", true, true, false},
    {"replaced, another user's link, read through it", false, true, true},
    {"rewritten in place, another user's link, read through it", true, true, true},
};

// Which writes meet a step of the writer.
enum class MetBy { everyWrite, replacing, inPlace };

// Where, in a save, the other user exchanges the file's name with the link to the user's private
// file. The save waits at that step of the writer while they do: it meets the link there on every
// run, however the machine schedules the two.
struct SwapMeeting {
    const char* name;
    // The writes that reach its steps.
    MetBy metBy;
    // The step at which the link is put under the name.
    WriterStep swappedAt;
    // Where the names are put back during the save; none: they stay swapped until it has ended.
    std::optional<WriterStep> putBackAt;
    // What the save ends with: none where it writes the table.
    std::optional<WriteProblem> problem;
};

const SwapMeeting swapMeetings[] = {
    {"link put in before the save looks the name up", MetBy::everyWrite, WriterStep::started, std::nullopt,
     std::nullopt},
    {"link put in once the new file is written, before it takes the name", MetBy::replacing,
     WriterStep::replacementWritten, std::nullopt, std::nullopt},
    {"link put in once the new contents are made, before the file is opened by its name", MetBy::inPlace,
     WriterStep::rendered, std::nullopt, WriteProblem::changedWhileSaving},
    {"link put in before the file is written over", MetBy::inPlace, WriterStep::recorded, std::nullopt,
     WriteProblem::changedWhileOverwriting},
    {"link put in before the file is written over and taken out after its first block", MetBy::inPlace,
     WriterStep::recorded, WriterStep::overwriting, std::nullopt},
    {"link put in once the file is written over and found under its name", MetBy::inPlace, WriterStep::overwritten,
     std::nullopt, std::nullopt},
};

// The other user's swaps, made from within a write at the steps of a meeting.
class SwapsAtWriterSteps {
public:
    SwapsAtWriterSteps(const std::filesystem::path& name, const std::filesystem::path& link, const SwapMeeting& meeting)
        : name_(name), link_(link)
    {
        setWriterStepHook([this, meeting](WriterStep step) {
            if (step == meeting.swappedAt || step == meeting.putBackAt)
                swap();
        });
    }
    ~SwapsAtWriterSteps() { setWriterStepHook({}); }
    SwapsAtWriterSteps(const SwapsAtWriterSteps&) = delete;
    SwapsAtWriterSteps& operator=(const SwapsAtWriterSteps&) = delete;

    int swaps() const { return swaps_; }

private:
    void swap()
    {
        ASSERT_EQ(::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE), 0)
            << std::strerror(errno);
        ++swaps_;
    }

    const std::filesystem::path name_;
    const std::filesystem::path link_;
    int swaps_ = 0;
};

class SavesWhileALinkIsSwappedIn : public ::testing::TestWithParam<SwapCase> {};

// A save of a table in a folder that another user may write, while they exchange its name with
// their link to the user's private file: before the save looks the name up, before the new file
// takes the name, before the file rewritten in place is opened by its name, and while and after it
// is written over. No save writes the file the link leads to; each either writes the table, which
// stays in the folder under the name or wherever the other user moved it, and tells which file it
// wrote, or fails saying that the name changed meanwhile.
TEST_P(SavesWhileALinkIsSwappedIn, neverWriteWhereTheLinkLeads)
{
    const SwapCase& c = GetParam();
    if (c.othersLink && ::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a link that another user owns";
    // A name that no longer leads to the file read gets a new file, whatever other names the file has.
    const MetBy writes = c.hardLinked && !c.readTheTarget ? MetBy::inPlace : MetBy::replacing;
    for (const SwapMeeting& meeting : swapMeetings) {
        if (meeting.metBy != MetBy::everyWrite && meeting.metBy != writes)
            continue;
        SCOPED_TRACE(meeting.name);
        TempFolder home;
        TempFolder shared;
        TempFolder records;
        ::chmod(shared.path().c_str(), 02775);
        const PrivateFile secret(home.path() / "private.md");
        const std::filesystem::path table = shared.path() / "table.md";
        const std::filesystem::path decoy = shared.path() / ".decoy";
        std::ofstream(table) << "| a |\n| - |\n| 0 |\n";
        ::chmod(table.c_str(), 0664);
        if (c.hardLinked)
            std::filesystem::create_hard_link(table, shared.path() / "linked.md");
        std::filesystem::create_symlink(secret.path(), decoy);
        if (c.othersLink)
            ASSERT_EQ(::lchown(decoy.c_str(), nobody, nobody), 0);
        const FileWriteOptions options{.nonRegular = NonRegularFiles::refuse,
                                       .readFile = c.readTheTarget ? secret.status() : *FileStatus::at(table),
                                       .recordsFolder = records.path()};

        const std::string text = "| a |\n| - |\n| 1 |\n";
        std::optional<FileStatus> written;
        std::string message;
        std::optional<WriteProblem> problem;
        {
            SwapsAtWriterSteps swaps(table, decoy, meeting);
            problem = problemOf(
                [&] {
                    written = writeFileReplacing(
                        table, [&](const ByteSink& sink) { sink(text); }, options);
                },
                message);
            EXPECT_EQ(swaps.swaps(), meeting.putBackAt ? 2 : 1)
                << "the save did not reach the steps where the names change";
        }
        EXPECT_TRUE(secret.untouched()) << "the save wrote where the link leads";
        EXPECT_EQ(problem, meeting.problem) << message;
        if (!written)
            continue;
        std::optional<FileIdentity> holding;
        for (const auto& entry : std::filesystem::directory_iterator(shared.path()))
            if (entry.is_regular_file() && !entry.is_symlink() && contents(entry.path()) == text)
                holding = FileStatus::at(entry.path())->identity();
        EXPECT_EQ(holding, written->identity()) << "the table written is in the folder, and it is the file told of";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavesWhileALinkIsSwappedIn, ::testing::ValuesIn(swapCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A file opened through a link the user made is saved through it: the link stays, the file it
// leads to takes the new table, one line changed.
TEST(SavingThroughALink, writesTheFileTheUsersLinkLeadsTo)
{
    TempFolder home;
    TempFolder shared;
    const std::filesystem::path table = shared.path() / "table.md";
    const std::filesystem::path link = home.path() / "table.md";
    std::ofstream(table) << "| a | b |\n| - | - |\n| 1 | 2 |\n| 3 | 4 |\n";
    std::filesystem::create_symlink(table, link);
    const ino_t inode = linkStatus(table).st_ino;
    TempFolder records;
    FileWriteOptions options{
        .nonRegular = NonRegularFiles::refuse, .readFile = FileStatus::at(link), .recordsFolder = records.path()};
    const FileStatus written = writeFileReplacing(
        link, [](const ByteSink& sink) { sink("| a | b |\n| - | - |\n| 1 | 2 |\n| 3 | 5 |\n"); }, options);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), table);
    EXPECT_EQ(contents(table), "| a | b |\n| - | - |\n| 1 | 2 |\n| 3 | 5 |\n");
    EXPECT_NE(linkStatus(table).st_ino, inode) << "replaced by a new file";
    EXPECT_EQ(written.identity(), FileStatus::at(table)->identity()) << "the file written is the one the link leads to";
}

// Another user's link is not followed on the way to the file, and not written through at its end.
TEST(SavingThroughALink, followsNoLinkAnotherUserMade)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a link that another user owns";
    TempFolder home;
    TempFolder shared;
    const PrivateFile secret(home.path() / "private.md");
    std::filesystem::create_directory(home.path() / "folder");
    std::ofstream(home.path() / "folder" / "table.md") << "| a |\n| - |\n| 1 |\n";
    const std::filesystem::path folderLink = shared.path() / "folder";
    const std::filesystem::path fileLink = shared.path() / "table.md";
    std::filesystem::create_directory_symlink(home.path() / "folder", folderLink);
    std::filesystem::create_symlink(secret.path(), fileLink);
    ASSERT_EQ(::lchown(folderLink.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::lchown(fileLink.c_str(), nobody, nobody), 0);
    TempFolder records;
    const auto save = [&records](const std::filesystem::path& path, const std::optional<FileStatus>& readFile) {
        writeFileReplacing(path, [](const ByteSink& sink) { sink("| a |\n| - |\n| 2 |\n"); },
                           {.nonRegular = NonRegularFiles::refuse, .readFile = readFile, .recordsFolder = records.path()});
    };

    std::string message;
    EXPECT_EQ(problemOf([&] { save(folderLink / "table.md", std::nullopt); }, message), WriteProblem::othersLink);
    EXPECT_NE(message.find(folderLink.string()), std::string::npos) << message;
    EXPECT_EQ(contents(home.path() / "folder" / "table.md"), "| a |\n| - |\n| 1 |\n");

    // Even where the file read was taken to be the one it leads to: the link gets a file of its own.
    save(fileLink, secret.status());
    EXPECT_TRUE(secret.untouched());
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(fileLink)));
    EXPECT_EQ(contents(fileLink), "| a |\n| - |\n| 2 |\n");
}

struct RestoreSwapCase {
    const char* name;
    // The other user's link to their own file: a second name of it, or a symbolic link of theirs.
    bool hardLink;
};

class RestoresWhileALinkIsSwappedIn : public ::testing::TestWithParam<RestoreSwapCase> {};

// A save in place of the user's private file stopped before its first byte; Restore Copy while
// another user swaps the file's name with a link to their own file, which anyone may write: no
// restore writes their file or a file of its own under the name. Each either puts the copy back
// into the user's file and forgets the save, or fails and keeps the copy and its record.
TEST_P(RestoresWhileALinkIsSwappedIn, neverWriteWhereTheLinkLeads)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a file and a link that another user owns";
    constexpr int restores = 40;
    const std::string old = "private,table\n" + std::string(64 << 10, 'o') + "\n";
    const std::string theirs = "their,table\n";
    TempFolder shared;
    TempFolder records;
    const std::filesystem::path table = shared.path() / "table.csv";
    const std::filesystem::path linked = shared.path() / "linked.csv";
    const std::filesystem::path their = shared.path() / "their.csv";
    const std::filesystem::path decoy = shared.path() / ".decoy";
    std::ofstream(their) << theirs;
    ASSERT_EQ(::chown(their.c_str(), nobody, nobody), 0);
    ::chmod(their.c_str(), 0666);
    if (GetParam().hardLink) {
        std::filesystem::create_hard_link(their, decoy);
    } else {
        std::filesystem::create_symlink(their, decoy);
        ASSERT_EQ(::lchown(decoy.c_str(), nobody, nobody), 0);
    }

    const ino_t decoyInode = linkStatus(decoy).st_ino;

    int restored = 0, refused = 0;
    for (int round = 0; round < restores; ++round) {
        std::filesystem::remove(table);
        std::filesystem::remove(linked);
        std::ofstream(table) << old;
        ::chmod(table.c_str(), 0600);
        std::filesystem::create_hard_link(table, linked);
        ASSERT_TRUE(writeStoppedAt(WriterStep::overwriting, table, "new,table\n" + std::string(32 << 10, 'n') + "\n",
                                   {.nonRegular = NonRegularFiles::refuse, .recordsFolder = records.path()}));
        const std::string halfWritten = contents(linked);
        ASSERT_NE(halfWritten, old);
        const std::vector<InPlaceSave> saves = unfinishedSaves(records.path());
        ASSERT_EQ(saves.size(), 1u);
        std::string message;
        std::optional<WriteProblem> problem;
        {
            NameSwapper swapper(table, decoy);
            problem = problemOf([&] { restoreOldContents(saves[0]); }, message);
        }
        // The names as they were: the file under its own name, the link beside it.
        if (linkStatus(table).st_ino != linkStatus(linked).st_ino)
            ASSERT_EQ(::renameat2(AT_FDCWD, table.c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE), 0);
        ASSERT_EQ(contents(their), theirs) << "round " << round << ": their file was written";
        ASSERT_EQ(linkStatus(decoy).st_ino, decoyInode) << "round " << round << ": a file of the restore's own took a name";
        ASSERT_EQ(linkStatus(table).st_ino, linkStatus(linked).st_ino);
        if (problem) {
            ++refused;
            // Written back, but found under another name's link as it ended: not called restored.
            EXPECT_EQ(contents(linked), problem == WriteProblem::changedWhileOverwriting ? old : halfWritten);
            EXPECT_EQ(contents(saves[0].backup), old) << "the copy is kept: " << message;
            EXPECT_EQ(unfinishedSaves(records.path()).size(), 1u);
        } else {
            ++restored;
            EXPECT_EQ(contents(linked), old) << "round " << round << ": reported restored, but the file was not";
        }
        for (const InPlaceSave& save : unfinishedSaves(records.path()))
            forgetSave(save);
    }
    std::cout << "[ swaps    ] " << GetParam().name << ": " << restores << " restores: " << restored << " restored, "
              << refused << " refused\n";
}

const RestoreSwapCase restoreSwapCases[] = {{"their second name", true}, {"their symbolic link", false}};

INSTANTIATE_TEST_SUITE_P(Cases, RestoresWhileALinkIsSwappedIn, ::testing::ValuesIn(restoreSwapCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
