// The menu bar's keyboard mode (Alt alone, or a menu opened with its Alt key and closed with
// Escape) holds the window's keys only while the user is in it. A window left for another one
// meanwhile and made active again gives its keys where they went before: to the grid, or to the
// cell or heading editor that was open. Keys go to the shown window, through Qt's shortcut and
// focus handling, as the window system's keys go.

#include "WindowTestSupport.h"
#include "window/CellLineEdit.h"
#include "window/GridView.h"
#include "window/HeadingEditor.h"
#include "window/TableWindowParts.h"
#include "window/WindowInteraction.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

struct MenuKeysWindow : WindowFixture {
    MenuKeysWindow() : WindowFixture(markdownDocument({makeTable({"Name", "Qty"}, {{CellData::text("a"), CellData::text("1")}})}))
    {
        controller->showWindow();
        QApplication::setActiveWindow(&controller->window());
        settle();
    }
    QWindow* shown() const { return controller->window().windowHandle(); }
    GridView& grid() const { return controller->parts()->grid(); }
    QLineEdit* headingEditor() const { return controller->interaction()->headingEditor().editor(); }
    QMenuBar& menuBar() const { return *controller->window().menuBar(); }
    void selectHeading(std::uint64_t column)
    {
        store->dispatch(TableTargetingAction{SelectionAction::selectCell(CellSelection(Index(column), RowSelection::heading())),
                                             Locator{0}});
    }

    // As the X server gives a modifier key: each event with the modifiers held before it, so
    // the press without Alt and the release with it.
    void tapAlt() const
    {
        qt_handleKeyEvent(shown(), QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
        settle();
        qt_handleKeyEvent(shown(), QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
        settle();
    }
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // A menu that is up has the keyboard, as it has on screen.
        QWidget* popup = QApplication::activePopupWidget();
        if (popup)
            QTest::keyClick(popup, key, modifiers);
        else
            QTest::keyClick(shown(), key, modifiers);
        settle();
    }
    void type(const std::string& text) const
    {
        for (const char c : text)
            QTest::keyClick(shown(), c);
        settle();
    }
    // A click on the window, where the window system gives it, on the body cell of the first
    // row or on the heading of a column (0-based).
    void clickCell(int column) const
    {
        const QRect cell = grid().visualRect(grid().model()->index(0, column));
        click(*grid().viewport(), cell.center());
    }
    void clickHeading(int column) const
    {
        const QHeaderView& header = *grid().horizontalHeader();
        click(*header.viewport(),
              QPoint(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2));
    }
    void click(const QWidget& widget, QPoint at) const
    {
        QTest::mouseClick(shown(), Qt::LeftButton, Qt::NoModifier, widget.mapTo(&controller->window(), at));
        settle();
    }
};

// Where the keyboard goes before the window is made active again, as a click on its title does.
enum class Away {
    // Another window of the program.
    otherWindow,
    // Another program's window: none of the program's is active meanwhile.
    otherProgram,
    // Nowhere: the window stays active.
    nowhere,
};

void leaveAndComeBack(MenuKeysWindow& window, Away away)
{
    if (away == Away::nowhere)
        return;
    QWidget other;
    other.resize(200, 100);
    if (away == Away::otherWindow)
        other.show();
    QApplication::setActiveWindow(away == Away::otherWindow ? &other : nullptr);
    settle();
    ASSERT_FALSE(window.controller->window().isActiveWindow());
    QApplication::setActiveWindow(&window.controller->window());
    settle();
    ASSERT_TRUE(window.controller->window().isActiveWindow());
}

// Where the user was before going into the menu bar.
enum class Field { grid, cellEditor, headingEditor };

// The first cell selected; in an editor, "Na" typed into the first cell or the first heading,
// which opens its editor with that text.
void startIn(MenuKeysWindow& window, Field field)
{
    if (field == Field::headingEditor)
        window.selectHeading(1);
    else
        window.select(1, 1);
    if (field != Field::grid) {
        window.type("Na");
        ASSERT_TRUE(window.grid().cellEditor() || window.headingEditor()) << "typing opened no editor";
    }
}

struct MenuKeysCase {
    std::string name;
    Field field;
    std::function<void(MenuKeysWindow&)> intoMenuBar;
    Away away = Away::otherWindow;
};
std::ostream& operator<<(std::ostream& out, const MenuKeysCase& c) { return out << c.name; }

void loneAltTap(MenuKeysWindow& window)
{
    window.tapAlt();
    ASSERT_NE(window.menuBar().activeAction(), nullptr) << "Alt alone did not highlight the first menu title";
}

// Alt+V shows the View menu; one Escape closes it and leaves the menu bar in its keyboard mode.
void viewMenuThenEscape(MenuKeysWindow& window)
{
    window.type(Qt::Key_V, Qt::AltModifier);
    ASSERT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr) << "Alt+V showed no menu";
    window.type(Qt::Key_Escape);
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr) << "Escape left the menu up";
}

// Into the menu bar and out again with Escape, without leaving the window.
void altTapThenEscape(MenuKeysWindow& window)
{
    loneAltTap(window);
    window.type(Qt::Key_Escape);
    ASSERT_EQ(window.menuBar().activeAction(), nullptr) << "Escape left the menu bar's keyboard mode on";
}

class MenuBarKeysTest : public ::testing::TestWithParam<MenuKeysCase> {};

