#include "DocumentFilesTestSupport.h"
#include "FatMount.h"
#include "documentfiles/FileFailures.h"
#include "documents/FileError.h"
#include "files/writing/FileWriting.h"
#include "files/writing/WriteFailures.h"

#include <cstring>
#include <sys/mount.h>

namespace {

namespace fs = std::filesystem;

const std::string savedTitle(const std::string& name)
{
    return "The document \u201C" + name + "\u201D couldn\u2019t be saved.";
}

// A document of a file whose folder is then removed: every save of it fails the same way.
class SaveFailure : public DocumentFilesTest {
protected:
    std::unique_ptr<TableDocument> documentWithoutFolder()
    {
        fs::create_directory(folder() / "gone");
        const fs::path path = folder() / "gone" / "sales.csv";
        writeBytes(path, "item,qty\npens,3\n");
        auto document = openedDocument(path, "public.csv");
        fs::remove_all(folder() / "gone");
        changeCell(*document, 2, 1, "4");
        settle();
        return document;
    }
};

TEST_F(SaveFailure, AFailedSaveIsShownOnceAndNotAgainByTheAutosave)
{
    auto document = documentWithoutFolder();
    EXPECT_FALSE(savedAtOnce(*document));
    EXPECT_FALSE(autosavedAtOnce(*document));
    changeCell(*document, 2, 1, "5");
    settle();
    EXPECT_FALSE(autosavedAtOnce(*document));
    EXPECT_EQ(asks.titles(), std::vector<std::string>{savedTitle("sales.csv")});
    EXPECT_NE(asks.alerts[0].informativeText.find("no longer exists"), std::string::npos);
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
    // Asked again, the user hears it again.
    EXPECT_FALSE(savedAtOnce(*document));
    EXPECT_EQ(asks.alerts.size(), 2u);
}

TEST_F(SaveFailure, TheAutosaveWaitsWhileAQuestionOfTheDocumentIsUp)
{
    const fs::path path = file("stock.csv", "item,qty\npens,3\n");
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 2, 1, "4");
    settle();
    bool savedMeanwhile = true;
    asks.whileAsked = [&](const DocumentAlert&) {
        savedMeanwhile = autosavedAtOnce(*document);
        EXPECT_EQ(fileBytes(path), "item,qty\npens,3\n");
    };
    asks.answers = {1}; // "Continue Without Saving"
    document->openFileWithDefaultEditor();
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"File Has Unsaved Changes"});
    EXPECT_FALSE(savedMeanwhile);
    EXPECT_EQ(fileBytes(path), "item,qty\npens,3\n");
    // Once it is answered the held autosave comes again after the quiet spell.
    EXPECT_TRUE(document->autosaveScheduled());
    asks.whileAsked = nullptr;
    EXPECT_TRUE(autosavedAtOnce(*document));
    EXPECT_EQ(fileBytes(path), "item,qty\npens,4\n");
}

TEST_F(SaveFailure, AFailureDuringTheErrorAlertIsNotStackedOnIt)
{
    auto document = documentWithoutFolder();
    asks.whileAsked = [&](const DocumentAlert&) { EXPECT_FALSE(autosavedAtOnce(*document)); };
    EXPECT_FALSE(savedAtOnce(*document));
    EXPECT_EQ(asks.alerts.size(), 1u);
}

TEST_F(SaveFailure, AFullDiskSaysThereIsNotEnoughSpace)
{
    const fs::path small = folder() / "small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=128k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const fs::path path = small / "notes.csv";
    writeBytes(path, "a\n1\n");
    {
        auto document = openedDocument(path, "public.csv");
        changeCell(*document, 1, 1, std::string(256 << 10, 'x'));
        settle();
        EXPECT_FALSE(savedAtOnce(*document));
    }
    EXPECT_EQ(fileBytes(path), "a\n1\n");
    EXPECT_EQ(folderEntries(small), std::vector<std::string>{"notes.csv"});
    ::umount2(small.c_str(), MNT_DETACH);
    ASSERT_EQ(asks.titles(), std::vector<std::string>{savedTitle("notes.csv")});
    EXPECT_NE(asks.alerts[0].informativeText.find("not enough space"), std::string::npos);
    EXPECT_EQ(asks.alerts[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(SaveFailure, SavingKeepsEveryHardLinkOwnerAndGroup)
{
    const fs::path path = file("shared.csv", "item,qty\npens,3\n");
    fs::create_hard_link(path, folder() / "linked.csv");
    const bool asSuperuser = ::geteuid() == 0;
    if (asSuperuser)
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 2, 1, "4");
    settle();
    EXPECT_TRUE(savedAtOnce(*document));
    EXPECT_EQ(fileBytes(folder() / "linked.csv"), "item,qty\npens,4\n");
    struct stat status {};
    ::stat(path.c_str(), &status);
    EXPECT_EQ(status.st_nlink, 2u);
    if (asSuperuser) {
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
    EXPECT_EQ(folderEntries(folder()), (std::vector<std::string>{"linked.csv", "shared.csv"}));
}

// A FAT file system mounted through FUSE keeps no modes and refuses every change of one: a file
// on it saves again and again, and nothing is asked.
TEST_F(SaveFailure, AFileOnAFileSystemWithoutModesSavesAgainAndAgain)
{
    const FatMount fat(folder());
    if (!fat.mounted())
        GTEST_SKIP() << "no FAT file system can be mounted through FUSE here: " << fat.whyNot();
    const fs::path path = fat.path() / "sales.csv";
    writeBytes(path, "item,qty\npens,3\n");
    {
        auto document = openedDocument(path, "public.csv");
        for (const std::string qty : {"4", "5"}) {
            changeCell(*document, 2, 1, qty);
            settle();
            EXPECT_TRUE(savedAtOnce(*document));
            EXPECT_EQ(fileBytes(path), "item,qty\npens," + qty + "\n");
        }
    }
    EXPECT_TRUE(asks.alerts.empty()) << asks.alerts[0].informativeText;
    EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].title << " " << alerts.alerts[0].informativeText;
}

// Where such a file system would let others into the new file, the save says so in the
// document's own alert, not as an unexpected error.
TEST(SaveFailureAlert, SaysThatTheDiskWouldLetOthersIn)
{
    const auto failure = std::make_exception_ptr(FileError::writeFailure(std::make_exception_ptr(
        FileWriteError(WriteProblem::othersNotKeptOut, "The file /fat/sales.csv cannot be written"))));
    const std::optional<DocumentAlert> alert = fileFailureAlert(failure, FileOperation::saving, "/fat/sales.csv");
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->messageText, savedTitle("sales.csv"));
    EXPECT_NE(alert->informativeText.find("sets no permissions"), std::string::npos) << alert->informativeText;
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
}

} // namespace
