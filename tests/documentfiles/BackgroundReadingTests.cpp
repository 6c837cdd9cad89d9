#include "DocumentFilesTestSupport.h"
#include "HeldReads.h"
#include "WideJSON.h"

#include "documentfiles/BackgroundWork.h"
#include "formats/ImportControl.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/NoContentView.h"
#include "window/TableWindowParts.h"

#include <QAction>
#include <QHeaderView>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

namespace {

// Comma-separated text: the heading line "a,b", then the rows "n,2n".
std::string twoColumns(int rows)
{
    std::string csv = "a,b\n";
    for (int row = 0; row < rows; ++row)
        csv += std::to_string(row) + "," + std::to_string(row * 2) + "\n";
    return csv;
}

QProgressDialog* progressDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
            return dialog;
    return nullptr;
}

// Starts the job and runs the event loop until its continuation has run: the error it heard.
std::exception_ptr runToTheEnd(BackgroundWork& work, BackgroundJob job)
{
    std::optional<std::exception_ptr> ended;
    work.start(std::move(job), [&](std::exception_ptr error) { ended = error; });
    EXPECT_FALSE(ended.has_value()) << "the continuation comes on a later turn, never inside start";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.has_value(); }, 60'000));
    return ended.value_or(nullptr);
}

// Typed where the desktop sends keys: the window that has the keyboard.
void typeIntoFocusWindow(const std::string& text)
{
    for (const char letter : text) {
        ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
        QTest::keyClick(QGuiApplication::focusWindow(), letter);
    }
}

// The user's move to another window, handled as the window system tells it, on the turn after
// `shown` shows: after what the program decided as it showed, before what it asked of the window
// system then is carried out.
class UserMovesAsItShows : public QObject {
public:
    UserMovesAsItShows(QWidget& shown, QWidget& goesTo) : shown_(shown), goesTo_(&goesTo)
    {
        // The application's filters see the Show before the dialog's own: what is posted here
        // comes first on the next turn.
        qApp->installEventFilter(this);
    }
    ~UserMovesAsItShows() override { qApp->removeEventFilter(this); }
    bool moved() const { return moved_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &shown_ && event->type() == QEvent::Show && !moved_)
            QTimer::singleShot(0, this, [this] {
                if (!goesTo_)
                    return;
                moved_ = true;
                QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
                    goesTo_->windowHandle(), Qt::ActiveWindowFocusReason);
            });
        return false;
    }

private:
    QWidget& shown_;
    QPointer<QWidget> goesTo_;
    bool moved_ = false;
};

TEST(BackgroundWorkTest, CancelStopsTheJobAndItsErrorReachesTheCaller)
{
    bool sawDialog = false;
    QTimer::singleShot(0, [&] {
        QProgressDialog* dialog = progressDialog();
        QPushButton* cancel = dialog ? dialog->findChild<QPushButton*>() : nullptr;
        sawDialog = cancel != nullptr;
        if (cancel)
            cancel->click();
    });
    BackgroundWork work(nullptr, "Working", true);
    const std::exception_ptr error = runToTheEnd(work, [](WorkProgress&, std::stop_token stop) {
        // Ends on its own after a while should the cancel not reach it.
        for (int wait = 0; wait < 10'000 && !stop.stop_requested(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        throw ImportCancelled();
    });
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), ImportCancelled);
    EXPECT_TRUE(sawDialog);
}

TEST(BackgroundWorkTest, TheJobRunsOffTheMainThread)
{
    std::thread::id worker;
    BackgroundWork work(nullptr, "Working", false);
    EXPECT_FALSE(runToTheEnd(work, [&](WorkProgress&, std::stop_token) { worker = std::this_thread::get_id(); }));
    EXPECT_NE(worker, std::this_thread::get_id());
}

