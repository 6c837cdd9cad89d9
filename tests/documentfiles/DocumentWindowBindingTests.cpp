#include "DocumentFilesTestSupport.h"

#include "window/DocumentTabBar.h"
#include "window/TableWindowParts.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using DocumentWindow = DocumentFilesTest;

const std::string twoTables = "| a |\n|---|\n| 1 |\n\n| b |\n|---|\n| 2 |\n";

void selectTable(TableDocument& document, std::int64_t index)
{
    document.store().dispatch(StoreAction(DocumentAction::SelectTable{Locator{index}}));
}

int shownTab(const DocumentWindowBinding& window) { return window.windowController().parts()->tabBar().currentIndex(); }

TEST_F(DocumentWindow, DrawsTheStoreFromItsLoadUntilItCloses)
{
    auto document = openedDocument(file("two.md", twoTables), "net.daringfireball.markdown");
    DocumentWindowBinding& window = giveWindow(*document);
    EXPECT_EQ(document->windowForSheet(), nullptr);
    selectTable(*document, 1);

    // Loading the window draws the state the store holds by then.
    window.showWindow();
    ASSERT_NE(document->windowForSheet(), nullptr);
    EXPECT_EQ(shownTab(window), 1);
    selectTable(*document, 0);
    EXPECT_EQ(shownTab(window), 0);

    QSignalSpy closed(document.get(), &TableDocument::closed);
    EXPECT_TRUE(document->windowForSheet()->close());
    EXPECT_EQ(closed.count(), 1);
    selectTable(*document, 1);
    EXPECT_EQ(shownTab(window), 0);
    EXPECT_FALSE(document->autosaveScheduled());
}

TEST_F(DocumentWindow, GoesWithTheDocument)
{
    auto document = openedDocument(file("two.md", twoTables), "net.daringfireball.markdown");
    giveWindow(*document).showWindow();
    QPointer<QWidget> window = document->windowForSheet();
    ASSERT_TRUE(window && window->isVisible());
    document.reset();
    settle();
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_TRUE(asks.alerts.empty());
}

} // namespace
