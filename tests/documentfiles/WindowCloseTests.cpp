#include "DocumentFilesTestSupport.h"
#include "HeldReads.h"
#include "HeldWrites.h"
#include "TestCaseNames.h"

#include "window/DocumentTabBar.h"
#include "window/TabBarController.h"
#include "window/TableWindowParts.h"

#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace {

// How the user asks a window to close: its Close key, typed into the window, or the window
// system's close request (the title bar's close button).
enum class CloseBy { closeKey, windowSystem };

void askToClose(QWidget& window, CloseBy by)
{
    if (by == CloseBy::closeKey)
        QTest::keySequence(window.windowHandle(), QKeySequence(QKeySequence::Close));
    else
        window.windowHandle()->close();
}

std::string rowsOfTwoColumns(int rows)
{
    std::string csv = "a,b\n";
    for (int row = 0; row < rows; ++row)
        csv += std::to_string(row) + "," + std::to_string(row * 2) + "\n";
    return csv;
}

class WindowClose : public DocumentFilesTest {
protected:
    // The document's window, shown and active, so that keys typed reach it.
    static QWidget& activeWindowOf(TableDocument& document)
    {
        QWidget* window = document.windowForSheet();
        EXPECT_NE(window, nullptr);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *window;
    }
    bool allClosed()
    {
        return QTest::qWaitFor([this] { return documents().documents().empty(); }, 60'000);
    }
};

// A close asked for during each activity of the document, by the Close key and by the window
// system: it closes at once, or waits for the activity (or gives it up) and then closes,
// asking only where edits would be lost, never twice.
struct ActivityCase {
    const char* name;
    TableDocument::Activity activity;
    bool closesAtOnce;
    // What the user does to end the activity the close waits for; nothing where it ends by itself.
    std::function<void(RecordingAsksUser& asks)> end;
    std::size_t questions;
};

class CloseDuringActivity : public WindowClose,
                            public ::testing::WithParamInterface<std::tuple<ActivityCase, CloseBy>> {
protected:
    // The write on the worker waits at its first step, the read at its start, until let go: however
    // quick the machine, it is still under way when the close is asked for and looked at. The
    // read waits on after the close has given it up, since the keys typed run the event loop,
    // where a read that ended would let the close through before the test has looked.
    void holdTheWrite() { heldWrite_.emplace(); }
    void letTheActivityEnd()
    {
        if (heldWrite_)
            heldWrite_->letGo();
        if (heldRead_)
            heldRead_->letGo();
    }
    bool readGivenUp() const { return heldRead_ && heldRead_->givenUp(); }

    // A document in the activity, its window active.
    TableDocument* documentDuring(TableDocument::Activity activity)
    {
        using enum TableDocument::Activity;
        if (activity == reading) {
            backgroundReadBytes = 0;
            heldRead_.emplace(HeldReads::GivenUp::heldUntilLetGo);
            TableDocument* document = documents().openDocument(file("read.csv", rowsOfTwoColumns(1000)), "");
            activeWindowOf(*document);
            EXPECT_TRUE(QTest::qWaitFor([this] { return heldRead_->reached(); }, 60'000));
            return document;
        }
        backgroundWriteCells = 0;
        TableDocument* document = nullptr;
        if (activity == askingToClose) {
            documents().newDocument();
            document = documents().documents().front().get();
        } else {
            document = documents().openDocument(file("small.csv", "a,b\n1,2\n"), "");
        }
        activeWindowOf(*document);
        // From here on the event loop is not run until the close, so that the activity lasts.
        if (activity == writing) {
            changeCell(*document, 1, 1, "saved");
            holdTheWrite();
            document->save();
        } else if (activity == asking) {
            asks.answerLater = true;
            // An export over the document's own file is refused with an alert.
            document->exportTo(ChosenFile{*document->fileURL(), "public.csv"});
        } else if (activity == askingToClose) {
            changeCell(*document, 1, 1, "unsaved");
            asks.answerLater = true;
            askToClose(*document->windowForSheet(), CloseBy::closeKey);
        }
        return document;
    }

private:
    std::optional<HeldWrites> heldWrite_;
    std::optional<HeldReads> heldRead_;
};

const ActivityCase activityCases[] = {
    {"idle", TableDocument::Activity::idle, true, {}, 0},
    {"reading", TableDocument::Activity::reading, false, {}, 0},
    {"writing", TableDocument::Activity::writing, false, {}, 0},
    {"asking", TableDocument::Activity::asking, false, [](RecordingAsksUser& asks) { asks.answer(0); }, 1},
    // The second close is dropped: the question is up once, and Don't Save closes the window
    // without asking again.
    {"asking to close", TableDocument::Activity::askingToClose, false, [](RecordingAsksUser& asks) { asks.answer(1); }, 1},
};

TEST_P(CloseDuringActivity, ClosesAtOnceOrOnceTheActivityHasEnded)
{
    const auto& [c, by] = GetParam();
    TableDocument* document = documentDuring(c.activity);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->activity(), c.activity);
    QPointer<QWidget> window = document->windowForSheet();

    askToClose(*window, by);
    if (!c.closesAtOnce) {
        ASSERT_EQ(documents().documents().size(), 1u);
        EXPECT_TRUE(window && window->isVisible());
        EXPECT_TRUE(document->isClosePending());
        if (c.end)
            c.end(asks);
    }
    // Not read to its end first: the close gives the read up.
    if (c.activity == TableDocument::Activity::reading)
        EXPECT_TRUE(readGivenUp());
    letTheActivityEnd();
    ASSERT_TRUE(allClosed());
    EXPECT_EQ(asks.alerts.size(), c.questions) << "asked: " << ::testing::PrintToString(asks.titles());
    EXPECT_TRUE(alerts.alerts.empty());
    if (c.activity == TableDocument::Activity::writing)
        EXPECT_EQ(fileBytes(folder() / "small.csv"), "a,b\nsaved,2\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseDuringActivity,
                         ::testing::Combine(::testing::ValuesIn(activityCases),
                                            ::testing::Values(CloseBy::closeKey, CloseBy::windowSystem)),
                         [](const auto& info) {
                             return testCaseName(std::string(std::get<0>(info.param).name) +
                                                 (std::get<1>(info.param) == CloseBy::closeKey ? " close key"
                                                                                               : " window system"));
                         });

// A tab's title being typed when the window is closed, by its Close key or by a quit: the rename
// is in the document before the close decides, and the file is saved with the new caption.
struct RenameCase {
    const char* name;
    bool quits;
};

class CloseWhileRenaming : public WindowClose, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(CloseWhileRenaming, SavesTheTitleTyped)
{
    const std::string note = "| a |\n|---|\n| 1 |\n\n| b |\n|---|\n| 2 |\n";
    const fs::path path = file("Note.md", note);
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    QWidget& window = activeWindowOf(*document);
    TableWindowParts& parts = *documents().windowControllerOf(*document).parts();
    DocumentTabBar& bar = parts.tabBar();
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, bar.mapTo(&window, bar.tabRect(0).center()));
    settle();
    ASSERT_NE(parts.tabBarController().renameEditor(), nullptr);
    for (const char letter : std::string("Omega"))
        QTest::keyClick(window.windowHandle(), letter, letter == 'O' ? Qt::ShiftModifier : Qt::NoModifier);
    ASSERT_EQ(parts.tabBarController().renameEditor()->text(), "Omega");

    std::vector<bool> quitsEnded;
    if (GetParam().quits)
        documents().closeAllDocuments([&quitsEnded](bool allClosed) { quitsEnded.push_back(allClosed); });
    else
        askToClose(window, CloseBy::closeKey);
    ASSERT_TRUE(allClosed());
    EXPECT_EQ(fileBytes(path), "| a |\n|---|\n| 1 |\n[Omega]\n\n| b |\n|---|\n| 2 |\n");
    EXPECT_TRUE(asks.alerts.empty());
    if (GetParam().quits)
        EXPECT_TRUE(QTest::qWaitFor([&] { return quitsEnded == std::vector<bool>{true}; }, 10'000));
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseWhileRenaming,
                         ::testing::Values(RenameCase{"close key", false}, RenameCase{"quit", true}),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Escape typed while the opening dialog shows cancels the read, as the dialog's Cancel does,
// also where the keyboard stayed on the window (the desktop did not give it to the dialog).
TEST_F(WindowClose, EscapeTypedIntoTheWindowWhileTheOpeningDialogShowsCancelsTheRead)
{
    backgroundReadBytes = 0;
    // The Escape's cancel comes on a later turn: until then the read must not have ended.
    HeldReads held;
    TableDocument* document = documents().openDocument(file("read.csv", rowsOfTwoColumns(1000)), "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->isReading());
    QWidget* window = document->windowForSheet();
    auto* dialog = window->findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Shown, as after its moment of delay, with the keyboard left on the window.
    dialog->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(document->isReading());
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return documents().documents().empty() || !documents().documents().front()->isReading(); }, 60'000));
    EXPECT_TRUE(documents().documents().empty()) << "the read went on, and the open with it";
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_TRUE(asks.alerts.empty());
}

// The window system's close request while a file with a second name (a hard link) is rewritten
// in place on a worker, asked at each step of the write: the window closes once the file holds
// the edit, and nothing is left of the write.
class CloseDuringInPlaceSave : public WindowClose, public ::testing::WithParamInterface<WriterStep> {};

TEST_P(CloseDuringInPlaceSave, ClosesOnceTheFileIsWritten)
{
    backgroundWriteCells = 0;
    const fs::path path = file("linked.csv", rowsOfTwoColumns(1000));
    fs::create_hard_link(path, folder() / "second.csv");
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    QPointer<QWidget> window = &activeWindowOf(*document);
    changeCell(*document, 1, 1, "edited");
    settle();
    // The write waits at the step until the close has been looked at.
    HeldWrites held(GetParam());
    QTest::keySequence(window->windowHandle(), QKeySequence::Save);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.reached(); }, 60'000));
    askToClose(*window, CloseBy::windowSystem);
    settle();
    held.letGo();
    ASSERT_TRUE(allClosed()) << "the window refused the close";
    EXPECT_EQ(fileBytes(folder() / "second.csv").substr(0, 13), "a,b\nedited,0\n");
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_TRUE(alerts.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, CloseDuringInPlaceSave,
                         ::testing::Values(WriterStep::rendered, WriterStep::copied, WriterStep::recorded,
                                           WriterStep::overwriting, WriterStep::overwritten),
                         [](const auto& info) { return "step" + std::to_string(int(info.param)); });

} // namespace
