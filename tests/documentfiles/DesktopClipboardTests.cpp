#include "DocumentFilesTestSupport.h"

#include "documentfiles/DesktopDocuments.h"
#include "formats/PasteboardAccess.h"
#include "window/GridView.h"

#include <QClipboard>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// The program's own documents, the general pasteboard put back as it was afterwards.
class DesktopClipboard : public DocumentFilesTest {
protected:
    ~DesktopClipboard() override
    {
        QApplication::closeAllWindows();
        desktop.reset();
        setGeneralPasteboard(previousPasteboard);
    }
    OpensDocuments& desktopDocuments()
    {
        if (!desktop)
            desktop = makeDesktopDocuments(ShellServices{logger, errors, alerts, emailer, settings, notifications, saveRecordsFolder()}, nullptr);
        return *desktop;
    }

    std::shared_ptr<Pasteboard> previousPasteboard = generalPasteboard();
    std::unique_ptr<OpensDocuments> desktop;
};

QMainWindow* windowTitled(const QString& title)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->windowTitle() == title)
            return window;
    return nullptr;
}

QAction* fileMenuItem(QMainWindow& window, const QString& title)
{
    for (QAction* action : window.menuBar()->findChildren<QAction*>())
        if (action->text() == title)
            return action;
    return nullptr;
}

TEST_F(DesktopClipboard, TheGeneralPasteboardIsTheDesktopClipboard)
{
    desktopDocuments();
    QApplication::clipboard()->setText("a\tb\n1\t2");
    EXPECT_EQ(PasteboardAccess().plainText(), "a\tb\n1\t2");
    EXPECT_EQ(PasteboardAccess().tabularText(), "a\tb\n1\t2");
    generalPasteboard()->setString("copied", PasteboardAccess::plainTextType());
    EXPECT_EQ(QApplication::clipboard()->text(), "copied");
}

TEST_F(DesktopClipboard, NewFromClipboardMakesAWindowOfTheMarkdownTableCopiedElsewhere)
{
    desktopDocuments().newDocument();
    QMainWindow* first = windowTitled("Untitled[*]");
    ASSERT_NE(first, nullptr);
    QAction* newFromClipboard = fileMenuItem(*first, "New from Clipboard");
    ASSERT_NE(newFromClipboard, nullptr);
    QApplication::clipboard()->setText("| a | b |\n|---|---|\n| x1 | y1 |\n| x2 | y2 |\n");
    newFromClipboard->trigger();
    QMainWindow* made = windowTitled("Untitled 2[*]");
    ASSERT_NE(made, nullptr);
    settle();
    const QAbstractItemModel* cells = made->findChild<GridView*>()->model();
    EXPECT_EQ(cells->data(cells->index(1, 1)).toString(), "y2");
    EXPECT_TRUE(alerts.alerts.empty());
}

// New from Clipboard makes documents of Markdown tables; tab-separated text is pasted into a table.
TEST_F(DesktopClipboard, TabSeparatedTextIsNoMarkdownTable)
{
    QApplication::clipboard()->setText("a\tb\n1\t2");
    documents().newDocumentFromClipboard();
    EXPECT_TRUE(documents().documents().empty());
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"Markdown Table Not Found"});
}

} // namespace
