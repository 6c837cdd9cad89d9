#include "WindowTestSupport.h"
#include "interaction/HandlesUserInterfaceEvents.h"
#include "settings/AppSettings.h"
#include "window/GridContextMenus.h"
#include "window/GridHeaderView.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/NoticeStrip.h"
#include "window/RowNumberColumn.h"
#include "window/SelectionOverlay.h"
#include "window/TableWindowParts.h"
#include "window/WindowCommands.h"
#include "window/WindowInteraction.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }

Table threeByThree()
{
    return makeTable({"A", "B", "C"}, {{CellData::text("a1"), CellData::text("b1"), CellData::integer(1)},
                                       {CellData::text("a2"), CellData::text("b2"), CellData::integer(2)},
                                       {CellData::text("a3"), CellData::text("b3"), CellData::integer(3)}});
}

// What reached the document's event handler.
struct RecordingEventHandler : HandlesUserInterfaceEvents {
    std::vector<std::string> calls;
    void record(std::string call) { calls.push_back(std::move(call)); }
    static std::string at(const CellSelection& cell)
    {
        return std::to_string(cell.columnSelection.value) + ":" + (cell.row() ? std::to_string(cell.row()->value) : "heading");
    }
    void openFileWithDefaultEditor() override { record("openFileWithDefaultEditor"); }
    void copyColumn(Index column) override { record("copyColumn " + std::to_string(column.value)); }
    void copyRow(Index row) override { record("copyRow " + std::to_string(row.value)); }
    void copySelection(const CellSelection& cell) override { record("copySelection " + at(cell)); }
    void copyTable() override { record("copyTable"); }
    void copyTableAsLatex() override { record("copyTableAsLatex"); }
    void copyTableAsMarkdown() override { record("copyTableAsMarkdown"); }
    void copyTableAsTabular() override { record("copyTableAsTabular"); }
    void copyTableAsHTML() override { record("copyTableAsHTML"); }
    void copyTableAsJSON() override { record("copyTableAsJSON"); }
    void pasteToReplaceTable() override { record("pasteToReplaceTable"); }
    void paste(const CellSelection& cell) override { record("paste " + at(cell)); }
    void resizeTable() override { record("resizeTable"); }
    void prune() override { record("prune"); }
};

struct InteractionWindow : WindowFixture {
    explicit InteractionWindow(Table table = threeByThree()) : WindowFixture(singleTableDocument(std::move(table)))
    {
        controller->setEventHandler(&handler);
        controller->showWindow();
        QApplication::setActiveWindow(&controller->window());
        grid().setFocus();
    }
    GridView& grid() const { return controller->parts()->grid(); }
    WindowInteraction& interaction() const { return *controller->interaction(); }
    WindowCommands& commands() const { return interaction().commands(); }
    QAction* action(TableCommand command) const { return commands().action(command); }
    std::optional<CellSelection> selected() const
    {
        const auto selection = controller->parts()->selectionSource().selection();
        return selection ? std::optional(selection->cellSelection) : std::nullopt;
    }
    void selectHeading(std::uint64_t column)
    {
        store->dispatch(TableTargetingAction{SelectionAction::selectCell(CellSelection(Index(column), RowSelection::heading())),
                                             std::nullopt});
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(&grid(), key, modifiers); }
    QMenu* openMenu() const { return interaction().contextMenus().openMenu(); }
    QAction* menuItem(const QString& title) const
    {
        for (QAction* item : openMenu()->actions())
            if (item->text() == title)
                return item;
        return nullptr;
    }

    RecordingEventHandler handler;
    BeepCounter beeps;
};

// ---- toolbar ----

