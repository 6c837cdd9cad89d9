#include "DocumentFilesTestSupport.h"

#include "documentfiles/DocumentController.h"
#include "files/OpenedFile.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr uid_t nobody = 65534;

const std::string secretTable = "item,qty\nsecret,1\n";
const std::string sharedTable = "item,qty\nshared,2\n";

// The user's private file, and a folder that another user owns and writes, holding their file.
class OpeningThroughLinks : public DocumentFilesTest {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only the superuser can make a link that another user owns";
        fs::create_directories(home);
        secret = file("home/private.csv", secretTable);
        ::chmod(secret.c_str(), 0600);
        fs::create_directories(shared);
        table = shared / "data.csv";
        writeBytes(table, sharedTable);
        ASSERT_EQ(::chown(shared.c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(table.c_str(), nobody, nobody), 0);
    }

    // A link in the shared folder, made by the other user.
    fs::path othersLink(const std::string& name, const fs::path& target) const
    {
        const fs::path link = shared / name;
        fs::create_symlink(target, link);
        EXPECT_EQ(::lchown(link.c_str(), nobody, nobody), 0);
        return link;
    }

    const fs::path home = folder() / "home";
    const fs::path shared = folder() / "shared";
    fs::path secret;
    fs::path table;
};

// The other user's link at the end of the path, or on the way to it, is not followed: the open
// fails and says why, and no window shows the private file or saves into it.
TEST_F(OpeningThroughLinks, ALinkAnotherUserMadeOpensNothing)
{
    fs::create_directory(home / "folder");
    writeBytes(home / "folder" / "data.csv", secretTable);
    for (const fs::path& path : {othersLink("notes.csv", secret), othersLink("folder", home / "folder") / "data.csv"}) {
        SCOPED_TRACE(path.string());
        asks.alerts.clear();
        EXPECT_EQ(documents().openDocument(path, "public.csv"), nullptr);
        EXPECT_TRUE(documents().documents().empty());
        ASSERT_EQ(asks.alerts.size(), 1u);
        EXPECT_NE(asks.alerts[0].informativeText.find("a link that another user made"), std::string::npos)
            << asks.alerts[0].informativeText;
    }
    EXPECT_EQ(fileBytes(secret), secretTable);
}

// A link the user made is followed, as before: the file it leads to is shown and saved.
TEST_F(OpeningThroughLinks, ALinkTheUserMadeIsFollowed)
{
    const fs::path link = home / "data.csv";
    fs::create_symlink(table, link);
    TableDocument* document = documents().openDocument(link, "public.csv");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(cellText(*document, 1, 1), "shared");
    changeCell(*document, 2, 1, "3");
    EXPECT_TRUE(savedAtOnce(*document));
    EXPECT_EQ(fileBytes(table), "item,qty\nshared,3\n");
    EXPECT_TRUE(fs::is_symlink(link));
}

// Where, in an open of the shared file, the other user exchanges its name with their link to the
// user's private file. The open waits at that step of its lookup while they do: it meets the link
// there on every run, however the machine schedules the two.
struct SwapMeeting {
    const char* name;
    // The step, and which time it is reached (from 1), at which the link is put under the name.
    OpeningStep swappedAt;
    int swappedAtTime;
    // Where the names are put back during the open; none: they stay swapped until it has ended.
    std::optional<std::pair<OpeningStep, int>> putBackAt;
    // The open shows the shared file; otherwise it refuses the link.
    bool shown;
};

const SwapMeeting swapMeetings[] = {
    {"link put in before the read looks the name up", OpeningStep::lookingUp, 1, std::nullopt, false},
    {"link put in after the file was found, before it is opened", OpeningStep::fileFound, 1, std::nullopt, false},
    {"link put in after the file was found and taken out before the name is looked up again", OpeningStep::fileFound, 1,
     std::pair(OpeningStep::lookingUp, 2), true},
};

// The other user's swaps, made from within the opens of one path at the steps of a meeting.
class SwapsAtOpeningSteps {
public:
    SwapsAtOpeningSteps(const fs::path& name, const fs::path& link, const SwapMeeting& meeting)
        : name_(name), link_(link)
    {
        // The open looks up the path with the user's own links on the way resolved.
        setOpeningStepHook([this, meeting, opened = fs::canonical(name)](OpeningStep step, const fs::path& path) {
            if (path != opened)
                return;
            const int time = ++times_[std::size_t(step)];
            if (step == meeting.swappedAt && time == meeting.swappedAtTime)
                swap();
            else if (meeting.putBackAt && step == meeting.putBackAt->first && time == meeting.putBackAt->second)
                swap();
        });
    }
    ~SwapsAtOpeningSteps() { setOpeningStepHook({}); }
    SwapsAtOpeningSteps(const SwapsAtOpeningSteps&) = delete;
    SwapsAtOpeningSteps& operator=(const SwapsAtOpeningSteps&) = delete;

    int swaps() const { return swaps_; }
    // The names as they were before the first swap.
    void putTheNamesBack()
    {
        if (swaps_ % 2 != 0)
            swap();
    }

private:
    void swap()
    {
        ASSERT_EQ(::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE), 0)
            << std::strerror(errno);
        ++swaps_;
    }

    const fs::path name_;
    const fs::path link_;
    std::array<int, 2> times_{};
    int swaps_ = 0;
};

// Another user exchanging the shared file's name with a link to the user's private file while the
// user opens the shared file: at the start of the read's lookup, and between the lookup's look at
// the file and its open, where a lookup that opened the name again would follow the link. No
// window ever shows the private file: the open refuses the link, or shows the shared file where
// the names are back when it looks again; the window shown saves into the shared file.
TEST_F(OpeningThroughLinks, ANameSwappedWithALinkNeverLeadsAWindowToTheLinksFile)
{
    const fs::path link = othersLink(".link", secret);
    for (const SwapMeeting& meeting : swapMeetings) {
        SCOPED_TRACE(meeting.name);
        asks.alerts.clear();
        TableDocument* document = nullptr;
        {
            SwapsAtOpeningSteps swaps(table, link, meeting);
            document = documents().openDocument(table, "public.csv");
            EXPECT_EQ(swaps.swaps(), meeting.putBackAt ? 2 : 1)
                << "the open did not reach the steps where the names change";
            swaps.putTheNamesBack();
        }
        if (document) {
            const std::string cell = cellText(*document, 1, 1);
            EXPECT_TRUE(meeting.shown) << "a window showed " << cell;
            EXPECT_EQ(cell, "shared");
            if (cell == "shared") {
                changeCell(*document, 2, 1, "3");
                EXPECT_TRUE(savedAtOnce(*document));
                EXPECT_EQ(fileBytes(table), "item,qty\nshared,3\n");
            }
            asks.answers = {1}; // "Don't Save", where the save failed
            document->close();
            asks.answers.clear();
            settle();
        } else {
            EXPECT_FALSE(meeting.shown) << "the open refused the shared file";
            ASSERT_EQ(asks.alerts.size(), 1u);
            EXPECT_NE(asks.alerts[0].informativeText.find("a link that another user made"), std::string::npos)
                << asks.alerts[0].informativeText;
        }
        EXPECT_TRUE(documents().documents().empty());
        EXPECT_TRUE(fs::is_symlink(link));
    }
    EXPECT_EQ(fileBytes(secret), secretTable);
}

} // namespace
