#include "HeldReads.h"
#include "RunningApplication.h"
#include "StoppedWrites.h"
#include "TestCaseNames.h"

#include "documentfiles/ResizeTableDialog.h"
#include "documentfiles/WhoHasTheKeyboard.h"
#include "files/saves/InPlaceSaves.h"
#include "sheets/OptionsSheet.h"
#include "shell/ErrorAlertDialog.h"
#include "shell/MenuCommands.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/TableWindowParts.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>

#include <cstdlib>
#include <optional>
#include <set>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// What put up the question about the file changed on disk, a moment after the user's last
// key: the watcher, which saw another program write the file, or the autosave, about to write
// the edits over that change.
enum class RaisedBy { watcher, autosave };
// The answer to it: Ignore File Changes (Return, its default), Reload File (its button), or none
// (Escape), which gives up whatever waited for the question.
enum class Answer { ignore, reload, none };

// Typed into the question, which has the keyboard: Ctrl+Q, or the window's Close key.
struct TypedIntoQuestion {
    const char* name;
    RaisedBy raisedBy;
    bool quit;
    Answer answer;
};

class KeyTypedIntoAQuestion : public RunningApplication, public ::testing::WithParamInterface<TypedIntoQuestion> {};

// An edited file changed by another program, and a second window open: the key waits for the
// answer and then does what it does from the window - Ctrl+Q closes both windows, Close the
// edited one - with the file as the answer left it (the edits saved after Ignore, as any close
// saves them). Escape gives the key up with the question (asked of the watcher's question alone:
// after the autosave's, the watcher asks about the same change in turn).
TEST_P(KeyTypedIntoAQuestion, ActsOnceTheQuestionIsAnswered)
{
    const TypedIntoQuestion& c = GetParam();
    const fs::path path = folder() / "t.csv";
    QPointer<QMainWindow> window = openInWindow("t.csv", "a\n1\n");
    QPointer<QMainWindow> other = openInWindow("other.csv", "b\n2\n");
    ASSERT_TRUE(window && other);
    TableDocument& document = *opened->documents().front();
    changeCell(document, 1, 1, "mine");
    activate(*window);
    const std::string theirs = "a\ntheirs\n";
    writeBytes(path, theirs);
    if (c.raisedBy == RaisedBy::autosave)
        // As its timer does, before the watcher has seen the change.
        document.autosave();
    ASSERT_TRUE(QTest::qWaitFor([] { return shownDialog<QMessageBox>() != nullptr; }, 60'000));
    QPointer<QMessageBox> question = shownDialog<QMessageBox>();
    EXPECT_EQ(question->text().toStdString(), "Reload changed file?");

    ASSERT_TRUE(hasKeyboard(question));
    const QKeyCombination key = c.quit ? QKeyCombination(Qt::CTRL | Qt::Key_Q) : windowCloseKey();
    QTest::keyClick(QGuiApplication::focusWindow(), key.key(), key.keyboardModifiers());
    settle();
    ASSERT_TRUE(question && question->isVisible()) << "the key closed the question";
    EXPECT_EQ(windowsShown(), 2u) << "a window closed before the answer";
    EXPECT_EQ(fileBytes(path), theirs);

    ASSERT_TRUE(hasKeyboard(question));
    switch (c.answer) {
    case Answer::ignore: QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return); break;
    case Answer::none: QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape); break;
    case Answer::reload:
        for (QAbstractButton* button : question->buttons())
            if (button->text() == QStringLiteral("Reload File"))
                QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    const bool acts = c.answer != Answer::none;
    if (acts) {
        // Until the windows the key closes have closed, or something asks again.
        (void)QTest::qWaitFor(
            [&] {
                const bool closed = (!window || !window->isVisible()) && (!c.quit || windowsShown() == 0);
                return closed || (!question && shownDialog<QMessageBox>());
            },
            60'000);
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !question; }, 10'000));
        settle();
        settle();
    }
    if (QMessageBox* again = shownDialog<QMessageBox>()) {
        ADD_FAILURE() << "asked again: " << again->text().toStdString();
        QTest::keyClick(again->windowHandle(), Qt::Key_Escape);
    }
    EXPECT_EQ(window && window->isVisible(), !acts) << "the window typed into";
    EXPECT_EQ(other && other->isVisible(), !acts || !c.quit) << "the other window";
    EXPECT_EQ(fileBytes(path), c.answer == Answer::ignore ? "a\nmine\n" : theirs);
    EXPECT_EQ(questions.alerts.size(), 1u);
    EXPECT_TRUE(alerts.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyTypedIntoAQuestion,
    ::testing::Values(TypedIntoQuestion{"watcher, quit, reload", RaisedBy::watcher, true, Answer::reload},
                      TypedIntoQuestion{"watcher, quit, ignore", RaisedBy::watcher, true, Answer::ignore},
                      TypedIntoQuestion{"watcher, quit, escape", RaisedBy::watcher, true, Answer::none},
                      TypedIntoQuestion{"watcher, close, reload", RaisedBy::watcher, false, Answer::reload},
                      TypedIntoQuestion{"watcher, close, ignore", RaisedBy::watcher, false, Answer::ignore},
                      TypedIntoQuestion{"watcher, close, escape", RaisedBy::watcher, false, Answer::none},
                      TypedIntoQuestion{"autosave, quit, reload", RaisedBy::autosave, true, Answer::reload},
                      TypedIntoQuestion{"autosave, quit, ignore", RaisedBy::autosave, true, Answer::ignore},
                      TypedIntoQuestion{"autosave, close, reload", RaisedBy::autosave, false, Answer::reload},
                      TypedIntoQuestion{"autosave, close, ignore", RaisedBy::autosave, false, Answer::ignore}),
    [](const auto& info) { return testCaseName(info.param.name); });

// Where the user types as the program puts a question up on its own: in another of the
// program's windows, or in another program's (a window of the test's own stands for it: the
// offscreen platform has no other program).
enum class UserIn { anotherWindow, anotherProgram };

struct QuestionElsewhere {
    const char* name;
    RaisedBy raisedBy;
    UserIn userIn;
};

// A window of another program: what is typed there is its text.
class OtherProgramWindow : public QLineEdit {
public:
    OtherProgramWindow()
    {
        setWindowTitle(QStringLiteral("another program"));
        show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
};

// The question put up on t.csv's window, or the failure on broken.json's, while the user types
// elsewhere: it waits unseen, so that no key typed there can answer it.
inline QMessageBox* questionWaitingOn(QWidget& window)
{
    auto* question = window.findChild<QMessageBox*>(QString(), Qt::FindDirectChildrenOnly);
    return question && WhoHasTheKeyboard::waitsForUser(*question) ? question : nullptr;
}

inline void typeWhereTheKeyboardIs(const std::string& text)
{
    for (const char letter : text)
        QTest::keyClick(QGuiApplication::focusWindow(), letter);
}

// The question about another program's change, put up on t.csv's window while the user types
// elsewhere: the keyboard stays there, the keys typed as the question comes and after go there,
// and the question waits, unseen, for the user to go to its window, where it has the keyboard.
class QuestionShownElsewhere : public RunningApplication, public ::testing::WithParamInterface<QuestionElsewhere> {};

TEST_P(QuestionShownElsewhere, LeavesTheKeyboardWhereTheUserTypes)
{
    const QuestionElsewhere& c = GetParam();
    const fs::path path = folder() / "t.csv";
    QPointer<QMainWindow> window = openInWindow("t.csv", "a\n1\n");
    QPointer<QMainWindow> other = openInWindow("other.csv", "b\n2\n");
    ASSERT_TRUE(window && other);
    TableDocument& document = *opened->documents().front();
    TableDocument& otherDocument = *opened->documents().back();
    changeCell(document, 1, 1, "mine");
    std::optional<OtherProgramWindow> otherProgram;
    if (c.userIn == UserIn::anotherProgram)
        otherProgram.emplace();
    QWidget& elsewhere = otherProgram ? static_cast<QWidget&>(*otherProgram) : *other;
    activate(elsewhere);
    typeWhereTheKeyboardIs("ty");
    const std::string theirs = "a\ntheirs\n";
    writeBytes(path, theirs);
    if (c.raisedBy == RaisedBy::autosave)
        document.autosave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return questionWaitingOn(*window) != nullptr; }, 60'000))
        << "no question waits on t.csv's window";
    QPointer<QMessageBox> question = questionWaitingOn(*window);
    typeWhereTheKeyboardIs("ped");
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(hasKeyboard(&elsewhere)) << "the question took the keyboard";
    EXPECT_EQ(shownDialog<QMessageBox>(), nullptr) << "the question showed where the user is not";
    if (otherProgram)
        EXPECT_EQ(otherProgram->text().toStdString(), "typed");
    else
        EXPECT_TRUE(QTest::qWaitFor([&] { return cellText(otherDocument, 1, 1) == "typed"; }, 10'000))
            << "other.csv's first cell holds " << cellText(otherDocument, 1, 1);
    ASSERT_TRUE(question) << "a key typed elsewhere answered the question";
    EXPECT_EQ(cellText(document, 1, 1), "mine");
    EXPECT_EQ(fileBytes(path), theirs);

    // The user goes to t.csv's window: the question shows there, with the keyboard.
    window->activateWindow();
    ASSERT_TRUE(hasKeyboard(question)) << "the question did not take the keyboard once its window was gone to";
    EXPECT_EQ(question->text().toStdString(), "Reload changed file?");
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question; }, 10'000));
    // Ignore File Changes: the edit is saved over their version, by the autosave that asked or by
    // the next, unasked.
    if (c.raisedBy == RaisedBy::watcher)
        document.autosave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileBytes(path) == "a\nmine\n"; }, 60'000)) << fileBytes(path);
    EXPECT_EQ(shownDialog<QMessageBox>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuestionShownElsewhere,
    ::testing::Values(QuestionElsewhere{"watcher, another window", RaisedBy::watcher, UserIn::anotherWindow},
                      QuestionElsewhere{"watcher, another program", RaisedBy::watcher, UserIn::anotherProgram},
                      QuestionElsewhere{"autosave, another window", RaisedBy::autosave, UserIn::anotherWindow},
                      QuestionElsewhere{"autosave, another program", RaisedBy::autosave, UserIn::anotherProgram}),
    [](const auto& info) { return testCaseName(info.param.name); });

// A quit typed into another window while a question waits unseen on t.csv's waits for it, and
// brings it forward with the keyboard; Escape there gives the quit up.
TEST_F(QuestionShownElsewhere, AQuitBringsAWaitingQuestionForward)
{
    const fs::path path = folder() / "t.csv";
    QPointer<QMainWindow> window = openInWindow("t.csv", "a\n1\n");
    QPointer<QMainWindow> other = openInWindow("other.csv", "b\n2\n");
    ASSERT_TRUE(window && other);
    TableDocument& document = *opened->documents().front();
    changeCell(document, 1, 1, "mine");
    activate(*other);
    const std::string theirs = "a\ntheirs\n";
    writeBytes(path, theirs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return questionWaitingOn(*window) != nullptr; }, 60'000));
    QPointer<QMessageBox> question = questionWaitingOn(*window);
    press(*other, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(hasKeyboard(question)) << "the quit left the question it waits for without the keyboard";
    EXPECT_TRUE(question->isVisible());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question; }, 10'000));
    settle();
    // The quit closes the windows in the order they opened: it stopped at t.csv's.
    EXPECT_EQ(windowsShown(), 2u) << "Escape in the question gave the quit up, yet a window closed";
    EXPECT_EQ(fileBytes(path), theirs);
}

// A file read on a worker fails while the user types in another program: the failure waits on
// the file's window, unseen, and every key typed meanwhile goes to the other program; once the
// user goes to the window, the failure shows there with the keyboard, and OK closes the window.
TEST_F(QuestionShownElsewhere, AFailedReadLeavesTheKeyboardWhereTheUserTypes)
{
    // Over the size read on a worker, and cut off at its end.
    std::string brokenJSON = "[";
    while (brokenJSON.size() <= backgroundReadBytes)
        brokenJSON += "{\"a\": 1}, ";
    brokenJSON += "{\"a\": ";
    std::optional<HeldReads> held(std::in_place);
    delegate.openArguments({file("broken.json", brokenJSON).string()});
    QPointer<QMainWindow> broken;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (broken = windowTitled(QStringLiteral("broken.json"))) != nullptr; }, 10'000));
    OtherProgramWindow otherProgram;
    activate(otherProgram);
    // What the window system does as the opening dialog shows is done.
    for (int turn = 0; turn < 10; ++turn)
        settle();
    ASSERT_TRUE(hasKeyboard(&otherProgram));
    typeWhereTheKeyboardIs("mi");
    held.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return broken && questionWaitingOn(*broken) != nullptr; }, 60'000))
        << "no failure waits on broken.json's window";
    QPointer<QMessageBox> failure = questionWaitingOn(*broken);
    typeWhereTheKeyboardIs("ne");
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(hasKeyboard(&otherProgram)) << "the failure took the keyboard";
    EXPECT_EQ(otherProgram.text().toStdString(), "mine");
    EXPECT_EQ(shownDialog<QMessageBox>(), nullptr) << "the failure showed where the user is not";
    ASSERT_TRUE(failure) << "a key typed elsewhere answered the failure";
    EXPECT_TRUE(broken && broken->isVisible());

    broken->activateWindow();
    ASSERT_TRUE(hasKeyboard(failure)) << "the failure did not take the keyboard once its window was gone to";
    EXPECT_EQ(failure->text().toStdString(), "The file \u201Cbroken.json\u201D couldn\u2019t be opened.");
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !broken || !broken->isVisible(); }, 10'000)) << "OK left the window";
    EXPECT_EQ(windowsShown(), 0u);
}