// Work that can be cancelled, started on a shown window that has the keyboard. It runs until it
// is cancelled, or ends on its own after a while should the cancel not reach it.
class CancellableWorkOnAWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(400, 300);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        work_ = std::make_unique<BackgroundWork>(&window_, "Working", true);
        work_->start(
            [](WorkProgress&, std::stop_token stop) {
                for (int wait = 0; wait < 30'000 && !stop.stop_requested(); ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (stop.stop_requested())
                    throw ImportCancelled();
            },
            [this](std::exception_ptr error) { ended_ = error; });
        dialog_ = window_.findChild<QProgressDialog*>();
        ASSERT_NE(dialog_, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog_->isVisible(); }, 10'000)) << "the dialog shows after a moment";
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog_; }, 10'000)) << "the dialog is active";
    }

    void expectCancelled(const char* otherwise)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended_.has_value(); }, 60'000));
        ASSERT_TRUE(*ended_) << otherwise;
        EXPECT_THROW(std::rethrow_exception(*ended_), ImportCancelled);
    }

    QWidget window_;
    std::unique_ptr<BackgroundWork> work_;
    std::optional<std::exception_ptr> ended_;
    QProgressDialog* dialog_ = nullptr;
};

struct DialogKeyCase {
    const char* name;
    Qt::Key key;
    bool cancels;
};
std::ostream& operator<<(std::ostream& out, const DialogKeyCase& c) { return out << c.name; }

class ProgressDialogKeyTest : public CancellableWorkOnAWindow, public ::testing::WithParamInterface<DialogKeyCase> {};

// The progress dialog, once it shows, takes the keyboard, and of the keys typed where the desktop
// now sends keys only Escape presses its Cancel. The keys that would press a focused or default
// button (text typed ahead may hold them) are kept for the window like any other key.
TEST_P(ProgressDialogKeyTest, TheShownDialogTakesTheKeyboardAndOnlyEscapeCancels)
{
    const DialogKeyCase& c = GetParam();
    ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
    QTest::keyClick(QGuiApplication::focusWindow(), c.key);
    if (c.cancels) {
        expectCancelled("the work ran to its end: the key did not cancel it");
        return;
    }
    // A cancel comes at once, or on the next turn at the latest.
    QCoreApplication::processEvents();
    EXPECT_FALSE(work_->cancelRequested()) << "the key gave the work up";
    EXPECT_FALSE(ended_.has_value());
    EXPECT_EQ(work_->closeCarryingOutKeys(), 2u) << "the key's press and release are kept for the window";
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgressDialogKeyTest,
                         ::testing::Values(DialogKeyCase{"space", Qt::Key_Space, false},
                                           DialogKeyCase{"return", Qt::Key_Return, false},
                                           DialogKeyCase{"enter", Qt::Key_Enter, false},
                                           DialogKeyCase{"escape", Qt::Key_Escape, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape typed into the dialog while Qt does not yet take it for the active window (the window
// system has given it the keyboard a moment before Qt hears of it, on a busy machine): the
// dialog's Escape shortcut does not fire there, and the key still cancels the work rather than
// only hiding the dialog.
TEST_F(CancellableWorkOnAWindow, EscapeTypedIntoTheDialogBeforeItIsActiveCancels)
{
    // The window takes the keyboard back, as Qt sees it; the key still arrives at the dialog.
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window_; }, 10'000));
    QTest::keyClick(dialog_, Qt::Key_Escape);
    expectCancelled("the work ran to its end: the Escape only hid the dialog");
}

// Stands for a window's own request for the keyboard, made as the window showed, that a window
// manager answers late, after it has given the window's new dialog the keyboard: the request is
// made as the dialog shows, so before anything the work asks for once the dialog has the
// keyboard. `answered` once the window has the keyboard after it.
class WindowsLateRequest : public QObject {
public:
    WindowsLateRequest(QWidget& window, QWidget& dialog) : window_(window)
    {
        dialog.installEventFilter(this);
        window.installEventFilter(this);
    }
    bool answered = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched != &window_ && !made_) {
            made_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    window_.activateWindow();
                    requested_ = true;
                },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::WindowActivate && watched == &window_ && requested_) {
            answered = true;
        }
        return false;
    }

private:
    QWidget& window_;
    bool made_ = false;
    bool requested_ = false;
};