TEST(WindowToolbarTest, ShowsItsButtonsInOrderWithLabelsAndTooltips)
{
    InteractionWindow window;
    std::vector<std::pair<QString, QString>> shown;
    for (QAction* action : window.interaction().toolbar().actions())
        if (!action->isSeparator() && !action->iconText().isEmpty())
            shown.emplace_back(action->iconText(), action->toolTip());
    const std::vector<std::pair<QString, QString>> expected = {
        {"Row Numbers", "Show/Hide Row Numbers"}, {"Before", "Add Column Before"}, {"After", "Add Column After"},
        {"End", "Append Column"},                 {"Remove Col", "Remove Column"}, {"Above", "Add Row Above"},
        {"Below", "Add Row Below"},               {"Bottom", "Append Row"},        {"Remove Row", "Remove Row"},
        {"Left", "Align Left"},                   {"Center", "Center"},            {"Right", "Align Right"},
        {"None", "Remove Alignment"},             {"Prune", "Prune"},
    };
    EXPECT_EQ(shown, expected);
    for (QAction* action : window.interaction().toolbar().actions()) {
        if (!action->isSeparator() && !action->iconText().isEmpty()) {
            EXPECT_FALSE(action->icon().isNull()) << action->iconText().toStdString();
        }
    }
}

struct EnablingCase {
    const char* name;
    Table table;
    // Column and row to select; row 0 the heading row; none: no selection.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> selection;
    std::vector<TableCommand> enabled;
    std::vector<TableCommand> disabled;
};
std::ostream& operator<<(std::ostream& out, const EnablingCase& c) { return out << c.name; }

class ToolbarEnablingTest : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(ToolbarEnablingTest, FollowsTheOneRule)
{
    const EnablingCase& c = GetParam();
    InteractionWindow window(c.table);
    if (c.selection) {
        if (c.selection->second == 0)
            window.selectHeading(c.selection->first);
        else
            window.select(c.selection->first, c.selection->second);
    }
    for (const TableCommand command : c.enabled)
        EXPECT_TRUE(window.action(command)->isEnabled()) << commandName(command);
    for (const TableCommand command : c.disabled)
        EXPECT_FALSE(window.action(command)->isEnabled()) << commandName(command);
}

using enum TableCommand;
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolbarEnablingTest,
    ::testing::Values(
        EnablingCase{"nothing_selected", threeByThree(), std::nullopt, {appendColumn, appendRow, prune},
                     {insertColumnBefore, insertColumnAfter, insertRowAbove, insertRowBelow, removeColumn, removeRow,
                      alignColumnLeft, clearSelectedCells}},
        EnablingCase{"heading_selected", threeByThree(), std::pair{2ull, 0ull}, {insertRowBelow, insertColumnBefore, removeColumn},
                     {insertRowAbove, removeRow, clearSelectedRow}},
        EnablingCase{"text_cell_selected", threeByThree(), std::pair{1ull, 2ull},
                     {insertRowAbove, removeRow, alignColumnLeft, alignColumnCenter, alignColumnRight, removeColumnAlignment}, {}},
        EnablingCase{"number_cell_selected", threeByThree(), std::pair{3ull, 2ull}, {removeRow},
                     {alignColumnLeft, alignColumnCenter, alignColumnRight, removeColumnAlignment}},
        EnablingCase{"one_column_table", makeTable({"A"}, {{CellData::text("x")}, {CellData::text("y")}}), std::pair{1ull, 1ull},
                     {removeRow}, {removeColumn}},
        EnablingCase{"one_row_table", makeTable({"A", "B"}, {{CellData::text("x"), CellData::text("y")}}), std::pair{1ull, 1ull},
                     {removeColumn}, {removeRow}},
        EnablingCase{"selection_beyond_the_table", threeByThree(), std::pair{1ull, 9ull}, {appendRow},
                     {removeRow, clearSelectedCells, insertRowAbove}}));

TEST(WindowToolbarTest, AlignmentButtonsShowTheSelectedColumnsAlignment)
{
    InteractionWindow window;
    window.select(1, 1);
    window.action(alignColumnRight)->trigger();
    EXPECT_EQ(window.selectedTable().alignment(Index(1)), Alignment::right);
    EXPECT_TRUE(window.action(alignColumnRight)->isChecked());
    EXPECT_FALSE(window.action(alignColumnLeft)->isChecked());
}