class KeyTypedIntoADialog;

// A kind of dialog the program shows on a document window, whoever shows it.
struct DialogKind {
    const char* name;
    // Brings it up, on t.csv's window (a question about another file shows on the newest
    // window, other.csv's), holding the keyboard.
    QPointer<QDialog> (*show)(KeyTypedIntoADialog& test);
    // Answers it as the user does, with an answer that lets a close go on.
    void (*answer)(KeyTypedIntoADialog& test, QDialog& dialog);
    // What that answer did, seen once it was given (the key may have been carried out since):
    // the answer is not lost.
    void (*expectAnswerCarriedOut)(KeyTypedIntoADialog& test);
};

// Typed into the dialog: Ctrl+Q, or the window's Close key; then the dialog answered, or Escape.
struct TypedIntoDialog {
    DialogKind kind;
    bool quit;
    bool escape;
};

const std::string tBytes = "name,qty\nPens,3\n";
const std::string otherBytes = "b\n2\n";
const std::string unfinishedSaveTitle = "The file \u201Cshared.csv\u201D was not saved completely.";

class KeyTypedIntoADialog : public RunningApplication, public ::testing::WithParamInterface<TypedIntoDialog> {
public:
    // For the dialog kinds' steps.
    using RunningApplication::delegate;
    using RunningApplication::hasKeyboard;
    using RunningApplication::opened;
    using RunningApplication::press;
    using RunningApplication::questions;
    using DocumentFilesTest::cellText;
    using DocumentFilesTest::changeCell;
    using DocumentFilesTest::file;
    using DocumentFilesTest::folder;
    using DocumentFilesTest::saveRecordsFolder;

