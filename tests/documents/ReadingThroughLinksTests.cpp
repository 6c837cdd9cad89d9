#include "DocumentsTestSupport.h"

#include "TestCaseNames.h"
#include "documents/DocumentImporter.h"
#include "files/FileReadError.h"
#include "files/OpenedFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr uid_t nobody = 65534;

struct stat statusOf(const fs::path& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status;
}

// The file was read from the file of this status, as the reader reports it.
bool readFrom(const ImportedDocument& imported, const struct stat& file)
{
    return imported.fileRead && imported.fileRead->device == std::uint64_t(file.st_dev)
        && imported.fileRead->inode == std::uint64_t(file.st_ino);
}

struct TypeCase {
    const char* name;
    DocumentType type;
    // The file's text, whose one cell is the marker.
    std::string (*text)(const std::string& marker);
};

const TypeCase typeCases[] = {
    {"csv", DocumentType::csv, [](const std::string& marker) { return "a\n" + marker + "\n"; }},
    {"markdown", DocumentType::markdown, [](const std::string& marker) { return "| a |\n| - |\n| " + marker + " |\n"; }},
    {"json", DocumentType::json, [](const std::string& marker) { return "[{\"a\": \"" + marker + "\"}]"; }},
};

// The one cell's text of a document read.
std::string cellOf(const ImportedDocument& imported)
{
    const auto table = imported.document.selectedTable();
    return table ? table->table().cellData(Index(1), Index(1)).displayText() : std::string();
}

// The user's private file, the shared folder another user may write, and the shared file in it.
class LinkedFiles : public ::testing::TestWithParam<TypeCase> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only the superuser can make a link that another user owns";
        secret = home.path() / "private";
        std::ofstream(secret) << GetParam().text("secret");
        ::chmod(secret.c_str(), 0600);
        table = shared.path() / "data";
        std::ofstream(table) << GetParam().text("shared");
        ASSERT_EQ(::chown(shared.path().c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(table.c_str(), nobody, nobody), 0);
    }

    ImportedDocument read(const fs::path& path) const { return DocumentImporter().importDocument(path, GetParam().type); }

    // A link in the shared folder, made by the other user.
    fs::path othersLink(const std::string& name, const fs::path& target) const
    {
        const fs::path link = shared.path() / name;
        fs::create_symlink(target, link);
        EXPECT_EQ(::lchown(link.c_str(), nobody, nobody), 0);
        return link;
    }

    TempFolder home;
    TempFolder shared;
    fs::path secret;
    fs::path table;
};

// A link that the user (or the system) made is followed: the file it leads to is the one read,
// and the one reported.
TEST_P(LinkedFiles, aLinkTheUserMadeIsFollowed)
{
    const fs::path link = home.path() / "link";
    fs::create_symlink(table, link);
    const ImportedDocument imported = read(link);
    EXPECT_EQ(cellOf(imported), "shared");
    EXPECT_TRUE(readFrom(imported, statusOf(table)));
}

// A link another user made, at the end of the path or on the way to it, is not followed: what the
// user would see is a file of their own, under a name that another user chose.
TEST_P(LinkedFiles, aLinkAnotherUserMadeIsNotFollowed)
{
    fs::create_directory(home.path() / "folder");
    std::ofstream(home.path() / "folder" / "data") << GetParam().text("secret");
    for (const fs::path& path : {othersLink("at-the-end", secret), othersLink("folder", home.path() / "folder") / "data"}) {
        try {
            const ImportedDocument imported = read(path);
            ADD_FAILURE() << path << " was read: " << cellOf(imported);
        } catch (const FileReadError& error) {
            EXPECT_NE(std::string(error.what()).find("a link that another user made"), std::string::npos) << error.what();
        }
    }
}

// The steps of a read at which the other user exchanges the names: those of the open's lookup of
// the path, and the start of the read of the file it opened.
enum class ReadStep { lookingUp, fileFound, readStarts };

// Where, in a read of the shared file, the other user exchanges its name with their link to the
// user's private file. The read waits at that step while they do: it meets the link there on every
// run, however the machine schedules the two.
struct SwapMeeting {
    const char* name;
    // The step, and which time it is reached (from 1), at which the link is put under the name.
    ReadStep swappedAt;
    int swappedAtTime;
    // Where the names are put back during the read; none: they stay swapped until it has ended.
    std::optional<std::pair<ReadStep, int>> putBackAt;
    // The read reads the shared file; otherwise it refuses the link.
    bool read;
};