TEST_P(MenuBarKeysTest, TypedTextLandsWhereItWentBeforeTheMenuBar)
{
    const MenuKeysCase& c = GetParam();
    MenuKeysWindow window;
    ASSERT_NO_FATAL_FAILURE(startIn(window, c.field));
    c.intoMenuBar(window);
    leaveAndComeBack(window, c.away);

    window.type("me");
    if (c.field == Field::cellEditor)
        ASSERT_NE(window.grid().cellEditor(), nullptr) << "the cell editor was closed";
    if (c.field == Field::headingEditor)
        ASSERT_NE(window.headingEditor(), nullptr) << "the heading editor was closed";
    window.type(Qt::Key_Return);

    if (c.field == Field::headingEditor) {
        EXPECT_EQ(window.selectedTable().heading(Index(1)), ColumnHeading::text("Name"));
    } else {
        const std::string expected = c.field == Field::cellEditor ? "Name" : "me";
        EXPECT_EQ(window.cell(1, 1), CellData::text(expected));
    }
    EXPECT_EQ(window.menuBar().activeAction(), nullptr) << "a menu title is still highlighted";
}

INSTANTIATE_TEST_SUITE_P(
    MenuBarKeys, MenuBarKeysTest,
    ::testing::Values(MenuKeysCase{"lone_alt_tap", Field::grid, loneAltTap},
                      MenuKeysCase{"view_menu_then_escape", Field::grid, viewMenuThenEscape},
                      MenuKeysCase{"lone_alt_tap_in_a_cell_editor", Field::cellEditor, loneAltTap},
                      MenuKeysCase{"view_menu_then_escape_in_a_cell_editor", Field::cellEditor, viewMenuThenEscape},
                      MenuKeysCase{"lone_alt_tap_in_a_heading_editor", Field::headingEditor, loneAltTap},
                      MenuKeysCase{"view_menu_then_escape_in_a_heading_editor", Field::headingEditor, viewMenuThenEscape},
                      MenuKeysCase{"lone_alt_tap_then_another_program", Field::grid, loneAltTap, Away::otherProgram},
                      MenuKeysCase{"view_menu_then_escape_in_a_cell_editor_then_another_program", Field::cellEditor,
                                   viewMenuThenEscape, Away::otherProgram},
                      // Only the menu bar took the keyboard, for a while: the edit stays open.
                      MenuKeysCase{"alt_tap_then_escape_in_a_cell_editor", Field::cellEditor, altTapThenEscape, Away::nowhere},
                      MenuKeysCase{"alt_tap_then_escape_in_a_heading_editor", Field::headingEditor, altTapThenEscape,
                                   Away::nowhere}),
    [](const auto& info) { return info.param.name; });

// What a click after the menu bar hits: the body cell or the heading of the second column.
enum class Clicked { cell, heading };

struct ClickCase {
    std::string name;
    Field field;
    std::function<void(MenuKeysWindow&)> intoMenuBar;
    Clicked clicked;
};
std::ostream& operator<<(std::ostream& out, const ClickCase& c) { return out << c.name; }

class ClickAfterMenuBarTest : public ::testing::TestWithParam<ClickCase> {};

// A click in the window while the menu bar has the keyboard acts as it does without the Alt: it
// leaves the menu bar, ends the open edit keeping its text, and selects what it hits, which then
// takes the typed keys.
TEST_P(ClickAfterMenuBarTest, EndsTheEditKeepingItsTextAndSelectsWhatItHits)
{
    const ClickCase& c = GetParam();
    MenuKeysWindow window;
    ASSERT_NO_FATAL_FAILURE(startIn(window, c.field));
    c.intoMenuBar(window);

    if (c.clicked == Clicked::cell)
        window.clickCell(1);
    else
        window.clickHeading(1);
    EXPECT_EQ(window.menuBar().activeAction(), nullptr) << "the menu bar is still in its keyboard mode";
    EXPECT_EQ(window.grid().cellEditor(), nullptr) << "the cell editor is still open";
    EXPECT_EQ(window.headingEditor(), nullptr) << "the heading editor is still open";
    if (c.field == Field::headingEditor)
        EXPECT_EQ(window.selectedTable().heading(Index(1)), ColumnHeading::text("Na"));
    else
        EXPECT_EQ(window.cell(1, 1), CellData::text("Na"));

    window.type("z");
    window.type(Qt::Key_Return);
    if (c.clicked == Clicked::cell)
        EXPECT_EQ(window.cell(2, 1), CellData::text("z")) << "the clicked cell did not take the keys";
    else
        EXPECT_EQ(window.selectedTable().heading(Index(2)), ColumnHeading::text("z"))
            << "the clicked heading did not take the keys";
}

INSTANTIATE_TEST_SUITE_P(MenuBarKeys, ClickAfterMenuBarTest,
                         ::testing::Values(ClickCase{"lone_alt_tap_in_a_cell_editor_then_a_cell", Field::cellEditor,
                                                     loneAltTap, Clicked::cell},
                                           ClickCase{"lone_alt_tap_in_a_cell_editor_then_a_heading", Field::cellEditor,
                                                     loneAltTap, Clicked::heading},
                                           ClickCase{"view_menu_then_escape_in_a_cell_editor_then_a_cell",
                                                     Field::cellEditor, viewMenuThenEscape, Clicked::cell},
                                           ClickCase{"lone_alt_tap_in_a_heading_editor_then_a_cell",
                                                     Field::headingEditor, loneAltTap, Clicked::cell}),
                         [](const auto& info) { return info.param.name; });

} // namespace