    TableDocument& tDocument() const { return *opened->documents().front(); }
    void trigger(MenuItem item) const { MenuCommands::of(*window)->action(item)->trigger(); }
    template <typename Dialog> static QPointer<QDialog> shownOn(QWidget* window)
    {
        Dialog* shown = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (Dialog* dialog : window->findChildren<Dialog*>(Qt::FindDirectChildrenOnly))
                    if (dialog->isVisible())
                        shown = dialog;
                return shown != nullptr;
            },
            10'000);
        return shown;
    }
    static QPointer<QDialog> messageBoxTitled(const std::string& text)
    {
        (void)QTest::qWaitFor(
            [&] { return shownDialog<QMessageBox>() && shownDialog<QMessageBox>()->text().toStdString() == text; }, 60'000);
        return shownDialog<QMessageBox>();
    }
    static void clickButton(QDialog& dialog, const QString& title)
    {
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            if (button->text() == title) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << title.toStdString();
    }
    static void typeIntoFocus(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void pressReturn() { QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return); }

    // shared.csv, hard-linked and so saved over itself, left half-written by a save that
    // stopped, and handed over as a later start hands it: its question comes up.
    QPointer<QDialog> unfinishedSaveQuestion()
    {
        sharedFile = file("shared.csv", "item,qty\nold,1\n");
        std::filesystem::create_hard_link(sharedFile, folder() / "linked.csv");
        if (!writeStoppedAt(WriterStep::overwriting, sharedFile, "item,qty\n" + std::string(3 << 20, 'n') + ",2\n",
                            {.recordsFolder = saveRecordsFolder()}))
            ADD_FAILURE() << "the writer never reached the step";
        delegate.openArguments({sharedFile.string()});
        return messageBoxTitled(unfinishedSaveTitle);
    }
    // t.csv and other.csv open, each in its window, and the dialog of the kind shown with t.csv's
    // window active; null where that failed.
    QPointer<QDialog> showOverBothFiles(const DialogKind& kind)
    {
        window = openInWindow("t.csv", tBytes);
        other = openInWindow("other.csv", otherBytes);
        if (!window || !other)
            return nullptr;
        activate(*window);
        return kind.show(*this);
    }
    // Return, into the question, which has the keyboard; once it has gone, the keyboard goes to
    // the window it stood on, as a window manager gives it.
    void answerQuestionAsUnderAWindowManager(QDialog& question)
    {
        const QPointer<QDialog> answered = &question;
        pressReturn();
        (void)QTest::qWaitFor([&] { return !answered || !answered->isVisible(); }, 10'000);
        // Offscreen a window counts as active while a dialog of its own has the keyboard, and is
        // not made active again: the keyboard goes to the other window first.
        if (other) {
            other->activateWindow();
            (void)QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == other->windowHandle(); }, 10'000);
        }
        if (window)
            window->activateWindow();
    }
    GridModel& tGridModel() const { return opened->windowControllerOf(tDocument()).parts()->grid().gridModel(); }
    // t.csv as the close saved it.
    void expectTSaved(const std::string& bytes) const
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return fileBytes(folder() / "t.csv") == bytes; }, 60'000))
            << fileBytes(folder() / "t.csv");
    }

    QPointer<QMainWindow> window;
    QPointer<QMainWindow> other;
    std::filesystem::path sharedFile;
    bool answered = false;
    // The dialog under a question that came up over it.
    QPointer<QDialog> under;
};

