#include "RunningApplication.h"
#include "TestCaseNames.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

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

} // namespace