TEST(WindowToolbarTest, ClickingTheCheckedAlignmentAgainKeepsItCheckedAndChangesNothing)
{
    InteractionWindow window;
    window.select(1, 1);
    window.action(alignColumnRight)->trigger();
    window.undo.removeAllActions();
    window.action(alignColumnRight)->trigger();
    EXPECT_TRUE(window.action(alignColumnRight)->isChecked());
    EXPECT_FALSE(window.undo.canUndo());
}

TEST(WindowToolbarTest, InsertAndRemoveFromTheToolbarAreOneUndoStepEach)
{
    InteractionWindow window;
    window.select(2, 2);
    window.action(insertRowBelow)->trigger();
    EXPECT_EQ(window.selectedTable().tableSize().rows.value, 4u);
    EXPECT_EQ(window.selected(), CellSelection(Index(2), Index(3))) << "the new row's cell is selected";
    window.action(removeColumn)->trigger();
    EXPECT_EQ(window.selectedTable().tableSize().columns.value, 2u);
    window.undo.undo();
    window.undo.undo();
    EXPECT_EQ(window.selectedTable().tableSize().rows.value, 3u);
    EXPECT_EQ(window.selectedTable().tableSize().columns.value, 3u);
}

// ---- key bindings ----

TEST(WindowKeyBindingTest, DeleteClearsTheSelectedCell)
{
    InteractionWindow window;
    window.select(2, 1);
    window.press(Qt::Key_Delete);
    EXPECT_EQ(window.cell(2, 1), CellData::empty());
    window.select(1, 3);
    window.press(Qt::Key_Backspace);
    EXPECT_EQ(window.cell(1, 3), CellData::empty());
}

TEST(WindowKeyBindingTest, DeleteBeyondTheTableNeitherGrowsItNorLeavesAnUndoStep)
{
    InteractionWindow window;
    window.select(1, 7);
    window.press(Qt::Key_Delete);
    EXPECT_EQ(window.selectedTable().tableSize().rows.value, 3u);
    EXPECT_FALSE(window.undo.canUndo());
}

TEST(WindowKeyBindingTest, DeleteOnAnEmptyCellLeavesNoUndoStep)
{
    InteractionWindow window(makeTable({"A"}, {{CellData()}, {CellData::text("x")}}));
    window.select(1, 1);
    window.press(Qt::Key_Delete);
    EXPECT_FALSE(window.undo.canUndo());
}

TEST(WindowKeyBindingTest, ClipboardKeysReachTheEventHandlerWithTheSelectedCell)
{
    InteractionWindow window;
    window.select(2, 3);
    window.press(Qt::Key_C, Qt::ControlModifier);
    window.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.handler.calls, (std::vector<std::string>{"copySelection 2:3", "paste 2:3"}));
}

TEST(WindowKeyBindingTest, PasteWithoutASelectionDoesNothing)
{
    InteractionWindow window;
    window.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(window.handler.calls.empty());
    EXPECT_FALSE(window.commands().clipboard().paste->isEnabled());
}

TEST(WindowKeyBindingTest, CutCopiesThenClearsInOneUndoStep)
{
    InteractionWindow window;
    window.select(1, 2);
    window.press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(window.handler.calls, (std::vector<std::string>{"copySelection 1:2"}));
    EXPECT_EQ(window.cell(1, 2), CellData::empty());
    window.undo.undo();
    EXPECT_EQ(window.cell(1, 2), CellData::text("a2"));
}

TEST(WindowKeyBindingTest, ControlAChangesNothing)
{
    InteractionWindow window;
    window.select(2, 2);
    window.press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.selected(), CellSelection(Index(2), Index(2)));
    EXPECT_FALSE(window.grid().isEditingCell());
}

struct NavigationKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    CellSelection expected; // from cell 2, 2
};
std::ostream& operator<<(std::ostream& out, const NavigationKeyCase& c) { return out << c.name; }

class NavigationKeyTest : public ::testing::TestWithParam<NavigationKeyCase> {};

