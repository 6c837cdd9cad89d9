#include "WindowTestSupport.h"
#include "shell/RowNumbersMenuToggle.h"
#include "window/CellLineEdit.h"
#include "window/GridView.h"
#include "window/RowNumberColumn.h"
#include "window/TableWindowParts.h"
#include "window/WindowCommands.h"
#include "window/WindowInteraction.h"
#include "window/WindowFieldEditors.h"

#include <QAction>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

Table smallTable()
{
    return makeTable({"A", "B"}, {{CellData::text("x"), CellData::text("y")}, {CellData::text("z"), CellData()}});
}

struct MenuWindow : WindowFixture {
    MenuWindow() : WindowFixture(singleTableDocument(smallTable())) { controller->showWindow(); }
    WindowActions& actions() const { return controller->parts()->actions(); }
    GridView& grid() const { return controller->parts()->grid(); }
};

TEST(WindowRowNumbersTest, EveryWayOfShowingOrHidingReachesTheHandlerAndTheMenuPair)
{
    struct Case {
        const char* name;
        std::function<void(MenuWindow&)> act;
        bool shows;
    };
    const Case cases[] = {
        {"set by the row-number column's owner", [](MenuWindow& w) { w.controller->rowNumbers()->setShowRowNumbers(true); }, true},
        {"the window's toggle command", [](MenuWindow& w) { w.actions().toggleRowNumbers->trigger(); }, true},
        {"the menu's Show item", [](MenuWindow& w) { w.actions().showRowNumbers->trigger(); }, true},
        {"shown, then the menu's Hide item",
         [](MenuWindow& w) {
             w.controller->rowNumbers()->setShowRowNumbers(true);
             w.actions().hideRowNumbers->trigger();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWindow window;
        c.act(window);
        EXPECT_EQ(window.controller->rowNumbers()->showRowNumbers(), c.shows);
        EXPECT_EQ(window.grid().verticalHeader()->isVisibleTo(&window.controller->window()), c.shows);
        EXPECT_EQ(window.actions().hideRowNumbers->isVisible(), c.shows);
        EXPECT_EQ(window.actions().showRowNumbers->isVisible(), !c.shows);
    }
}

TEST(WindowRowNumbersTest, EachChangeIsSignalled)
{
    MenuWindow window;
    std::vector<bool> reported;
    window.controller->rowNumbers()->menuToggle()->setKeyWindowController(nullptr);
    QSignalSpy changed(window.controller->rowNumbers(), &ShowsRowNumbers::showRowNumbersChanged);
    window.controller->rowNumbers()->toggle();
    window.controller->rowNumbers()->toggle();
    window.controller->rowNumbers()->setShowRowNumbers(false);
    for (const QList<QVariant>& arguments : changed)
        reported.push_back(arguments[0].toBool());
    EXPECT_EQ(reported, (std::vector<bool>{true, false, false}));
}

TEST(WindowEditMenuTest, TheEditItemEndsAnOpenEditAndStartsOneOtherwise)
{
    MenuWindow window;
    window.select(1, 1);
    EXPECT_FALSE(window.controller->fieldEditors()->isFieldEditorActive());
    window.actions().toggleEditingSelectedCell->trigger();
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    EXPECT_TRUE(window.controller->fieldEditors()->isFieldEditorActive());

    window.grid().cellEditor()->setText("edited");
    window.actions().toggleEditingSelectedCell->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.controller->fieldEditors()->isFieldEditorActive());
    EXPECT_EQ(window.cell(1, 1), CellData::text("edited"));
}

// A file without tables shows no grid: no item that acts on a table or its cells may be used,
// and each comes back with a table.
TEST(WindowTableItemsTest, AreDisabledWhileTheWindowShowsNoTable)
{
    WindowFixture window(noTableDocument());
    window.controller->showWindow();
    QCoreApplication::processEvents();
    const WindowActions& actions = window.controller->parts()->actions();
    const WindowCommands& commands = window.controller->interaction()->commands();
    std::vector<std::pair<std::string, QAction*>> tableItems = {
        {"Edit Selected Cell", actions.toggleEditingSelectedCell}, {"Row Numbers", actions.toggleRowNumbers},
        {"Show Row Numbers", actions.showRowNumbers},              {"Hide Row Numbers", actions.hideRowNumbers},
        {"Copy Table", commands.clipboard().copyTable},           {"Paste", commands.clipboard().paste}};
    for (const TableCommand command : allTableCommands)
        if (QAction* action = commands.action(command))
            tableItems.emplace_back(commandName(command), action);
    for (const auto& [name, action] : tableItems)
        EXPECT_FALSE(action->isEnabled()) << name;

    window.store->dispatch(DocumentAction::Replace{singleTableDocument(smallTable())});
    window.select(1, 1);
    QCoreApplication::processEvents();
    // Of the menu's pair, the visible one (a hidden action is disabled as well).
    for (QAction* action : {actions.toggleEditingSelectedCell, actions.toggleRowNumbers, actions.showRowNumbers})
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    EXPECT_FALSE(actions.hideRowNumbers->isVisible());
}

} // namespace