// The Copy Table As sheet of the item: Return copies the table.
template <MenuItem item> const DialogKind copySheet = {
    "copy sheet",
    [](KeyTypedIntoADialog& test) {
        QApplication::clipboard()->setText(QStringLiteral("before"));
        test.trigger(item);
        return KeyTypedIntoADialog::shownOn<OptionsSheet>(test.window);
    },
    [](KeyTypedIntoADialog&, QDialog&) { KeyTypedIntoADialog::pressReturn(); },
    [](KeyTypedIntoADialog&) { EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Pens"))); }};

DialogKind named(DialogKind kind, const char* name)
{
    kind.name = name;
    return kind;
}

const DialogKind openDialog = {
    "open dialog",
    [](KeyTypedIntoADialog& test) {
        test.questions.fileDialogsShown = true;
        test.file("three.md", "| x |\n|---|\n| 3 |\n");
        test.press(*test.window, Qt::Key_O, Qt::ControlModifier);
        QPointer<QDialog> dialog = KeyTypedIntoADialog::shownOn<QFileDialog>(test.window);
        if (auto* files = qobject_cast<QFileDialog*>(dialog.data()))
            files->setDirectory(QString::fromStdString(test.folder().string()));
        return dialog;
    },
    [](KeyTypedIntoADialog&, QDialog&) {
        // The name alone, into the name field, which has the keyboard.
        KeyTypedIntoADialog::typeIntoFocus(QStringLiteral("three.md"));
        KeyTypedIntoADialog::pressReturn();
    },
    [](KeyTypedIntoADialog& test) { EXPECT_NE(test.opened->documentForFile(test.folder() / "three.md"), nullptr); }};

// Answered with 3 columns; what it did is seen in t.csv once the close has saved it.
const DialogKind resizeDialog = {
    "resize dialog",
    [](KeyTypedIntoADialog& test) {
        test.trigger(MenuItem::resizeTable);
        return KeyTypedIntoADialog::shownOn<ResizeTableDialog>(test.window);
    },
    [](KeyTypedIntoADialog&, QDialog&) {
        // Into the columns field, which has the keyboard with its text selected.
        KeyTypedIntoADialog::typeIntoFocus(QStringLiteral("3"));
        KeyTypedIntoADialog::pressReturn();
    },
    nullptr};

// The question about t.csv changed on disk, come up over the dialog the user had up on t.csv's
// window (t.csv has an edit, so the change is asked about), with the keyboard. The edit is
// still unsaved when the file changes, however long the dialog took to show: the autosave is held.
QPointer<QDialog> questionOver(KeyTypedIntoADialog& test, const DialogKind& under)
{
    KeyTypedIntoADialog::changeCell(test.tDocument(), 2, 1, "4");
    test.under = under.show(test);
    if (!test.under)
        return nullptr;
    writeBytes(test.folder() / "t.csv", "name,qty\ntheirs,9\n");
    return KeyTypedIntoADialog::messageBoxTitled("Reload changed file?");
}

// Return takes the question's default, Ignore File Changes (the error report's, Report). A window
// manager then gives the keyboard to the window the question stood on, which the dialog under it
// blocks: the dialog takes the keyboard back, and is answered in its turn.
void answerQuestionThenDialogUnder(KeyTypedIntoADialog& test, QDialog& question, const DialogKind& under)
{
    test.answerQuestionAsUnderAWindowManager(question);
    if (!KeyTypedIntoADialog::hasKeyboard(test.under)) {
        ADD_FAILURE() << "the dialog under the question did not get the keyboard back";
        return;
    }
    under.answer(test, *test.under);
}

// Two dialogs up on the window: the question over the one the user had up.
const DialogKind questionsOverDialogs[] = {
    {"question over the open dialog", [](KeyTypedIntoADialog& test) { return questionOver(test, openDialog); },
     [](KeyTypedIntoADialog& test, QDialog& question) { answerQuestionThenDialogUnder(test, question, openDialog); },
     [](KeyTypedIntoADialog& test) {
         openDialog.expectAnswerCarriedOut(test);
         test.expectTSaved("name,qty\nPens,4\n");
     }},
    {"question over the resize dialog", [](KeyTypedIntoADialog& test) { return questionOver(test, resizeDialog); },
     [](KeyTypedIntoADialog& test, QDialog& question) { answerQuestionThenDialogUnder(test, question, resizeDialog); },
     [](KeyTypedIntoADialog& test) { test.expectTSaved("name,qty,\nPens,4,\n"); }},
    {"question over a copy sheet",
     [](KeyTypedIntoADialog& test) { return questionOver(test, copySheet<MenuItem::copyTableAsHTML>); },
     [](KeyTypedIntoADialog& test, QDialog& question) {
         answerQuestionThenDialogUnder(test, question, copySheet<MenuItem::copyTableAsHTML>);
     },
     [](KeyTypedIntoADialog& test) {
         copySheet<MenuItem::copyTableAsHTML>.expectAnswerCarriedOut(test);
         test.expectTSaved("name,qty\nPens,4\n");
     }},
};

// The error report, opened over the window or dialog as the program opens it; the test hears
// whether Report was chosen.
void openErrorReport(KeyTypedIntoADialog& test, QWidget* over)
{
    openErrorAlert(
        ErrorAlertContent{"Something went wrong.", "Details follow.", "Report\u2026", "Cancel", "the report"}, over,
        [&test](const AlertOutcome& outcome) { test.answered = outcome.response == AlertResponse::reportProblem; });
}

// The error report, come up over the dialog the user had up on t.csv's window, as the program
// shows it: over the active window, which is that dialog. Answered with its default, Report.
QPointer<QDialog> errorReportOver(KeyTypedIntoADialog& test, const DialogKind& under)
{
    test.under = under.show(test);
    // Later, once the user has the dialog's keyboard.
    if (!KeyTypedIntoADialog::hasKeyboard(test.under))
        return nullptr;
    openErrorReport(test, test.under);
    // Wherever it was made: a class of no meta-object of its own, told by its C++ type.
    QPointer<QDialog> report;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* shown : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<ErrorAlertDialog*>(shown); dialog && dialog->isVisible())
                    report = dialog;
            return report != nullptr;
        },
        10'000);
    return report;
}

