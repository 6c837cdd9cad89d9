#include "DocumentFilesTestSupport.h"

#include "documentfiles/DocumentController.h"
#include "NameSwapper.h"

#include <iostream>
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

// Another user swapping the shared file's name and a link to the user's private file back and
// forth as fast as the system lets them, while the user opens the shared file, edits and saves it:
// no window ever shows the private file, and no save writes it. Opens go on until both a window and
// a refusal were seen.
TEST_F(OpeningThroughLinks, ANameSwappedWithALinkNeverLeadsAWindowToTheLinksFile)
{
    constexpr int opens = 40, mostOpens = 400;
    const fs::path link = othersLink(".link", secret);
    int open = 0, shown = 0, refused = 0, secretShown = 0;
    NameSwapper swapper(table, link, LinkInPlay{secret, nobody});
    while (open < opens || (open < mostOpens && (shown == 0 || refused == 0))) {
        ++open;
        TableDocument* document = documents().openDocument(table, "public.csv");
        if (!document) {
            ++refused;
        } else {
            if (cellText(*document, 1, 1) == "secret") {
                ++secretShown;
            } else {
                ++shown;
                changeCell(*document, 2, 1, std::to_string(open));
                savedAtOnce(*document);
            }
            // A save refused because the name changed under it leaves edits: they are not kept.
            asks.answers = {1}; // "Don't Save"
            document->close();
            asks.answers.clear();
            settle();
        }
        swapper.tried();
    }
    const long swaps = swapper.stopNow();
    std::cout << "[ swaps    ] " << open << " opens against " << swaps << " swaps: " << shown
              << " showed the shared file, " << refused << " refused the link, " << secretShown
              << " showed the private file\n";
    EXPECT_EQ(secretShown, 0);
    EXPECT_EQ(fileBytes(secret), secretTable);
    EXPECT_GT(shown, 0);
    EXPECT_GT(refused, 0) << "no open met the link";
}

} // namespace
