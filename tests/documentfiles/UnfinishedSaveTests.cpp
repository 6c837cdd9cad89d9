#include "DocumentFilesTestSupport.h"

#include "documentfiles/DocumentController.h"
#include "documents/FileWriting.h"
#include "documents/InPlaceSaves.h"

#include <cstdlib>
#include <cstring>
#include <sys/mount.h>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

const std::string oldTable = "item,qty\n" + std::string(3 << 20, 'o') + ",1\n";
const std::string newTable = "item,qty\n" + std::string(3 << 20, 'n') + ",2\n";

// Saves in place keep their records in a state folder of the test's own.
class UnfinishedSaves : public DocumentFilesTest {
protected:
    void SetUp() override
    {
        if (const char* state = std::getenv("XDG_STATE_HOME"))
            stateBefore_ = state;
        ::setenv("XDG_STATE_HOME", (folder() / "state").c_str(), 1);
        path = file("shared.csv", oldTable);
        fs::create_hard_link(path, folder() / "linked.csv");
    }
    void TearDown() override
    {
        if (stateBefore_)
            ::setenv("XDG_STATE_HOME", stateBefore_->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }

    // A save in place of the new table that stops at the step, as when the program is killed there.
    void saveStoppedAt(WriterStep stop)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            setWriterStepHook([stop](WriterStep step) {
                if (step == stop)
                    ::_exit(0);
            });
            writeFileReplacing(path, [](const ExportsDocument::ByteSink& sink) { sink(newTable); });
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    fs::path path;

private:
    std::optional<std::string> stateBefore_;
};

const std::string unfinishedTitle = "The file \u201Cshared.csv\u201D was not saved completely.";

TEST_F(UnfinishedSaves, OpeningAFileLeftHalfWrittenOffersTheCopyFromBeforeTheSave)
{
    saveStoppedAt(WriterStep::overwriting);
    ASSERT_NE(fileBytes(path), oldTable);
    asks.answers = {0}; // "Restore Copy"
    TableDocument* document = documents().openDocument(path, "public.csv");
    EXPECT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    EXPECT_EQ(asks.alerts[0].buttons, (std::vector<std::string>{"Restore Copy", "Keep File As It Is"}));
    EXPECT_EQ(fileBytes(path), oldTable);
    EXPECT_EQ(fileBytes(folder() / "linked.csv"), oldTable) << "restored into the same file";
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->store().state()->selectedTable()->table().cellData(Index(2), Index(1)), CellData::text("1"));
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
}

TEST_F(UnfinishedSaves, KeepingTheFileAsItIsForgetsTheSave)
{
    saveStoppedAt(WriterStep::overwriting);
    const std::string halfWritten = fileBytes(path);
    asks.answers = {1}; // "Keep File As It Is"
    EXPECT_NE(documents().openDocument(path, "public.csv"), nullptr);
    EXPECT_EQ(fileBytes(path), halfWritten);
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
    EXPECT_TRUE(folderEntries(saveRecordsFolder()).empty());
}

TEST_F(UnfinishedSaves, AFileThatHoldsAllOfItsNewContentsOpensWithoutAQuestion)
{
    saveStoppedAt(WriterStep::overwritten);
    EXPECT_NE(documents().openDocument(path, "public.csv"), nullptr);
    EXPECT_TRUE(asks.titles().empty());
    EXPECT_EQ(fileBytes(path), newTable);
    EXPECT_TRUE(folderEntries(saveRecordsFolder()).empty());
}

TEST_F(UnfinishedSaves, TheStartOpensEachFileLeftHalfWrittenWithItsQuestion)
{
    saveStoppedAt(WriterStep::recorded);
    asks.answers = {0};
    documents().reopenUnfinishedSaves();
    EXPECT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    EXPECT_EQ(fileBytes(path), oldTable);
    EXPECT_NE(documents().documentForFile(path), nullptr);
}

// A failed save in place that put the file back is shown once; the file put back is no change
// on disk to ask about.
TEST_F(UnfinishedSaves, AFailedSaveInPlaceThatPutTheFileBackAsksNothingMore)
{
    const fs::path small = folder() / "small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const fs::path notes = small / "notes.csv";
    writeBytes(notes, "a\n1\n");
    fs::create_hard_link(notes, small / "linked.csv");
    {
        auto document = openedDocument(notes, "public.csv");
        changeCell(*document, 1, 1, std::string(150 << 10, 'x'));
        settle();
        EXPECT_FALSE(savedAtOnce(*document));
        EXPECT_EQ(fileBytes(notes), "a\n1\n");
        document->checkFileOnDisk();
        EXPECT_EQ(asks.titles(), std::vector<std::string>{"The document \u201Cnotes.csv\u201D couldn\u2019t be saved."});
    }
    ::umount2(small.c_str(), MNT_DETACH);
}

} // namespace