const SwapMeeting swapMeetings[] = {
    {"link put in before the read looks the name up", ReadStep::lookingUp, 1, std::nullopt, false},
    {"link put in after the file was found, before it is opened", ReadStep::fileFound, 1, std::nullopt, false},
    {"link put in after the file was found and taken out before the name is looked up again", ReadStep::fileFound, 1,
     std::pair(ReadStep::lookingUp, 2), true},
    {"link put in once the file is opened, before its first byte is read", ReadStep::readStarts, 1, std::nullopt, true},
};

// The other user's swaps, made from within the reads of one path at the steps of a meeting.
class SwapsAtReadSteps {
public:
    SwapsAtReadSteps(const fs::path& name, const fs::path& link, const SwapMeeting& meeting)
        : name_(name), link_(link), meeting_(meeting)
    {
        setOpeningStepHook([this](OpeningStep step, const fs::path& path) {
            if (path == name_)
                reached(step == OpeningStep::lookingUp ? ReadStep::lookingUp : ReadStep::fileFound);
        });
        setReadStartHook([this](const fs::path& path, const std::stop_token&) {
            if (path == name_)
                reached(ReadStep::readStarts);
        });
    }
    ~SwapsAtReadSteps()
    {
        setOpeningStepHook({});
        setReadStartHook({});
    }
    SwapsAtReadSteps(const SwapsAtReadSteps&) = delete;
    SwapsAtReadSteps& operator=(const SwapsAtReadSteps&) = delete;

    int swaps() const { return swaps_; }
    // The names as they were before the first swap.
    void putTheNamesBack()
    {
        if (swaps_ % 2 != 0)
            swap();
    }

private:
    void reached(ReadStep step)
    {
        const int time = ++times_[std::size_t(step)];
        if (step == meeting_.swappedAt && time == meeting_.swappedAtTime)
            swap();
        else if (meeting_.putBackAt && step == meeting_.putBackAt->first && time == meeting_.putBackAt->second)
            swap();
    }

    void swap()
    {
        ASSERT_EQ(::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE), 0)
            << std::strerror(errno);
        ++swaps_;
    }

    const fs::path name_;
    const fs::path link_;
    const SwapMeeting meeting_;
    std::array<int, 3> times_{};
    int swaps_ = 0;
};

// Another user exchanging the shared file's name with a link to the user's private file while the
// user reads the shared file: before the read looks the name up, between the lookup's look at the
// file and its open, where a lookup that opened the name again would follow the link, and once the
// file is opened, where a reader that looked the name up again for the bytes would read the link's
// file. No read reads the private file: each refuses the link, or reads the shared file and says so.
TEST_P(LinkedFiles, aNameSwappedWithALinkWhileItIsReadNeverLeadsToTheLinksFile)
{
    const fs::path link = othersLink(".link", secret);
    const struct stat sharedFile = statusOf(table);
    for (const SwapMeeting& meeting : swapMeetings) {
        SCOPED_TRACE(meeting.name);
        std::optional<ImportedDocument> imported;
        std::string refusal;
        {
            SwapsAtReadSteps swaps(table, link, meeting);
            try {
                imported = read(table);
            } catch (const FileReadError& error) {
                refusal = error.what();
            }
            EXPECT_EQ(swaps.swaps(), meeting.putBackAt ? 2 : 1)
                << "the read did not reach the steps where the names change";
            swaps.putTheNamesBack();
        }
        if (imported) {
            EXPECT_TRUE(meeting.read) << "the read took " << cellOf(*imported);
            EXPECT_EQ(cellOf(*imported), "shared");
            EXPECT_TRUE(readFrom(*imported, sharedFile)) << "the file read is the one reported";
        } else {
            EXPECT_FALSE(meeting.read) << "the read refused the shared file: " << refusal;
            EXPECT_NE(refusal.find("a link that another user made"), std::string::npos) << refusal;
        }
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

INSTANTIATE_TEST_SUITE_P(Types, LinkedFiles, ::testing::ValuesIn(typeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A file named by the process's own descriptor (/proc/self/fd/N, /dev/fd/N) is read: the link
// names no path to look up, and the kernel leads to the file the descriptor holds, here one with
// no name at all.
TEST(ProcessLinks, aFileNamedByItsDescriptorIsRead)
{
    const int descriptor = ::memfd_create("table", MFD_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const std::string text = "a\nmarker\n";
    ASSERT_EQ(::write(descriptor, text.data(), text.size()), ssize_t(text.size()));
    for (const std::string folder : {"/proc/self/fd/", "/dev/fd/"}) {
        const ImportedDocument imported = DocumentImporter().importDocument(fs::path(folder + std::to_string(descriptor)), DocumentType::csv);
        EXPECT_EQ(cellOf(imported), "marker") << folder;
    }
    ::close(descriptor);
}

} // namespace