// A window manager answers the program's requests for the keyboard in the order they were made.
// Under one (openbox), a window's dialog that shows before the window has the keyboard is often
// given it by the window manager, and only then is the window's own request, made as the window
// showed, answered: the keyboard goes back to the window. The dialog still takes it, asking
// after that request. The offscreen platform stands in for the window manager: it gives a window
// that shows the keyboard, and answers requests in order.
TEST(ProgressDialogUnderAWindowManagerTest, TheWindowsOwnLateRequestLeavesTheKeyboardWithTheDialog)
{
    QWidget otherProgram;
    otherProgram.resize(200, 100);
    otherProgram.show();
    QWidget window;
    window.resize(400, 300);
    window.show();
    otherProgram.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &otherProgram; }, 10'000))
        << "the window does not have the keyboard when its dialog shows";
    BackgroundWork work(&window, "Working", true);
    work.start(
        [](WorkProgress&, std::stop_token stop) {
            for (int wait = 0; wait < 30'000 && !stop.stop_requested(); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        [](std::exception_ptr) {});
    auto* dialog = window.findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    WindowsLateRequest late(window, *dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.answered; }, 10'000)) << "the dialog shows after a moment";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, 10'000))
        << "the window kept the keyboard";
    work.close();
}

TEST_F(DocumentFilesTest, ALargeFileIsReadOnAWorkerAndSavedTheSameWay)
{
    backgroundReadBytes = 0;
    backgroundWriteCells = 0;
    const std::string csv = twoColumns(20000);
    const auto path = file("big.csv", csv);
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(readsEnded());
    EXPECT_EQ(document->store().state()->selectedTable()->tableSize(), TableSize(2, 20000));
    EXPECT_FALSE(document->isBusy());
    EXPECT_FALSE(document->undoManager().canUndo());
    changeCell(*document, 1, 1, "x");
    std::optional<bool> written;
    document->save([&](bool wrote) { written = wrote; });
    EXPECT_FALSE(written.value_or(false)) << "the save goes on after it returned";
    EXPECT_TRUE(document->isBusy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return written.has_value(); }, 60'000));
    EXPECT_TRUE(*written);
    EXPECT_FALSE(document->isBusy());
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(fileBytes(path), "a,b\nx" + csv.substr(5));
}

// A file read on a worker fails after its window has shown: the window, and with it the
// program, stays until the failure shown on it is answered.
TEST_F(DocumentFilesTest, AFailedReadOnAWorkerClosesItsWindowOnlyOnceAnswered)
{
    backgroundReadBytes = 0;
    asks.answerLater = true;
    documents().openDocument(file("broken.json", "[{\"a\": 1}, {\"a\": "), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asks.unanswered.empty(); }, 60'000));
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"The file \u201Cbroken.json\u201D couldn\u2019t be opened."});
    settle();
    ASSERT_EQ(documents().documents().size(), 1u);
    QWidget* window = documents().documents().front()->windowForSheet();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    asks.answer(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documents().empty(); }, 10'000));
}

QPushButton* cancelButtonOf(TableDocument& document)
{
    auto* dialog = document.windowForSheet()->findChild<QProgressDialog*>();
    return dialog ? dialog->findChild<QPushButton*>() : nullptr;
}

TEST_F(DocumentFilesTest, WhileALargeFileIsReadItsWindowIsTitledAfterIt)
{
    backgroundReadBytes = 0;
    TableDocument* document = documents().openDocument(file("big.csv", twoColumns(200000)), "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->isReading());
    EXPECT_EQ(document->windowForSheet()->windowTitle(), "big.csv[*]");
    ASSERT_TRUE(readsEnded());
    EXPECT_EQ(document->windowForSheet()->windowTitle(), "big.csv[*]");
}

// A file opened through a symbolic link is read from the file the link leads to and titled with
// the name the user opened, while it is read and after.
TEST_F(DocumentFilesTest, AFileOpenedThroughALinkIsTitledWithTheLinksName)
{
    backgroundReadBytes = 0;
    const auto target = file("2026-data.csv", twoColumns(3));
    std::filesystem::create_symlink(target, folder() / "latest.csv");
    TableDocument* document = documents().openDocument(folder() / "latest.csv", "");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->windowForSheet()->windowTitle(), "latest.csv[*]");
    ASSERT_TRUE(readsEnded());
    EXPECT_EQ(document->windowForSheet()->windowTitle(), "latest.csv[*]");
    EXPECT_EQ(document->store().state()->selectedTable()->tableSize(), TableSize(2, 3));
}

