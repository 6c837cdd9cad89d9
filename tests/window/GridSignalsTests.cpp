// What the grid and the window's other widgets tell in their signals, heard with QSignalSpy:
// keys go to the shown window, as a user gives them.

#include "WindowTestSupport.h"
#include "window/AddTablePopup.h"
#include "window/CellLineEdit.h"
#include "window/GridContextMenus.h"
#include "window/GridView.h"
#include "window/HeadingEditor.h"
#include "window/TabBarController.h"
#include "window/TableWindowParts.h"
#include "window/WindowCommands.h"
#include "window/WindowInteraction.h"
#include "window/WindowOwnCommands.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }

Table mixedTable()
{
    return makeTable({"Name", "Count", "Done"}, {{CellData::text("a"), CellData::integer(1), CellData::boolean(false)},
                                                 {CellData::text("b"), CellData::integer(2), CellData::boolean(true)},
                                                 {CellData::text("c"), CellData::integer(3), CellData::boolean(false)}});
}

struct SignalWindow : WindowFixture {
    explicit SignalWindow(Document document = singleTableDocument(mixedTable())) : WindowFixture(std::move(document))
    {
        controller->showWindow();
        QApplication::setActiveWindow(&controller->window());
        grid().setFocus();
        settle();
    }

    GridView& grid() const { return controller->parts()->grid(); }
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(controller->window().windowHandle(), key, modifiers);
    }
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(controller->window().windowHandle(), c.toLatin1());
    }
    BeepCounter beeps;
};

Coordinates at(std::uint64_t column, std::uint64_t row) { return Coordinates{Index(column), Index(row)}; }

TEST(GridSignalsTest, EndedEditTellsItsValueOnceAfterTheEditorClosed)
{
    SignalWindow window;
    QSignalSpy edited(&window.grid(), &GridView::cellEdited);
    bool editorOpenWhenTold = true;
    QObject::connect(&window.grid(), &GridView::cellEdited, &window.grid(),
                     [&] { editorOpenWhenTold = window.grid().cellEditor() != nullptr; });
    window.select(2, 1);
    window.type("42");
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    EXPECT_EQ(edited.count(), 0) << "typing stores nothing yet";
    window.type(Qt::Key_Return);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited[0][0].value<Coordinates>(), at(2, 1));
    EXPECT_EQ(edited[0][1].value<CellData>(), CellData::integer(42));
    EXPECT_FALSE(editorOpenWhenTold);
    EXPECT_EQ(window.cell(2, 1), CellData::integer(42));
}

struct EndCase {
    const char* name;
    QString typed;
    Qt::Key key;
    bool editorStaysOpen;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c) { return out << c.name; }

class GridEditWithoutValueTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(GridEditWithoutValueTest, TellsNoEdit)
{
    const EndCase& c = GetParam();
    SignalWindow window;
    QSignalSpy edited(&window.grid(), &GridView::cellEdited);
    window.select(2, 1);
    window.type(Qt::Key_F2);
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    window.grid().cellEditor()->setText(c.typed);
    window.type(c.key);
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(window.grid().cellEditor() != nullptr, c.editorStaysOpen);
    EXPECT_EQ(window.cell(2, 1), CellData::integer(1));
}

INSTANTIATE_TEST_SUITE_P(Cases, GridEditWithoutValueTest,
                         ::testing::Values(EndCase{"unchanged_value", "1", Qt::Key_Return, false},
                                           EndCase{"escape", "5", Qt::Key_Escape, false},
                                           EndCase{"refused_text_keeps_the_editor", "1-", Qt::Key_Return, true}));

TEST(GridSignalsTest, SpaceOnABooleanTellsTheToggledValue)
{
    SignalWindow window;
    QSignalSpy edited(&window.grid(), &GridView::cellEdited);
    window.select(3, 2);
    window.type(Qt::Key_Space);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited[0][0].value<Coordinates>(), at(3, 2));
    EXPECT_EQ(edited[0][1].value<CellData>(), CellData::boolean(false));
    EXPECT_EQ(window.grid().cellEditor(), nullptr);
}

struct MoveCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool inEditor;
    GridMovement movement;
};

std::ostream& operator<<(std::ostream& out, const MoveCase& c) { return out << c.name; }

class GridMoveSignalTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(GridMoveSignalTest, KeyAsksForItsMove)
{
    const MoveCase& c = GetParam();
    SignalWindow window;
    window.select(2, 2);
    if (c.inEditor) {
        window.type(Qt::Key_F2);
        ASSERT_NE(window.grid().cellEditor(), nullptr);
    }
    QSignalSpy moves(&window.grid(), &GridView::moveRequested);
    window.type(c.key, c.modifiers);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves[0][0].value<GridMovement>(), c.movement);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridMoveSignalTest,
    ::testing::Values(MoveCase{"tab", Qt::Key_Tab, Qt::NoModifier, false, GridMovement::tabCell},
                      MoveCase{"return", Qt::Key_Return, Qt::NoModifier, false, GridMovement::moveDown},
                      MoveCase{"shift_return", Qt::Key_Return, Qt::ShiftModifier, false, GridMovement::moveUp},
                      MoveCase{"left", Qt::Key_Left, Qt::NoModifier, false, GridMovement::moveLeft},
                      MoveCase{"home", Qt::Key_Home, Qt::NoModifier, false, GridMovement::moveToRowStart},
                      MoveCase{"end", Qt::Key_End, Qt::NoModifier, false, GridMovement::moveToRowEnd},
                      MoveCase{"ctrl_home", Qt::Key_Home, Qt::ControlModifier, false, GridMovement::moveToFirstRow},
                      MoveCase{"ctrl_end", Qt::Key_End, Qt::ControlModifier, false, GridMovement::moveToLastRow},
                      MoveCase{"return_in_editor", Qt::Key_Return, Qt::NoModifier, true, GridMovement::moveDown},
                      MoveCase{"backtab_in_editor", Qt::Key_Backtab, Qt::ShiftModifier, true, GridMovement::backtabCell}));

TEST(GridSignalsTest, ShiftHomeAsksForNoMove)
{
    SignalWindow window;
    window.select(2, 2);
    QSignalSpy moves(&window.grid(), &GridView::moveRequested);
    window.type(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(moves.count(), 0);
}

TEST(GridSignalsTest, KeyOnASelectedHeadingAsksToEditItWithTheTypedText)
{
    SignalWindow window;
    QSignalSpy requests(&window.grid(), &GridView::headingEditRequested);
    std::optional<Locator> table;
    if (const auto index = window.store->state()->selectedTableIndex())
        table = Locator{*index};
    window.store->dispatch(TableTargetingAction{SelectionAction::selectCell(CellSelection(Index(2), RowSelection::heading())), table});
    window.type("x");
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests[0][0].toInt(), 1);
    EXPECT_EQ(requests[0][1].value<std::optional<std::string>>(), std::optional<std::string>("x"));
    ASSERT_NE(window.controller->interaction()->headingEditor().editor(), nullptr);
    EXPECT_EQ(window.controller->interaction()->headingEditor().editor()->text(), "x");
}

TEST(GridSignalsTest, MenuKeysAskForTheSelectionsMenu)
{
    SignalWindow window;
    window.select(1, 1);
    QSignalSpy requests(&window.grid(), &GridView::selectionMenuRequested);
    window.type(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(requests.count(), 1);
    settle();
    if (QMenu* menu = window.controller->interaction()->contextMenus().openMenu())
        menu->close();
    window.type(Qt::Key_F10);
    EXPECT_EQ(requests.count(), 1) << "F10 alone is not the menu key";
}

TEST(GridSignalsTest, ClickOnAHeadingAsksToSelectIt)
{
    SignalWindow window;
    QSignalSpy requests(&window.controller->interaction()->headingEditor(), &HeadingEditor::headingSelectionRequested);
    QHeaderView& header = *window.grid().horizontalHeader();
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(header.sectionViewportPosition(2) + 4, header.height() / 2));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests[0][0].toInt(), 2);
}

TEST(GridSignalsTest, ChoosingAnotherTabAsksTheCellEditToEndFirst)
{
    SignalWindow window(markdownDocument({mixedTable(), mixedTable()}));
    window.select(1, 1);
    window.type("new");
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    QSignalSpy requests(&window.controller->parts()->tabBarController(), &TabBarController::editingEndRequested);
    window.controller->ownCommands()->showNextTab();
    EXPECT_EQ(requests.count(), 1);
    EXPECT_EQ(window.grid().cellEditor(), nullptr);
    settle();
    EXPECT_EQ(window.store->state()->selectedTableIndex(), 1);
    window.controller->ownCommands()->showPreviousTab();
    settle();
    EXPECT_EQ(window.cell(1, 1), CellData::text("new"));
}

TEST(GridSignalsTest, PopupsOpenButtonOpensTheFileInTheDefaultEditor)
{
    SignalWindow window(markdownDocument({mixedTable(), mixedTable()}));
    AddTablePopup& popup = window.controller->parts()->addTablePopup();
    QSignalSpy requests(&popup, &AddTablePopup::openFileExternallyRequested);
    QSignalSpy opened(window.controller->interaction()->commands().clipboard().openFileWithDefaultEditor, &QAction::triggered);
    window.controller->parts()->addTabButton().click();
    QPushButton* open = nullptr;
    for (QPushButton* button : popup.findChildren<QPushButton*>())
        if (button->text() == "Open in Default Editor")
            open = button;
    ASSERT_NE(open, nullptr);
    open->click();
    EXPECT_EQ(requests.count(), 1);
    EXPECT_EQ(opened.count(), 1) << "the window's Open in Default Editor";
    EXPECT_FALSE(popup.isVisible());
}

TEST(GridSignalsTest, ClosingTheWindowTellsItOnce)
{
    SignalWindow window;
    QSignalSpy closing(&window.controller->parts()->window(), &TableMainWindow::closing);
    window.controller->window().close();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(window.closes, 1);
}

} // namespace