TEST_P(NavigationKeyTest, MovesTheDocumentsSelection)
{
    const NavigationKeyCase& c = GetParam();
    InteractionWindow window;
    window.select(2, 2);
    window.press(c.key, c.modifiers);
    EXPECT_EQ(window.selected(), c.expected);
    EXPECT_FALSE(window.undo.canUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationKeyTest,
    ::testing::Values(NavigationKeyCase{"right", Qt::Key_Right, Qt::NoModifier, CellSelection(Index(3), Index(2))},
                      NavigationKeyCase{"up", Qt::Key_Up, Qt::NoModifier, CellSelection(Index(2), Index(1))},
                      NavigationKeyCase{"home", Qt::Key_Home, Qt::NoModifier, CellSelection(Index(1), Index(2))},
                      NavigationKeyCase{"end", Qt::Key_End, Qt::NoModifier, CellSelection(Index(3), Index(2))},
                      NavigationKeyCase{"control_home", Qt::Key_Home, Qt::ControlModifier, CellSelection(Index(2), Index(1))},
                      NavigationKeyCase{"control_end", Qt::Key_End, Qt::ControlModifier, CellSelection(Index(2), Index(3))},
                      NavigationKeyCase{"page_down_scrolls_only", Qt::Key_PageDown, Qt::NoModifier,
                                        CellSelection(Index(2), Index(2))}));

TEST(WindowKeyBindingTest, UndoAndRedoStepThroughTheDocumentsHistory)
{
    InteractionWindow window;
    window.controller->setUndoManager(&window.undo);
    const QAction* undo = window.commands().clipboard().undo;
    EXPECT_FALSE(undo->isEnabled());
    window.select(1, 1);
    window.press(Qt::Key_Delete);
    EXPECT_TRUE(undo->isEnabled());
    window.press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.cell(1, 1), CellData::text("a1"));
    window.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.cell(1, 1), CellData::empty());
    window.controller->setUndoManager(nullptr);
}

TEST(WindowMenusTest, EditTableAndViewMenusHoldTheWindowsOwnActions)
{
    InteractionWindow window;
    settle();
    std::map<QString, QMenu*> menus;
    for (QAction* entry : window.controller->window().menuBar()->actions())
        if (entry->menu())
            menus[entry->text()] = entry->menu();
    ASSERT_TRUE(menus.contains("&Edit") && menus.contains("&Table") && menus.contains("&View"));
    EXPECT_TRUE(menus["&Edit"]->actions().contains(window.commands().clipboard().paste));
    EXPECT_TRUE(menus["&Table"]->actions().contains(window.action(removeRow)));
    EXPECT_TRUE(menus["&View"]->actions().contains(window.controller->parts()->actions().showRowNumbers));
    EXPECT_TRUE(menus["&View"]->actions().contains(window.controller->parts()->actions().hideRowNumbers));
}

// A key that opens a menu right after the window shows finds it: the menus are built as the
// window loads, not on a later turn.
TEST(WindowMenusTest, TheMenusAreThereOnceTheWindowHasLoaded)
{
    WindowFixture window(singleTableDocument(threeByThree()));
    std::vector<std::string> titles;
    for (QAction* entry : window.controller->window().menuBar()->actions())
        titles.push_back(entry->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"&Edit", "&Table", "&View"}));
}

// ---- context menus ----

TEST(GridContextMenuTest, RightClickOnAHeadingSelectsItThenOpensTheColumnMenu)
{
    InteractionWindow window;
    QHeaderView* headings = window.grid().horizontalHeader();
    window.interaction().contextMenus().headerClicked(QPoint(headings->sectionViewportPosition(2) + 3, 3));
    EXPECT_EQ(window.selected(), CellSelection(Index(3), RowSelection::heading()));
    EXPECT_EQ(window.openMenu(), nullptr) << "the menu opens on the next turn, after the selection";
    settle();
    ASSERT_NE(window.openMenu(), nullptr);
    window.menuItem("Remove Column")->trigger();
    EXPECT_EQ(window.selectedTable().tableSize().columns.value, 2u);
    EXPECT_EQ(window.selectedTable().heading(Index(2)), ColumnHeading::text("B"));
}

