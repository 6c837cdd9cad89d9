#include "DocumentFilesTestSupport.h"
#include "HeldReads.h"
#include "TestCaseNames.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// A version of the file on disk that the window never showed - its reload failed or was given
// up, the reload question was closed without a choice, it came while the file was first read -
// is never written over without asking.
namespace {

const std::string brokenJSON = "[{\"a\": ";

// What the user answers when the edited document's autosave asks about the version it never
// showed, and what follows.
struct AfterFailedReload {
    const char* name;
    std::optional<std::size_t> answer;
    // The edit is written over the version on disk.
    bool writes;
    // The file is read again (and fails again).
    bool readsAgain;
};

const AfterFailedReload afterFailedReloads[] = {
    {"closed without a choice", std::nullopt, false, false},
    {"ignore file changes", 0, true, false},
    {"reload file", 1, false, true},
};

// Whether the document was edited before the file changed (it is asked first, and answers
// "Reload File") or only after its reload failed.
struct EditedWhen {
    const char* name;
    bool before;
};

class AFailedReload : public DocumentFilesTest,
                      public ::testing::WithParamInterface<std::tuple<EditedWhen, AfterFailedReload>> {
protected:
    void SetUp() override
    {
        path = file("t.json", "[{\"a\": \"1\"}]\n");
        document = openedDocument(path, "public.json");
        giveWindow(*document).showWindow();
    }
    // Failures shown: as a document alert or in the error alert.
    std::size_t failuresShown() const
    {
        std::size_t shown = alerts.alerts.size();
        for (const std::string& title : asks.titles())
            if (title != "Reload changed file?")
                ++shown;
        return shown;
    }

    fs::path path;
    std::unique_ptr<TableDocument> document;
};

TEST_P(AFailedReload, LeavesTheVersionOnDiskChangedForTheDocument)
{
    const auto& [edited, after] = GetParam();
    if (edited.before) {
        changeCell(*document, 1, 1, "mine");
        settle();
        asks.answers = {1}; // "Reload File"
    }
    // Another program leaves the file half written.
    writeBytes(path, brokenJSON);
    document->checkFileOnDisk();
    ASSERT_EQ(failuresShown(), 1u);
    // The same version is not told of again.
    document->checkFileOnDisk();
    EXPECT_EQ(failuresShown(), 1u);
    if (!edited.before) {
        changeCell(*document, 1, 1, "mine");
        settle();
    }
    const std::size_t questions = asks.alerts.size();
    asks.answers = {after.answer};
    EXPECT_EQ(autosavedAtOnce(*document), after.writes);
    ASSERT_GT(asks.alerts.size(), questions);
    EXPECT_EQ(asks.alerts[questions].messageText, "Reload changed file?");
    EXPECT_EQ(cellText(*document, 1, 1), "mine");
    if (after.writes)
        EXPECT_NE(fileBytes(path).find("mine"), std::string::npos);
    else
        EXPECT_EQ(fileBytes(path), brokenJSON);
    EXPECT_EQ(failuresShown(), after.readsAgain ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AFailedReload,
    ::testing::Combine(::testing::Values(EditedWhen{"edited after", false}, EditedWhen{"edited before", true}),
                       ::testing::ValuesIn(afterFailedReloads)),
    [](const auto& info) {
        return testCaseName(std::string(std::get<0>(info.param).name) + " " + std::get<1>(info.param).name);
    });

// Comma-separated text, its first cell given.
std::string rowsFrom(const std::string& first)
{
    return "a,b\n" + first + ",x\n1,y\n";
}

// How a reload on a worker is given up: the dialog's Cancel, or a close of the window.
enum class GivenUpBy { cancel, close };

class AReloadGivenUp : public DocumentFilesTest, public ::testing::WithParamInterface<GivenUpBy> {};

TEST_P(AReloadGivenUp, LeavesTheVersionOnDiskChangedForTheDocument)
{
    backgroundReadBytes = 0;
    const fs::path path = file("t.csv", rowsFrom("0"));
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(readsEnded());
    changeCell(*document, 1, 1, "mine");
    settle();
    const std::string theirs = rowsFrom("theirs");
    writeBytes(path, theirs);
    // The reload waits at its start until let go, given up or not: it cannot end before it is.
    HeldReads held(HeldReads::GivenUp::heldUntilLetGo);
    asks.answers = {1}; // "Reload File"
    document->checkFileOnDisk();
    ASSERT_TRUE(document->isReading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.reached(); }, 60'000));
    // From here on answered later, as the real question is.
    asks.answerLater = true;
    if (GetParam() == GivenUpBy::cancel) {
        auto* dialog = document->windowForSheet()->findChild<QProgressDialog*>();
        auto* cancel = dialog ? dialog->findChild<QPushButton*>() : nullptr;
        ASSERT_NE(cancel, nullptr);
        cancel->click();
        EXPECT_TRUE(held.givenUp());
        held.letGo();
        ASSERT_TRUE(readsEnded());
        ASSERT_EQ(cellText(*document, 1, 1), "mine") << "the reload was read to its end";
        EXPECT_FALSE(autosavedAtOnce(*document));
    } else {
        // The close waits for the read to be given up, then asks.
        EXPECT_FALSE(document->close());
        EXPECT_TRUE(held.givenUp());
        held.letGo();
        ASSERT_TRUE(readsEnded());
        ASSERT_EQ(documents().documents().size(), 1u) << "closed, its edits written over the file";
        ASSERT_EQ(cellText(*document, 1, 1), "mine") << "the reload was read to its end";
        EXPECT_TRUE(document->isClosePending());
    }
    ASSERT_EQ(asks.unanswered.size(), 1u);
    EXPECT_EQ(asks.titles(), (std::vector<std::string>{"Reload changed file?", "Reload changed file?"}));
    // Closed without a choice: nothing is written, and a close stops.
    asks.answer(std::nullopt);
    settle();
    EXPECT_FALSE(document->isClosePending());
    EXPECT_EQ(documents().documents().size(), 1u);
    EXPECT_EQ(cellText(*document, 1, 1), "mine");
    EXPECT_EQ(fileBytes(path), theirs);
}

INSTANTIATE_TEST_SUITE_P(Cases, AReloadGivenUp, ::testing::Values(GivenUpBy::cancel, GivenUpBy::close),
                         [](const auto& info) { return info.param == GivenUpBy::cancel ? "Cancel" : "Close"; });

// The reload question closed without a choice (Escape) while closing every window, as a quit
// does: nothing is written, and the quit stops as its Cancel would stop it.
TEST_F(DocumentFilesTest, TheReloadQuestionClosedWithoutAChoiceStopsAQuit)
{
    const fs::path path = file("t.csv", "a\n1\n");
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    changeCell(*document, 1, 1, "mine");
    settle();
    writeBytes(path, "a\ntheirs\n");
    // Answered later, as the real question is.
    asks.answerLater = true;
    std::optional<bool> allClosed;
    documents().closeAllDocuments([&](bool closed) { allClosed = closed; });
    ASSERT_EQ(asks.unanswered.size(), 1u);
    asks.answer(std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return allClosed.has_value(); }, 10'000));
    EXPECT_FALSE(*allClosed);
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"Reload changed file?"});
    EXPECT_EQ(documents().documents().size(), 1u);
    EXPECT_EQ(cellText(*document, 1, 1), "mine");
    EXPECT_EQ(fileBytes(path), "a\ntheirs\n");
}