const DialogKind errorReportsOverDialogs[] = {
    {"error report over the open dialog", [](KeyTypedIntoADialog& test) { return errorReportOver(test, openDialog); },
     [](KeyTypedIntoADialog& test, QDialog& report) { answerQuestionThenDialogUnder(test, report, openDialog); },
     [](KeyTypedIntoADialog& test) {
         EXPECT_TRUE(test.answered);
         openDialog.expectAnswerCarriedOut(test);
     }},
    {"error report over the resize dialog",
     [](KeyTypedIntoADialog& test) { return errorReportOver(test, resizeDialog); },
     [](KeyTypedIntoADialog& test, QDialog& report) { answerQuestionThenDialogUnder(test, report, resizeDialog); },
     [](KeyTypedIntoADialog& test) {
         EXPECT_TRUE(test.answered);
         test.expectTSaved("name,qty,\nPens,3,\n");
     }},
};

const DialogKind dialogKinds[] = {
    openDialog,
    named(copySheet<MenuItem::copyTableAsMarkdown>, "markdown copy sheet"),
    named(copySheet<MenuItem::copyTableAsHTML>, "html copy sheet"),
    named(copySheet<MenuItem::copyTableAsLatex>, "latex copy sheet"),
    named(copySheet<MenuItem::copyTableAsJSON>, "json copy sheet"),
    {"export sheet",
     [](KeyTypedIntoADialog& test) {
         test.questions.saveLocations = {ChosenFile{test.folder() / "out.json", "public.json"}};
         test.press(*test.window, Qt::Key_E, Qt::ControlModifier);
         return KeyTypedIntoADialog::shownOn<OptionsSheet>(test.window);
     },
     [](KeyTypedIntoADialog&, QDialog&) { KeyTypedIntoADialog::pressReturn(); },
     // Written a turn later, before the close goes on.
     [](KeyTypedIntoADialog& test) {
         EXPECT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(test.folder() / "out.json"); }, 60'000));
     }},
    // An alert of the document itself: its own file named for an export.
    {"document's alert",
     [](KeyTypedIntoADialog& test) {
         test.questions.saveLocations = {ChosenFile{test.folder() / "t.csv", "public.csv"}};
         test.press(*test.window, Qt::Key_E, Qt::ControlModifier);
         return KeyTypedIntoADialog::shownOn<QMessageBox>(test.window);
     },
     [](KeyTypedIntoADialog&, QDialog&) { KeyTypedIntoADialog::pressReturn(); }, nullptr},
    {resizeDialog.name, resizeDialog.show, resizeDialog.answer,
     // Saved as the window closes.
     [](KeyTypedIntoADialog& test) { test.expectTSaved("name,qty,\nPens,3,\n"); }},
    // A question about a save of another file that never ended, on the newest window.
    {"unfinished save question",
     [](KeyTypedIntoADialog& test) { return test.unfinishedSaveQuestion(); },
     [](KeyTypedIntoADialog&, QDialog& dialog) { KeyTypedIntoADialog::clickButton(dialog, QStringLiteral("Keep File As It Is")); },
     [](KeyTypedIntoADialog& test) {
         EXPECT_NE(test.opened->documentForFile(test.sharedFile), nullptr);
         EXPECT_TRUE(unfinishedSaves(test.saveRecordsFolder()).empty());
     }},
    // Restore Copy answered to it, another file having been put under the name meanwhile.
    {"copy not restored alert",
     [](KeyTypedIntoADialog& test) {
         QPointer<QDialog> question = test.unfinishedSaveQuestion();
         if (!question)
             return question;
         writeBytes(test.folder() / "made.csv", "item,qty\nfresh,29\n");
         std::filesystem::rename(test.folder() / "made.csv", test.sharedFile);
         KeyTypedIntoADialog::clickButton(*question, QStringLiteral("Restore Copy"));
         return KeyTypedIntoADialog::messageBoxTitled("The file \u201Cshared.csv\u201D wasn\u2019t restored.");
     },
     [](KeyTypedIntoADialog&, QDialog&) { KeyTypedIntoADialog::pressReturn(); },
     [](KeyTypedIntoADialog& test) {
         TableDocument* shared = test.opened->documentForFile(test.sharedFile);
         ASSERT_NE(shared, nullptr);
         EXPECT_EQ(KeyTypedIntoADialog::cellText(*shared, 1, 1), "fresh");
     }},
    // The grid announcing rows to its view in slices: the dialog goes once all are shown.
    {"held back rows progress",
     [](KeyTypedIntoADialog& test) {
         Q_EMIT test.tGridModel().rowProgress(0, 1000);
         return KeyTypedIntoADialog::shownOn<QProgressDialog>(test.window);
     },
     [](KeyTypedIntoADialog& test, QDialog&) { Q_EMIT test.tGridModel().rowProgress(1000, 1000); }, nullptr},
    {"error report",
     [](KeyTypedIntoADialog& test) {
         openErrorReport(test, test.window);
         return KeyTypedIntoADialog::shownOn<ErrorAlertDialog>(test.window);
     },
     [](KeyTypedIntoADialog&, QDialog&) { KeyTypedIntoADialog::pressReturn(); },
     [](KeyTypedIntoADialog& test) { EXPECT_TRUE(test.answered); }},
    // Of no kind the program shows yet: one added later is not left out.
    {"any dialog",
     [](KeyTypedIntoADialog& test) {
         auto* dialog = new QDialog(test.window);
         auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
         QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
         QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
         QObject::connect(dialog, &QDialog::accepted, [&test] { test.answered = true; });
         dialog->open();
         return QPointer<QDialog>(dialog);
     },
     [](KeyTypedIntoADialog&, QDialog&) { KeyTypedIntoADialog::pressReturn(); },
     [](KeyTypedIntoADialog& test) { EXPECT_TRUE(test.answered); }},
    questionsOverDialogs[0],
    questionsOverDialogs[1],
    questionsOverDialogs[2],
    errorReportsOverDialogs[0],
    errorReportsOverDialogs[1],
};