TEST(GridContextMenuTest, RightClickBelowTheLastRowOpensThatColumnsMenu)
{
    InteractionWindow window;
    GridView& grid = window.grid();
    const QRect cell = grid.visualRect(grid.gridModel().index(2, 1));
    ASSERT_LT(cell.bottom() + 10, grid.viewport()->height());
    window.interaction().contextMenus().contentClicked(QPoint(cell.center().x(), cell.bottom() + 10));
    settle();
    ASSERT_NE(window.openMenu(), nullptr);
    EXPECT_NE(window.menuItem("Copy Column"), nullptr);
    window.menuItem("Copy Column")->trigger();
    EXPECT_EQ(window.handler.calls, (std::vector<std::string>{"copyColumn 2"}));
}

TEST(GridContextMenuTest, RightClickRightOfTheLastColumnDoesNothing)
{
    InteractionWindow window;
    GridView& grid = window.grid();
    const QRect cell = grid.visualRect(grid.gridModel().index(0, 2));
    ASSERT_LT(cell.right() + 10, grid.viewport()->width());
    window.interaction().contextMenus().contentClicked(QPoint(cell.right() + 10, cell.center().y()));
    settle();
    EXPECT_EQ(window.openMenu(), nullptr);
    EXPECT_EQ(window.selected(), std::nullopt);
}

TEST(GridContextMenuTest, CellMenuActsOnTheClickedCell)
{
    InteractionWindow window;
    GridView& grid = window.grid();
    window.interaction().contextMenus().contentClicked(grid.visualRect(grid.gridModel().index(1, 0)).center());
    settle();
    ASSERT_NE(window.openMenu(), nullptr);
    EXPECT_EQ(window.selected(), CellSelection(Index(1), Index(2)));
    window.menuItem("Add Row Above")->trigger();
    EXPECT_EQ(window.selectedTable().tableSize().rows.value, 4u);
    EXPECT_EQ(window.cell(1, 2), CellData::empty());
    EXPECT_EQ(window.cell(1, 3), CellData::text("a2"));
}

TEST(GridContextMenuTest, RowMenuLeavesTheSelectionAndInsertsBelowItsRow)
{
    InteractionWindow window;
    window.controller->rowNumbers()->toggle();
    window.select(3, 1);
    QHeaderView* rowNumbers = window.grid().verticalHeader();
    window.interaction().contextMenus().rowNumberClicked(QPoint(3, rowNumbers->sectionViewportPosition(1) + 2));
    settle();
    ASSERT_NE(window.openMenu(), nullptr);
    EXPECT_EQ(window.selected(), CellSelection(Index(3), Index(1)));
    window.menuItem("Add Row Below")->trigger();
    EXPECT_EQ(window.selectedTable().tableSize().rows.value, 4u);
    EXPECT_EQ(window.cell(1, 3), CellData::empty());
    EXPECT_EQ(window.cell(1, 4), CellData::text("a3"));
}

TEST(GridContextMenuTest, RowMenuOnATemporaryRowOffersOnlyAdding)
{
    InteractionWindow window;
    window.controller->rowNumbers()->toggle();
    window.select(1, 5); // the grid shows temporary rows up to the selection
    ASSERT_GE(window.grid().gridModel().rowCount(), 5);
    QHeaderView* rowNumbers = window.grid().verticalHeader();
    window.interaction().contextMenus().rowNumberClicked(QPoint(3, rowNumbers->sectionViewportPosition(4) + 2));
    settle();
    ASSERT_NE(window.openMenu(), nullptr);
    for (const char* acting : {"Copy Row", "Clear Row", "Remove Row", "Add Row Below", "Add Row Above"})
        EXPECT_FALSE(window.menuItem(acting)->isEnabled()) << acting;
    for (const char* adding : {"Append Row", "Prepend Row", "Append Column", "Prepend Column"})
        EXPECT_TRUE(window.menuItem(adding)->isEnabled()) << adding;
}