// The worker reads while the window is made; its dialog then belongs to that window, standing on
// it alone, and the read's end, however quick, finds the window there.
TEST_F(DocumentFilesTest, TheReadRunsWhileItsWindowIsMade)
{
    backgroundReadBytes = 0;
    std::optional<bool> readingWhileWindowMade;
    controller = std::make_unique<DocumentController>(environment(), [this, &readingWhileWindowMade](QMainWindow&) {
        readingWhileWindowMade = controller->documents().back()->isReading();
    });
    TableDocument* document = documents().openDocument(file("small.csv", twoColumns(3)), "");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(readingWhileWindowMade, std::optional(true));
    auto* dialog = document->windowForSheet()->findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), document->windowForSheet());
    EXPECT_TRUE(dialog->isWindow());
    ASSERT_TRUE(readsEnded());
    EXPECT_EQ(document->store().state()->selectedTable()->tableSize(), TableSize(2, 3));
    EXPECT_TRUE(document->windowForSheet()->isVisible());
}

// Keys typed into the window while the file is still read are neither lost nor acted on early:
// once the grid shows the file they are carried out in order, a tab switch's table included.
TEST_F(DocumentFilesTest, KeysTypedWhileAFileIsReadAreCarriedOutOnceItShows)
{
    backgroundReadBytes = 0;
    std::optional<HeldReads> held(std::in_place);
    constexpr int lastRow = 300'000;
    std::string note = "| a | b |\n|---|---|\n| 1 | 2 |\n\n| c | d |\n|---|---|\n";
    for (int row = 1; row <= lastRow; ++row)
        note += "| " + std::to_string(row) + " | last " + std::to_string(row) + " |\n";
    TableDocument* document = documents().openDocument(file("long.md", note), "");
    ASSERT_NE(document, nullptr);
    QWidget* window = document->windowForSheet();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(document->isReading());
    // Typed where the desktop sends keys: the window, or its opening dialog once that shows.
    for (const Qt::Key key : {Qt::Key_PageDown, Qt::Key_End}) {
        ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
        QTest::keyClick(QGuiApplication::focusWindow(), key, Qt::ControlModifier);
    }
    ASSERT_TRUE(document->isReading()) << "the keys were typed before the file showed";
    held.reset();
    ASSERT_TRUE(readsEnded());
    // A read that ends just as the opening dialog shows (the read and the dialog's moment of delay
    // ending together, as on a busy machine) closes the dialog while its request for the keyboard
    // is on its way: offscreen that request, for a window gone, leaves no window with the
    // keyboard, and the keys wait for theirs to be active again. A window manager gives the
    // keyboard back to the window a dialog stood on once the dialog goes; so does the test.
    if (!window->isActiveWindow())
        window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto selection = document->store().state()->selectedTable()->selection();
            return selection && selection->cellSelection.row() && selection->cellSelection.row()->value == lastRow;
        },
        60'000));
    const auto table = document->store().state()->selectedTable();
    EXPECT_EQ(table->cellData(Index(2), Index(lastRow)).displayText(), "last " + std::to_string(lastRow))
        << "the second table, switched to by the first key, took the second";
}