std::vector<TypedIntoDialog> typedIntoDialogs()
{
    std::vector<TypedIntoDialog> cases;
    for (const DialogKind& kind : dialogKinds)
        for (bool quit : {false, true})
            for (bool escape : {false, true})
                cases.push_back({kind, quit, escape});
    return cases;
}

// The key waits for the dialog, which keeps the keyboard, and once it is answered does what it
// does from the window - Close closes the window the dialog is on, Ctrl+Q every window - with
// the answer carried out first. Escape gives the key up, whatever else it does in the dialog. No
// key reaches the other document meanwhile.
TEST_P(KeyTypedIntoADialog, WaitsForItsAnswerAndGoesOnOrIsGivenUpByEscape)
{
    const TypedIntoDialog& c = GetParam();
    QPointer<QDialog> dialog = showOverBothFiles(c.kind);
    ASSERT_TRUE(dialog && dialog->isVisible());
    // Made as a child of a document window, as every dialog that is to carry the window's keys
    // is; a dialog made as a child of another dialog carries none.
    const QPointer<QWidget> on = dialog->parentWidget();
    ASSERT_TRUE(on && (on == window || on == other)) << "the dialog is not on a document window";
    const bool onT = on.data() == window.data();
    const QPointer<QWidget> elsewhere = onT ? static_cast<QWidget*>(other) : static_cast<QWidget*>(window);
    const std::filesystem::path elsewhereFile = folder() / (onT ? "other.csv" : "t.csv");
    const std::string elsewhereBytes = onT ? otherBytes : tBytes;
    // The quit closes the windows in the order they were opened: t.csv's first.
    const bool elsewhereClosesFirst = c.quit && !onT;

    ASSERT_TRUE(hasKeyboard(dialog));
    const QKeyCombination key = c.quit ? QKeyCombination(Qt::CTRL | Qt::Key_Q) : windowCloseKey();
    QTest::keyClick(QGuiApplication::focusWindow(), key.key(), key.keyboardModifiers());
    settle();
    ASSERT_TRUE(dialog && dialog->isVisible()) << "the key closed the dialog";
    EXPECT_TRUE(on && on->isVisible()) << "the window closed before the answer";
    if (!elsewhereClosesFirst)
        EXPECT_TRUE(elsewhere && elsewhere->isVisible());
    ASSERT_TRUE(hasKeyboard(dialog)) << "the dialog lost the keyboard";

    if (c.escape) {
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        settle();
        // Where Escape leaves the dialog up (a question without an Escape button), it is answered
        // then: the key stays given up.
        if (dialog && dialog->isVisible())
            c.kind.answer(*this, *dialog);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }, 10'000));
        settle();
        settle();
        EXPECT_TRUE(on && on->isVisible()) << "the key was carried out after Escape";
        if (!elsewhereClosesFirst)
            EXPECT_TRUE(elsewhere && elsewhere->isVisible());
    } else {
        c.kind.answer(*this, *dialog);
        if (c.kind.expectAnswerCarriedOut)
            c.kind.expectAnswerCarriedOut(*this);
        EXPECT_TRUE(QTest::qWaitFor([&] { return (!on || !on->isVisible()) && (!c.quit || windowsShown() == 0); }, 60'000))
            << "the key was not carried out after the answer";
        EXPECT_EQ(elsewhere && elsewhere->isVisible(), !c.quit);
    }
    EXPECT_EQ(fileBytes(elsewhereFile), elsewhereBytes) << "a key reached the other document";
    EXPECT_TRUE(alerts.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyTypedIntoADialog, ::testing::ValuesIn(typedIntoDialogs()), [](const auto& info) {
    const TypedIntoDialog& c = info.param;
    return testCaseName(std::string(c.kind.name) + (c.quit ? ", quit" : ", close") + (c.escape ? ", escape" : ", answered"));
});

// An edited untitled document: Ctrl+W typed into its Open dialog asks nothing while the dialog is
// up. Once a file is chosen, the close asks whether to save, over no other dialog, and Cancel
// keeps the window.
TEST_F(KeyTypedIntoADialog, AnEditedUntitledWindowAsksToSaveOnceItsOpenDialogIsAnswered)
{
    opened->newDocument();
    TableDocument& untitled = *opened->documents().front();
    changeCell(untitled, 1, 1, "kept");
    window = windowTitled(QStringLiteral("Untitled"));
    ASSERT_TRUE(window);
    activate(*window);
    questions.fileDialogsShown = true;
    file("three.md", "| x |\n|---|\n| 3 |\n");
    press(*window, Qt::Key_O, Qt::ControlModifier);
    QPointer<QDialog> dialog = shownOn<QFileDialog>(window);
    ASSERT_TRUE(dialog && hasKeyboard(dialog));
    qobject_cast<QFileDialog*>(dialog.data())->setDirectory(QString::fromStdString(folder().string()));
    const QKeyCombination key = windowCloseKey();
    QTest::keyClick(QGuiApplication::focusWindow(), key.key(), key.keyboardModifiers());
    settle();
    EXPECT_TRUE(questions.alerts.empty()) << "asked over the Open dialog";
    ASSERT_TRUE(dialog && dialog->isVisible() && hasKeyboard(dialog));
    typeIntoFocus(QStringLiteral("three.md"));
    pressReturn();
    ASSERT_TRUE(QTest::qWaitFor([] { return shownDialog<QMessageBox>() != nullptr; }, 60'000));
    QPointer<QMessageBox> question = shownDialog<QMessageBox>();
    EXPECT_EQ(question->text().toStdString(), "Do you want to save the changes made to the document \u201CUntitled\u201D?");
    EXPECT_NE(opened->documentForFile(folder() / "three.md"), nullptr);
    EXPECT_FALSE(dialog && dialog->isVisible());
    ASSERT_TRUE(hasKeyboard(question));
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question || !question->isVisible(); }, 10'000));
    settle();
    EXPECT_TRUE(window && window->isVisible()) << "Cancel in the save question closed the window";
    EXPECT_EQ(questions.alerts.size(), 1u);
}

} // namespace

namespace {

class EscapeIntoTheDialogUnderAQuestion : public KeyTypedIntoADialog {};

// Ctrl+W or Ctrl+Q typed into the question over a dialog, then Return, then Escape: the answered
// question hands the keyboard back to the dialog under it, where Escape gives the key up. Both
// dialogs have gone, and the window stays with its edit, asked nothing more.
TEST_P(EscapeIntoTheDialogUnderAQuestion, GivesTheKeyUpOnceTheQuestionIsAnswered)
{
    const TypedIntoDialog& c = GetParam();
    QPointer<QDialog> question = showOverBothFiles(c.kind);
    ASSERT_TRUE(question && under && hasKeyboard(question));
    const QKeyCombination key = c.quit ? QKeyCombination(Qt::CTRL | Qt::Key_Q) : windowCloseKey();
    QTest::keyClick(QGuiApplication::focusWindow(), key.key(), key.keyboardModifiers());
    settle();
    ASSERT_TRUE(question && hasKeyboard(question));
    answerQuestionAsUnderAWindowManager(*question);
    ASSERT_TRUE(!question || !question->isVisible());
    ASSERT_TRUE(hasKeyboard(under)) << "the dialog under the question did not get the keyboard back";
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !under || !under->isVisible(); }, 10'000));
    settle();
    settle();
    EXPECT_TRUE(window && window->isVisible()) << "the key was carried out after Escape";
    EXPECT_TRUE(other && other->isVisible());
    EXPECT_FALSE(tDocument().isClosePending());
    EXPECT_EQ(cellText(tDocument(), 2, 1), "4");
    EXPECT_EQ(questions.alerts.size(), 1u);
    EXPECT_TRUE(alerts.alerts.empty());
}

std::vector<TypedIntoDialog> escapedUnderQuestions()
{
    std::vector<TypedIntoDialog> cases;
    for (const DialogKind& kind : questionsOverDialogs)
        for (bool quit : {false, true})
            cases.push_back({kind, quit, true});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, EscapeIntoTheDialogUnderAQuestion, ::testing::ValuesIn(escapedUnderQuestions()),
                         [](const auto& info) {
                             return testCaseName(std::string(info.param.kind.name) + (info.param.quit ? ", quit" : ", close"));
                         });

std::vector<QMessageBox*> boxesShownOn(const QWidget* window)
{
    std::vector<QMessageBox*> shown;
    for (QMessageBox* box : window->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly))
        if (box->isVisible())
            shown.push_back(box);
    return shown;
}

// A start that finds two saves in place that never ended asks about both on the newest window,
// one question over the other. The window manager may leave the keyboard on the question shown
// first, which the later one blocks (made active here as it would): the keyboard goes to the
// question that takes keys, and Return answers it; then the other has the keyboard, and Return
// answers that one too.
TEST_F(KeyTypedIntoADialog, ReturnAnswersEachOfTwoQuestionsOfAStart)
{
    window = openInWindow("t.csv", tBytes);
    ASSERT_TRUE(window);
    activate(*window);
    const std::string bigTable = "item,qty\n" + std::string(3 << 20, 'n') + ",2\n";
    sharedFile = file("shared.csv", "item,qty\nold,1\n");
    std::filesystem::create_hard_link(sharedFile, folder() / "linked.csv");
    ASSERT_TRUE(writeStoppedAt(WriterStep::overwriting, sharedFile, bigTable, {.recordsFolder = saveRecordsFolder()}));
    const std::filesystem::path replaced = file("replaced.csv", "item,qty\nold,1\n");
    std::filesystem::create_hard_link(replaced, folder() / "linked-replaced.csv");
    ASSERT_TRUE(writeStoppedAt(WriterStep::overwriting, replaced, bigTable, {.recordsFolder = saveRecordsFolder()}));
    writeBytes(folder() / "made.csv", "item,qty\nfresh,29\n");
    std::filesystem::rename(folder() / "made.csv", replaced);

    opened->reopenUnfinishedSaves();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxesShownOn(window).size() == 2; }, 60'000));
    for (QMessageBox* box : boxesShownOn(window))
        if (QGuiApplication::focusWindow() != box->windowHandle())
            box->activateWindow();
    settle();
    for (std::size_t left : {1u, 0u}) {
        ASSERT_NE(QGuiApplication::focusWindow(), nullptr);
        pressReturn();
        ASSERT_TRUE(QTest::qWaitFor([&] { return boxesShownOn(window).size() == left; }, 10'000))
            << "Return answered no question; " << left + 1 << " still up";
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return opened->documentForFile(sharedFile) != nullptr && opened->documentForFile(replaced) != nullptr; },
        60'000));
    EXPECT_TRUE(alerts.alerts.empty());
}

// Every dialog a command of the window shows is a child of the window: the dialogs on the window
// are watched as its children (a close waits for them, they carry its Close and Quit), and one
// added later is watched as well only if it is made so.
TEST_F(KeyTypedIntoADialog, EveryDialogAWindowCommandShowsIsAChildOfTheWindow)
{
    window = openInWindow("t.csv", tBytes);
    ASSERT_TRUE(window);
    activate(*window);
    questions.fileDialogsShown = true;
    QApplication::clipboard()->setText(QStringLiteral("no table here"));
    // The window's close and the quit close it; the external editor is another program. The
    // Settings and Help menus, after the View menu, show windows of the application.
    const std::set<MenuItem> leftOut = {MenuItem::close, MenuItem::quit, MenuItem::openInExternalEditor};
    std::size_t dialogsSeen = 0;
    for (int item = 0; item < int(MenuItem::showPreferencesWindow); ++item) {
        QAction* action = MenuCommands::of(*window)->action(MenuItem(item));
        if (!action || leftOut.contains(MenuItem(item)) || !action->isEnabled())
            continue;
        action->trigger();
        settle();
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(shown);
            if (!dialog || !dialog->isVisible() || !dialog->isModal())
                continue;
            ++dialogsSeen;
            EXPECT_EQ(dialog->parentWidget(), window.data())
                << action->text().toStdString() << " showed \u201C" << dialog->windowTitle().toStdString()
                << "\u201D, not a child of the window";
            dialog->reject();
            settle();
        }
        ASSERT_TRUE(window && window->isVisible()) << action->text().toStdString();
    }
    EXPECT_GE(dialogsSeen, 8u) << "the Open, Save As and Export dialogs, the copy sheets and the resize dialog";
}

} // namespace

