#include "DocumentFilesTestSupport.h"

#include "shell/AppDelegate.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The application as it starts, with documents whose services are recorded, in a temporary home.
class ApplicationMenu : public DocumentFilesTest {
protected:
    ApplicationMenu()
    {
        delegate.setMakeDocuments([this](const ShellServices& services, std::function<void(QMainWindow&)> prepareWindow)
                                      -> std::unique_ptr<OpensDocuments> {
            return std::make_unique<DocumentController>(
                DocumentEnvironment{services, asks, urls, cellFontSize, backgroundReadBytes, backgroundWriteCells}, std::move(prepareWindow));
        });
        delegate.applicationWillFinishLaunching();
    }

    static std::vector<QMainWindow*> shownWindows()
    {
        std::vector<QMainWindow*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->isVisible())
                windows.push_back(window);
        return windows;
    }
    static QMenu* fileMenu(QMainWindow& window)
    {
        for (QAction* action : window.menuBar()->actions())
            if (action->menu() && action->text() == "&File")
                return action->menu();
        return nullptr;
    }

    AppDelegate delegate{[root = folder().string()](const std::string& name) -> std::optional<std::string> {
        if (name == "HOME")
            return root + "/home";
        if (name == "XDG_CONFIG_HOME")
            return root + "/config";
        return std::nullopt;
    }};
};

TEST_F(ApplicationMenu, TheFileMenuEndsWithQuitAndCtrlQClosesEveryWindow)
{
    delegate.openArguments({file("first.csv", "name\nx\n").string()});
    delegate.openArguments({});
    settle();
    const std::vector<QMainWindow*> windows = shownWindows();
    ASSERT_EQ(windows.size(), 2u);
    for (QMainWindow* window : windows) {
        QMenu* file = fileMenu(*window);
        ASSERT_NE(file, nullptr);
        const QAction* last = file->actions().back();
        EXPECT_EQ(last->text(), "&Quit");
        EXPECT_EQ(last->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    windows.front()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.front()));
    QTest::keyClick(windows.front()->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(shownWindows().empty());
    EXPECT_TRUE(asks.alerts.empty());
}

QAction* exportAction(QMainWindow& window)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == "&Export\u2026")
            return action;
    return nullptr;
}

// Export writes the selected table: disabled while the window shows none, so Ctrl+E does nothing.
TEST_F(ApplicationMenu, ExportIsEnabledOnlyWhileATableIsShown)
{
    delegate.openArguments({file("words.md", "Just words.\n").string()});
    delegate.openArguments({file("table.md", "| a |\n|---|\n| 1 |\n").string()});
    settle();
    const std::vector<QMainWindow*> windows = shownWindows();
    ASSERT_EQ(windows.size(), 2u);
    QMainWindow* words = windows[0]->windowTitle().startsWith("words") ? windows[0] : windows[1];
    QMainWindow* table = words == windows[0] ? windows[1] : windows[0];
    ASSERT_NE(exportAction(*words), nullptr);
    EXPECT_FALSE(exportAction(*words)->isEnabled());
    EXPECT_TRUE(exportAction(*table)->isEnabled());

    words->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(words));
    QTest::keyClick(words->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(asks.suggestedPaths.empty()) << "no file dialog";
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_TRUE(alerts.alerts.empty());
}

// A start naming a file that is not there: a document alert with OK, not the error report.
TEST_F(ApplicationMenu, AMissingFileOfAStartIsToldInADocumentAlert)
{
    delegate.openArguments({(folder() / "missing.md").string()});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delegate.isTellingUnopenedFiles(); }, 10'000));
    ASSERT_EQ(asks.alerts.size(), 1u);
    EXPECT_EQ(asks.alerts[0].messageText, "The file \u201Cmissing.md\u201D couldn\u2019t be opened.");
    EXPECT_EQ(asks.alerts[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_TRUE(shownWindows().empty());
}

} // namespace