// Text typed into the window as its file is read, the opening dialog showing halfway through:
// the dialog takes the keyboard, and the rest of the text, its Return included, goes to it. The
// Return gives nothing up: every key is carried out once the file shows, the cell edited.
TEST_F(DocumentFilesTest, TextTypedAsTheOpeningDialogShowsIsCarriedOutOnceTheFileShows)
{
    backgroundReadBytes = 0;
    std::optional<HeldReads> held(std::in_place);
    TableDocument* document = documents().openDocument(file("small.csv", twoColumns(3)), "");
    ASSERT_NE(document, nullptr);
    QPointer<QWidget> window = document->windowForSheet();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* dialog = window->findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Into the window, the dialog not yet shown (on a very busy machine it may be: then the
    // keys go to the dialog too, as a user's late keys would).
    typeIntoFocusWindow("ed");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, 10'000))
        << "the dialog shows after a moment and takes the keyboard";
    typeIntoFocusWindow("ited");
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    settle();
    ASSERT_TRUE(window && document->isReading()) << "the Return gave the open up";
    held.reset();
    ASSERT_TRUE(readsEnded());
    ASSERT_EQ(documents().documents().size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return document->store().state()->selectedTable()->cellData(Index(1), Index(1)).displayText() == "edited"; },
        10'000))
        << "the text typed is not in the first cell: "
        << document->store().state()->selectedTable()->cellData(Index(1), Index(1)).displayText();
    const auto selection = document->store().state()->selectedTable()->selection();
    ASSERT_TRUE(selection && selection->cellSelection.row());
    EXPECT_EQ(selection->cellSelection.row()->value, 2) << "the Return ended the edit and moved down";
}

// Two files open, the second read on a worker. The user goes to the first window and types
// there, while another program writes the second file, which is read anew, its read held. The
// second's opening dialog, shown meanwhile, leaves the keyboard with the first window (the
// offscreen platform activates every window it shows, as some window managers do: the keyboard
// goes back). The text edits the first file alone; the second, once read, is as its file.
TEST_F(DocumentFilesTest, KeysTypedIntoOneWindowStayThereWhileAnotherFileIsRead)
{
    backgroundReadBytes = 64;
    TableDocument* first = documents().openDocument(file("First.csv", "a\n1\n"), "");
    TableDocument* second = documents().openDocument(file("Second.csv", twoColumns(50)), "");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(readsEnded());
    QWidget* firstWindow = first->windowForSheet();
    firstWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(firstWindow));
    std::optional<HeldReads> held(std::in_place);
    file("Second.csv", twoColumns(60));
    second->checkFileOnDisk();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->isReading(); }, 10'000)) << "the changed file was not read anew";
    auto* dialog = second->windowForSheet()->findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 10'000)) << "the dialog shows after a moment";
    // What the window system does as the dialog shows is done.
    settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == firstWindow; }, 5'000))
        << "the opening dialog kept the keyboard";
    typeIntoFocusWindow("mine");
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    held.reset();
    ASSERT_TRUE(readsEnded());
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellText(*first, 1, 1) == "mine"; }, 10'000))
        << "the first cell of the first file holds " << cellText(*first, 1, 1);
    EXPECT_TRUE(first->isDocumentEdited());
    EXPECT_EQ(QApplication::activeWindow(), firstWindow) << "the second window took the keyboard once read";
    // The user goes to the second window, where keys kept for it would be carried out, one a
    // turn: none are.
    QWidget* secondWindow = second->windowForSheet();
    secondWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(secondWindow));
    for (int turn = 0; turn < 30; ++turn)
        settle();
    EXPECT_EQ(second->store().state()->selectedTable()->tableSize(), TableSize(2, 60)) << "the file was not read anew";
    EXPECT_EQ(cellText(*second, 1, 1), "0");
    EXPECT_FALSE(second->isDocumentEdited()) << "the keys typed into the first window edited the second";
}

// The user is in the second window as its opening dialog shows there, and goes to the first
// window at once: the move is handled before anything the dialog asked for as it showed. The
// dialog's request for the keyboard, overtaken, is dropped; what is typed into the first window
// edits the first file, and the dialog takes the keyboard once the user is back.
TEST_F(DocumentFilesTest, AProgressLeavesTheKeyboardToAMoveThatOvertookItsRequest)
{
    backgroundReadBytes = 64;
    TableDocument* first = documents().openDocument(file("First.csv", "a\n1\n"), "");
    TableDocument* second = documents().openDocument(file("Second.csv", twoColumns(50)), "");
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(readsEnded());
    QWidget* firstWindow = first->windowForSheet();
    QWidget* secondWindow = second->windowForSheet();
    secondWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(secondWindow));
    std::optional<HeldReads> held(std::in_place);
    file("Second.csv", twoColumns(60));
    auto* dialog = [&]() -> QProgressDialog* {
        second->checkFileOnDisk();
        return QTest::qWaitFor([&] { return second->isReading(); }, 10'000)
                   ? secondWindow->findChild<QProgressDialog*>()
                   : nullptr;
    }();
    ASSERT_NE(dialog, nullptr) << "the changed file was not read anew";
    UserMovesAsItShows move(*dialog, *firstWindow);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 10'000)) << "the dialog shows after a moment";
    for (int turn = 0; turn < 10; ++turn)
        settle();
    ASSERT_TRUE(move.moved());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == firstWindow->windowHandle(); }, 5'000))
        << "the opening dialog took the keyboard from the window the user went to";
    typeIntoFocusWindow("mine");
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellText(*first, 1, 1) == "mine"; }, 10'000))
        << "the first cell of the first file holds " << cellText(*first, 1, 1);

    // Back in the second window, the dialog is given the keyboard.
    secondWindow->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }, 5'000))
        << "the dialog did not take the keyboard once the user was back";
    held.reset();
    ASSERT_TRUE(readsEnded());
    EXPECT_EQ(second->store().state()->selectedTable()->tableSize(), TableSize(2, 60));
    EXPECT_FALSE(second->isDocumentEdited()) << "keys typed into the first window edited the second";
}