namespace {

// Typed into the resize dialog, then t.csv asked for again - by a later start, or by a URL that
// selects a cell in it - while its close or the quit's close waits for the dialog.
struct AskedForAgain {
    const char* name;
    bool quit;
    bool byURL;
};

class FileAskedForWhileItsWindowWaitsToClose : public RunningApplication,
                                               public ::testing::WithParamInterface<AskedForAgain> {};

// The file asked for stays open: the close that waited gives way, and the dialog, answered
// afterwards, closes nothing. The quit's close giving way ends the quit.
TEST_P(FileAskedForWhileItsWindowWaitsToClose, StaysOpen)
{
    const AskedForAgain& c = GetParam();
    const std::filesystem::path t = folder() / "t.csv";
    QPointer<QMainWindow> window = openInWindow("t.csv", tBytes);
    QPointer<QMainWindow> other = openInWindow("other.csv", otherBytes);
    ASSERT_TRUE(window && other);
    TableDocument& tDocument = *opened->documentForFile(t);
    activate(*window);
    MenuCommands::of(*window)->action(MenuItem::resizeTable)->trigger();
    QPointer<QDialog> dialog = KeyTypedIntoADialog::shownOn<ResizeTableDialog>(window);
    ASSERT_TRUE(dialog && hasKeyboard(dialog));
    const QKeyCombination key = c.quit ? QKeyCombination(Qt::CTRL | Qt::Key_Q) : windowCloseKey();
    QTest::keyClick(QGuiApplication::focusWindow(), key.key(), key.keyboardModifiers());
    settle();
    ASSERT_TRUE(tDocument.isClosePending());
    if (c.byURL) {
        delegate.setOpenRequestConfirmation([](const std::string&, std::function<void(bool)> answered) { answered(true); });
        delegate.openHandedOverArguments({"coravelle://open/file/show?path=" +
                                          QUrl::toPercentEncoding(QString::fromStdString(t.string())).toStdString() +
                                          "&table=0&row=1&column=2"},
                                         false);
    } else {
        delegate.openHandedOverArguments({t.string()}, false);
    }
    settle();
    EXPECT_FALSE(tDocument.isClosePending()) << "the close still waits";
    ASSERT_TRUE(dialog && hasKeyboard(dialog));
    // 3 columns, into the columns field, which has the keyboard with its text selected.
    KeyTypedIntoADialog::typeIntoFocus(QStringLiteral("3"));
    KeyTypedIntoADialog::pressReturn();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window && tDocument.store().state()->selectedTable()->tableSize() == TableSize(3, 1); }, 10'000))
        << "the dialog's answer was not carried out";
    for (int turn = 0; turn < 5; ++turn)
        settle();
    EXPECT_TRUE(window && window->isVisible()) << "the window closed after the file was asked for";
    EXPECT_NE(opened->documentForFile(t), nullptr);
    EXPECT_TRUE(other && other->isVisible());
    EXPECT_TRUE(alerts.alerts.empty());
}

const AskedForAgain askedForAgain[] = {
    {"close, later start", false, false},
    {"close, URL", false, true},
    {"quit, later start", true, false},
    {"quit, URL", true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FileAskedForWhileItsWindowWaitsToClose, ::testing::ValuesIn(askedForAgain),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