TEST(GridContextMenuTest, ShiftF10AndTheMenuKeyOpenTheSelectedCellsMenu)
{
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
        InteractionWindow window;
        window.select(2, 2);
        window.press(key, Qt::KeyboardModifiers(modifiers));
        ASSERT_NE(window.openMenu(), nullptr) << key;
        EXPECT_NE(window.menuItem("Copy"), nullptr);
        window.openMenu()->close();
    }
}

TEST(GridContextMenuTest, MenuKeyWithoutASelectionOpensNothing)
{
    InteractionWindow window;
    window.press(Qt::Key_Menu);
    EXPECT_EQ(window.openMenu(), nullptr);
}

// ---- selection outline ----

TEST(SelectionOverlayTest, OutlinesTheSelectedCellAndFollowsScrolling)
{
    std::vector<std::vector<CellData>> rows;
    for (int row = 0; row < 200; ++row)
        rows.push_back({CellData::integer(row), CellData::text("x")});
    InteractionWindow window(makeTable({"N", "T"}, rows));
    SelectionOverlay& overlay = window.interaction().selectionOverlay();
    EXPECT_FALSE(overlay.isVisible());
    window.select(2, 3);
    GridView& grid = window.grid();
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_TRUE(overlay.geometry().contains(grid.visualRect(grid.gridModel().index(2, 1))));
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->value() + 1);
    EXPECT_TRUE(overlay.geometry().contains(grid.visualRect(grid.gridModel().index(2, 1))));
    window.selectHeading(2);
    EXPECT_FALSE(overlay.isVisible()) << "the header outlines a heading";
}

TEST(GridHeaderViewTest, TheColumnHeaderOutlinesTheSelectedHeadingOnly)
{
    InteractionWindow window;
    auto* headings = qobject_cast<GridHeaderView*>(window.grid().horizontalHeader());
    ASSERT_NE(headings, nullptr);
    EXPECT_EQ(headings->outlinedSection(), -1);
    window.selectHeading(2);
    EXPECT_EQ(headings->outlinedSection(), 1);
    window.select(2, 1);
    EXPECT_EQ(headings->outlinedSection(), -1);
}

TEST(GridHeaderViewTest, RowNumbersAreFixedSectionsShownByTheToggle)
{
    InteractionWindow window;
    auto* rowNumbers = qobject_cast<GridHeaderView*>(window.grid().verticalHeader());
    ASSERT_NE(rowNumbers, nullptr);
    EXPECT_EQ(rowNumbers->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_FALSE(rowNumbers->isVisible());
    window.controller->rowNumbers()->toggle();
    EXPECT_TRUE(rowNumbers->isVisible());
    EXPECT_EQ(rowNumbers->outlinedSection(), -1);
}

// ---- notice strip ----

TEST(NoticeStripTest, OpensWithTheMessageAndClosesAgain)
{
    InteractionWindow window;
    NoticeStrip& strip = window.interaction().noticeStrip();
    EXPECT_EQ(strip.stripHeight(), 0);
    window.controller->display(std::string("New contents in a.md."));
    EXPECT_EQ(strip.message(), "New contents in a.md.");
    EXPECT_TRUE(strip.isOpen());
    strip.setStripHeight(NoticeStrip::openHeight);
    EXPECT_EQ(strip.width(), window.controller->parts()->content().width());
    strip.hideNotice();
    EXPECT_FALSE(strip.isOpen());
}

TEST(NoticeStripTest, ANewerNoticeRestartsTheOneTimer)
{
    InteractionWindow window;
    NoticeStrip& strip = window.interaction().noticeStrip();
    strip.display("first");
    strip.display("second");
    EXPECT_EQ(strip.message(), "second");
    EXPECT_TRUE(strip.isOpen());
    EXPECT_GT(strip.remainingMilliseconds(), NoticeStrip::shownMilliseconds - 1000);
}

} // namespace
