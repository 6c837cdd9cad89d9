#include "platform/HeldInput.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A shown, active window with a line edit in focus, and a window shortcut that writes into it:
// what keys do there shows whether and in which order they were carried out.
struct TypingWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* edit = new QLineEdit(window.get());
    int closes = 0;

    TypingWindow()
    {
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(edit);
        auto* mark = new QAction(window.get());
        mark->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        QObject::connect(mark, &QAction::triggered, edit, [this] { edit->insert("#"); });
        window->addAction(mark);
        auto* close = new QAction(window.get());
        close->setShortcuts(QKeySequence::Close);
        QObject::connect(close, &QAction::triggered, window.get(), [this] { ++closes; });
        window->addAction(close);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        edit->setFocus();
    }

    // Typed through the window, as the window system delivers keys: shortcuts, then focus.
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
};

TEST(HeldInputTest, KeysTypedWhileHeldAreCarriedOutInOrderShortcutsIncluded)
{
    TypingWindow typing;
    QPointer<HeldInput> held = new HeldInput(*typing.window);
    typing.type(Qt::Key_A);
    typing.type(Qt::Key_K, Qt::ControlModifier);
    typing.type(Qt::Key_B);
    QTest::mouseClick(typing.edit, Qt::LeftButton);
    EXPECT_EQ(typing.edit->text(), "") << "nothing acts while the window is not ready";

    held->carryOutWhenIdle();
    // Typed before the turn that carries the keys out: it waits behind them.
    typing.type(Qt::Key_C);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.isNull(); }, 10'000));
    EXPECT_EQ(typing.edit->text(), "a#bc");

    typing.type(Qt::Key_D);
    EXPECT_EQ(typing.edit->text(), "a#bcd") << "afterwards keys go straight to the window";
}

TEST(HeldInputTest, KeysHeldAndThenDroppedNeverAct)
{
    TypingWindow typing;
    auto* held = new HeldInput(*typing.window);
    typing.type(Qt::Key_A);
    typing.type(Qt::Key_K, Qt::ControlModifier);
    delete held;
    QApplication::processEvents();
    EXPECT_EQ(typing.edit->text(), "");
    typing.type(Qt::Key_B);
    EXPECT_EQ(typing.edit->text(), "b");
}

// The dialog that stood for the work has just closed and the window is not active yet: the keys
// wait for it, so none of them goes astray.
TEST(HeldInputTest, KeysWaitForTheWindowToBeActiveAgain)
{
    TypingWindow typing;
    QPointer<HeldInput> held = new HeldInput(*typing.window);
    typing.type(Qt::Key_A);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    held->carryOutWhenIdle();
    QTest::qWait(50);
    EXPECT_FALSE(held.isNull());
    EXPECT_EQ(typing.edit->text(), "");
    typing.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.isNull(); }, 10'000));
    EXPECT_EQ(typing.edit->text(), "a");
}

// Nothing typed while the work ran and the user is in another window when it ends: the window
// takes its clicks again at once, without waiting to be active.
TEST(HeldInputTest, WithNoKeysKeptTheWindowIsLetGoAtOnceEvenWhenNotActive)
{
    TypingWindow typing;
    QPointer<HeldInput> held = new HeldInput(*typing.window);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    held->carryOutWhenIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.isNull(); }, 10'000));
    EXPECT_FALSE(typing.window->isActiveWindow());
}

TEST(HeldInputTest, ClosingTheWindowIsNotHeldBack)
{
    TypingWindow typing;
    QPointer<HeldInput> held = new HeldInput(*typing.window);
    typing.type(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(typing.closes, 1);
    held->carryOutWhenIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.isNull(); }, 10'000));
    EXPECT_EQ(typing.closes, 1) << "the close is not carried out a second time";
}

TEST(HeldInputTest, KeysKeptHaveABound)
{
    TypingWindow typing;
    QPointer<HeldInput> held = new HeldInput(*typing.window, 20);
    for (int typed = 0; typed < 15; ++typed)
        typing.type(Qt::Key_X);
    held->carryOutWhenIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.isNull(); }, 10'000));
    // Each key is a press and a release: the bound counts both.
    EXPECT_EQ(typing.edit->text(), "xxxxxxxxxx");
}

} // namespace
