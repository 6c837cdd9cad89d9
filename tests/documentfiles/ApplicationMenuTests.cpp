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

    AppDelegate delegate{temporaryHome()};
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

// A menu as the user reads it: each item's text and key, a separator as "---", a submenu as
// its title followed by its items.
std::vector<std::string> itemsOf(const QMenu& menu)
{
    std::vector<std::string> items;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            items.push_back("---");
        } else if (const QMenu* submenu = action->menu()) {
            std::string item = action->text().toStdString() + " >";
            for (const std::string& inner : itemsOf(*submenu))
                item += " " + inner + ";";
            items.push_back(item);
        } else {
            const std::string key = action->shortcut().toString(QKeySequence::PortableText).toStdString();
            items.push_back(action->text().toStdString() + (key.empty() ? "" : " (" + key + ")"));
        }
    }
    return items;
}

// Read as soon as the window is there, without a turn of the event loop: no menu comes later.
TEST_F(ApplicationMenu, TheMenuBarHoldsItsMenusAndItemsInTheirOrder)
{
    delegate.openArguments({file("table.md", "| a |\n|---|\n| 1 |\n").string()});
    const std::vector<QMainWindow*> windows = shownWindows();
    ASSERT_EQ(windows.size(), 1u);
    std::vector<std::pair<std::string, std::vector<std::string>>> menus;
    for (QAction* entry : windows[0]->menuBar()->actions())
        menus.emplace_back(entry->text().toStdString(), entry->menu() ? itemsOf(*entry->menu()) : std::vector<std::string>{});
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"&File",
         {"&New (Ctrl+N)", "New Table\u2026 (Ctrl+Alt+N)", "New from Clipboard (Ctrl+Alt+Shift+V)", "&Open\u2026 (Ctrl+O)",
          "---", "&Save (Ctrl+S)", "Save &As\u2026 (Ctrl+Shift+S)", "&Export\u2026 (Ctrl+E)",
          "Open in External Editor (Ctrl+Shift+O)", "---", "&Close (Ctrl+F4)", "&Quit (Ctrl+Q)"}},
        {"&Edit",
         {"Undo (Ctrl+Z)", "Redo (Ctrl+Shift+Z)", "---", "Cut (Ctrl+X)", "Copy (Ctrl+C)", "Paste (Ctrl+V)",
          "Paste to Replace Table", "---", "Copy Table",
          "Copy Table As > Markdown; Tab-Separated Values; HTML; LaTeX; JSON;", "---", "Clear (Del)",
          "Edit Selected Cell"}},
        {"&Table",
         {"Add Row Above (Alt+Up)", "Add Row Below (Alt+Down)", "Prepend Row", "Append Row", "---",
          "Add Column Before (Alt+Left)", "Add Column After (Alt+Right)", "Prepend Column", "Append Column", "---",
          "Remove Row", "Remove Column", "Clear Row", "Clear Column", "---", "Align Left", "Center", "Align Right",
          "Remove Alignment", "---", "Resize Table...", "Prune", "---", "Rename Table"}},
        {"&View",
         {"Show Row Numbers", "Hide Row Numbers", "---", "Show Next Tab (Ctrl+PgDown)", "Show Previous Tab (Ctrl+PgUp)",
          "---", "Bigger (Ctrl++)", "Smaller (Ctrl+-)", "Actual Size (Ctrl+0)"}},
        {"&Settings", {"Settings\u2026 (Ctrl+,)"}},
        {"&Help",
         {"Keyboard Shortcuts (F1)", "Online Help", "---", "Release Notes", "Roadmap", "Send Feedback\u2026", "---",
          "About Coravelle"}},
    };
    EXPECT_EQ(menus, expected);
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