TEST_F(DocumentFilesTest, CancelDuringTheReadGivesTheOpenUp)
{
    backgroundReadBytes = 0;
    TableDocument* document = documents().openDocument(file("big.csv", twoColumns(200000)), "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->isBusy());
    QPushButton* cancel = cancelButtonOf(*document);
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documents().empty(); }, 60'000));
    EXPECT_TRUE(alerts.alerts.empty()) << "a cancelled open shows nothing";
}

// Cancel pressed once the worker has read the whole file, before the window has heard so (or
// while the reader no longer looks at its stop): the user asked for the open to be given up, and
// it is, rather than the file showing after all.
TEST_F(DocumentFilesTest, CancelPressedAsTheReadEndsStillGivesTheOpenUp)
{
    backgroundReadBytes = 0;
    TableDocument* document = documents().openDocument(file("small.csv", twoColumns(3)), "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->isReading());
    // The read runs on the application's pool: once that is idle the job has ended, its end not
    // yet handled on this thread.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(60'000));
    QPushButton* cancel = cancelButtonOf(*document);
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documents().empty(); }, 60'000))
        << "the file was shown although Cancel was pressed";
    EXPECT_TRUE(alerts.alerts.empty()) << "a cancelled open shows nothing";
}

// The window's Close key, pressed on the opening dialog (which holds the focus), or a close asked
// for otherwise: the read is given up and the window closes, with nothing shown.
TEST_F(DocumentFilesTest, ClosingTheWindowDuringTheReadGivesTheReadUpAndCloses)
{
    backgroundReadBytes = 0;
    TableDocument* document = documents().openDocument(file("big.csv", twoColumns(200000)), "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->isBusy());
    auto* dialog = document->windowForSheet()->findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    pressCloseKeyOn(*dialog);
    EXPECT_TRUE(document->isClosePending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documents().empty(); }, 60'000));
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_TRUE(asks.alerts.empty());
}

// The application's Quit, which every window carries, works from the opening dialog too.
TEST_F(DocumentFilesTest, QuitWorksFromTheOpeningDialog)
{
    backgroundReadBytes = 0;
    QAction quit;
    quit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit.setMenuRole(QAction::QuitRole);
    int quits = 0;
    QObject::connect(&quit, &QAction::triggered, [&] { ++quits; });
    DocumentController controller(environment(), [&](QMainWindow& window) { window.addAction(&quit); });
    TableDocument* document = controller.openDocument(file("big.csv", twoColumns(200000)), "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->isBusy());
    auto* dialog = document->windowForSheet()->findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    QApplication::setActiveWindow(dialog);
    QTest::keyClick(dialog, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits, 1);
    document->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.documents().empty(); }, 60'000));
}

// A reload read on a worker, its window closed meanwhile: the read is given up and the window
// closes, the file left as it is.
TEST_F(DocumentFilesTest, ClosingDuringAReloadGivesTheReloadUpAndCloses)
{
    backgroundReadBytes = 0;
    const std::filesystem::path path = file("big.csv", twoColumns(200000));
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(readsEnded());
    writeBytes(path, twoColumns(200001));
    document->reloadFromDisk();
    ASSERT_TRUE(document->isBusy());
    EXPECT_FALSE(document->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documents().empty(); }, 60'000));
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_EQ(fileBytes(path), twoColumns(200001));
}

TEST_F(DocumentFilesTest, AMarkdownFileWithoutTablesShowsNoBusyBarOnceRead)
{
    backgroundReadBytes = 0;
    TableDocument* document = documents().openDocument(file("notes.md", "# Notes\n\nNo table here yet.\n"), "");
    ASSERT_NE(document, nullptr);
    const NoContentView& page = documents().windowControllerOf(*document).parts()->noContentView();
    EXPECT_TRUE(page.isBusy()) << "busy while the file is read";
    ASSERT_TRUE(readsEnded());
    settle();
    EXPECT_TRUE(page.isVisible()) << "the page tells there is no table";
    EXPECT_FALSE(page.isBusy());
}

TEST_F(DocumentFilesTest, RowsShownInSlicesAfterTheReadStayBehindTheOneOpeningDialog)
{
    backgroundReadBytes = 0;
    TableDocument* document = documents().openDocument(file("big.csv", twoColumns(20000)), "");
    ASSERT_NE(document, nullptr);
    GridView& grid = documents().windowControllerOf(*document).parts()->grid();
    grid.gridModel().setRowsPerSlice(1000);
    qsizetype mostDialogs = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        mostDialogs = std::max(mostDialogs, document->windowForSheet()->findChildren<QProgressDialog*>().size());
    });
    watch.start(0);
    ASSERT_TRUE(readsEnded());
    watch.stop();
    EXPECT_EQ(mostDialogs, 1) << "the rows' own dialog would cover the opening dialog's Cancel";
    EXPECT_EQ(grid.model()->rowCount(), 20000);
    EXPECT_EQ(grid.gridModel().heldBackRows(), 0);
    settle();
    EXPECT_TRUE(document->windowForSheet()->findChildren<QProgressDialog*>().isEmpty());
}