// Escape on the real question closes it without a choice, where it used to ignore the change.
TEST_F(DocumentFilesTest, EscapeClosesTheReloadQuestionWithoutAChoice)
{
    DialogsAskUser dialogs;
    std::optional<std::optional<std::size_t>> answer;
    dialogs.ask(reloadAlert(), nullptr, [&](std::optional<std::size_t> button) { answer = button; });
    auto* box = shownDialog<QMessageBox>();
    ASSERT_NE(box, nullptr);
    QApplication::setActiveWindow(box);
    QTest::keyClick(box, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10'000));
    EXPECT_EQ(*answer, std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownDialog<QMessageBox>(), nullptr);
}

// Another program replaces the file while it is first opened, before anything watches it:
// once the read has ended the change is seen, and the unedited window reloads.
TEST_F(DocumentFilesTest, AFileReplacedWhileItIsFirstReadIsReloadedOnceRead)
{
    backgroundReadBytes = 0;
    const fs::path path = file("t.csv", rowsFrom("0"));
    std::optional<HeldReads> held(std::in_place);
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    // Replaced while the worker holds the file it opened, which it then reads to the end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held->reached(); }, 60'000));
    writeBytes(folder() / "t.csv.new", rowsFrom("new"));
    fs::rename(folder() / "t.csv.new", path);
    held.reset();
    ASSERT_TRUE(readsEnded());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !document->isReading() && cellText(*document, 1, 1) == "new"; }, 60'000));
    EXPECT_EQ(notifications.delivered.size(), 1u);
    EXPECT_TRUE(asks.alerts.empty());
}

} // namespace
