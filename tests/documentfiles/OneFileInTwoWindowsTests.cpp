#include "DocumentFilesTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const std::string markdownTypeName = "net.daringfireball.markdown";

// Two windows, one.md and sales.md; sales.md is then saved as one.md (the file dialog's question
// whether to replace it answered Yes), so that both windows have the one file open. Each knows
// the version it read or wrote itself: a save in one window is a change on disk to the other,
// which reloads it when unedited and asks when edited, and never writes over it unasked.
class OneFileInTwoWindows : public DocumentFilesTest {
protected:
    void SetUp() override
    {
        one = file("one.md", "| a |\n|---|\n| one |\n");
        first = documents().openDocument(one, "");
        second = documents().openDocument(file("sales.md", "| a |\n|---|\n| sales |\n"), "");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }

    void saveSecondAsOne() { ASSERT_TRUE(savedAsAtOnce(*second, ChosenFile{one, markdownTypeName})); }

    fs::path one;
    TableDocument* first = nullptr;
    TableDocument* second = nullptr;
};

TEST_F(OneFileInTwoWindows, ASaveAsOverTheOtherWindowsFileReloadsItThere)
{
    saveSecondAsOne();
    EXPECT_EQ(cellText(*first, 1, 1), "sales");
    ASSERT_EQ(notifications.delivered.size(), 1u);
    EXPECT_EQ(notifications.delivered[0].informativeText, "New contents in one.md.");
    // Its edits now go over what it shows, the table just saved.
    changeCell(*first, 1, 1, "mine");
    settle();
    EXPECT_TRUE(autosavedAtOnce(*first));
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_NE(fileBytes(one).find("mine"), std::string::npos);
}

TEST_F(OneFileInTwoWindows, ASaveAsOverTheFileOfAnEditedWindowAsksThereAndItsAutosaveDoesNotWriteOverIt)
{
    changeCell(*first, 1, 1, "mine");
    settle();
    saveSecondAsOne();
    const std::string saved = fileBytes(one);
    // Closed without a choice: neither ignored nor reloaded.
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"Reload changed file?"});
    EXPECT_EQ(cellText(*first, 1, 1), "mine");
    EXPECT_FALSE(autosavedAtOnce(*first));
    EXPECT_EQ(asks.titles(), (std::vector<std::string>{"Reload changed file?", "Reload changed file?"}));
    EXPECT_EQ(fileBytes(one), saved);
}

// The other way round: once both have the file, an edit saved in either one is a change to the
// other, though the watcher hears nothing of a save of the program's own.
TEST_F(OneFileInTwoWindows, AnEditSavedInEitherWindowIsAChangeToTheOther)
{
    saveSecondAsOne();
    changeCell(*second, 1, 1, "newer");
    settle();
    ASSERT_TRUE(autosavedAtOnce(*second));
    EXPECT_EQ(cellText(*first, 1, 1), "newer");

    changeCell(*first, 1, 1, "mine");
    settle();
    changeCell(*second, 1, 1, "latest");
    settle();
    ASSERT_TRUE(autosavedAtOnce(*second));
    const std::string saved = fileBytes(one);
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"Reload changed file?"});
    EXPECT_EQ(cellText(*first, 1, 1), "mine");
    EXPECT_FALSE(autosavedAtOnce(*first));
    EXPECT_EQ(fileBytes(one), saved);
    // Ignoring writes, and the second window then reloads the first one's table.
    asks.answers = {0};
    EXPECT_TRUE(autosavedAtOnce(*first));
    EXPECT_NE(fileBytes(one).find("mine"), std::string::npos);
    EXPECT_EQ(cellText(*second, 1, 1), "mine");
}

TEST_F(OneFileInTwoWindows, AChangeMadeElsewhereReachesEveryWindowOfTheFile)
{
    saveSecondAsOne();
    writeBytes(folder() / "one.md.new", "| a |\n|---|\n| theirs |\n");
    fs::rename(folder() / "one.md.new", one);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return cellText(*first, 1, 1) == "theirs" && cellText(*second, 1, 1) == "theirs"; }, 10'000));
    EXPECT_TRUE(asks.alerts.empty());
}

// Closing one of the windows leaves what the other knows of the file as it was.
TEST_F(OneFileInTwoWindows, ClosingOneWindowLeavesTheOtherAskingBeforeItWritesOverAChange)
{
    saveSecondAsOne();
    ASSERT_TRUE(second->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documents().size() == 1; }, 10'000));
    changeCell(*first, 1, 1, "mine");
    settle();
    writeBytes(one, "| a |\n|---|\n| theirs |\n");
    EXPECT_FALSE(autosavedAtOnce(*first));
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"Reload changed file?"});
    EXPECT_EQ(fileBytes(one), "| a |\n|---|\n| theirs |\n");
}

} // namespace