// A JSON file of one object with very many keys: read on a worker, shown with every column,
// and its columns measured behind the dialog, whose Cancel still gives the open up. (A tenth of
// the million keys of bench/documentfiles, which times the whole million: a sanitized build
// takes minutes for it.)
TEST_F(DocumentFilesTest, AWideFileIsShownWholeAndCancelWorksAfterTheRead)
{
    backgroundReadBytes = 0;
    constexpr int columns = 100'000;
    const std::string json = oneObjectOfManyKeys(columns);
    TableDocument* document = documents().openDocument(file("k.json", json), "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isBusy(); }, 120'000));
    EXPECT_EQ(document->store().state()->selectedTable()->tableSize(), TableSize(columns, 1));
    GridView& grid = documents().windowControllerOf(*document).parts()->grid();
    EXPECT_EQ(grid.model()->columnCount(), columns);
    EXPECT_EQ(grid.horizontalHeader()->count(), columns);
    // The read has ended; the columns are still being measured.
    ASSERT_TRUE(document->isReading());
    ASSERT_TRUE(grid.isCatchingUp());
    QPushButton* cancel = cancelButtonOf(*document);
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documents().empty(); }, 60'000));
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(DocumentFilesTest, TheUndoGroupOfAnEventClosesOnTheNextTurn)
{
    auto document = makeDocument();
    changeCell(*document, 1, 1, "x");
    changeCell(*document, 1, 1, "y");
    settle();
    changeCell(*document, 1, 1, "z");
    settle();
    EXPECT_EQ(document->undoManager().undoCount(), 2u);
    document->undoManager().undo();
    EXPECT_EQ(cellText(*document, 1, 1), "y");
    document->undoManager().undo();
    EXPECT_EQ(cellText(*document, 1, 1), "");
}

TEST_F(DocumentFilesTest, EditedFollowsTheHistoryAroundTheSavedPosition)
{
    const auto path = file("t.csv", "a\n1\n");
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 1, 1, "2");
    settle();
    ASSERT_TRUE(savedAtOnce(*document));
    EXPECT_FALSE(document->isDocumentEdited());
    document->undoManager().undo();
    EXPECT_TRUE(document->isDocumentEdited());
    document->undoManager().redo();
    EXPECT_FALSE(document->isDocumentEdited());
    // A new edit after undoing past the save drops the way back to it.
    document->undoManager().undo();
    changeCell(*document, 1, 1, "3");
    settle();
    document->undoManager().undo();
    EXPECT_TRUE(document->isDocumentEdited());
}

} // namespace
