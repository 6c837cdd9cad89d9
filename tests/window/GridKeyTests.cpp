// Keys and clicks as a user gives them: keys go to the shown window, which hands them to its
// focused widget through Qt's shortcut and focus handling, so a key the focus chain takes
// before the grid (Tab) fails here as it fails on screen.

#include "WindowTestSupport.h"
#include "formats/PasteboardAccess.h"
#include "interaction/RoutesWindows.h"
#include "interaction/TableEventHandler.h"
#include "window/CellLineEdit.h"
#include "window/CellPainting.h"
#include "window/ColumnSizing.h"
#include "window/DocumentTabBar.h"
#include "window/GridContextMenus.h"
#include "window/GridView.h"
#include "window/HeadingEditor.h"
#include "window/InputRefusal.h"
#include "window/SelectionOverlay.h"
#include "window/TableWindowParts.h"
#include "window/WindowCommands.h"
#include "window/WindowInteraction.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QTest>

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace {

void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }

Table letters()
{
    return makeTable({"Alpha", "Beta", "Gamma"}, {{CellData::text("a1"), CellData::text("b1"), CellData::text("c1")},
                                                  {CellData::text("a2"), CellData::text("b2"), CellData::text("c2")},
                                                  {CellData::text("a3"), CellData::text("b3"), CellData::text("c3")}});
}

Table prices()
{
    return makeTable({"Item", "Price"}, {{CellData::text("Tea"), CellData::real(2.5)}, {CellData::text("Rice"), CellData::real(1.25)}});
}

// Sheets and the external editor play no part in these keys.
struct NoSheets : RoutesWindows, OpensFileExternally {
    void pickLatexVariant(Callback<LatexRenderOptions>) override {}
    void pickHTMLOptions(Callback<HTMLRenderOptions>) override {}
    void pickJSONOptions(Callback<JSONRenderOptions>) override {}
    void pickMarkdownVariant(MarkdownTableVariant, Callback<SerializerRenderOptions::Markdown>) override {}
    void pickTableSize(const TableSize&, Callback<TableSize>) override {}
    void openFileWithDefaultEditor() override {}
};

// A Markdown document of two tables, so the window shows its tab bar, with the document's own
// event handler over an in-memory clipboard.
struct KeyWindow : WindowFixture {
    explicit KeyWindow(Table first = letters())
        : WindowFixture(markdownDocument({std::move(first), prices()})),
          handler(*store, TableEventHandler::Services{sheets, sheets, pasteboard, AppSettings(settings),
                                                      [this](const RefusedPaste& refused) { controller->refusePaste(refused); }})
    {
        // As the application runs: a table grows under the keys.
        AppSettings().userDefaults().setValue(settingkeys::autoGrowTable, true);
        store->subscribe(handler);
        controller->setEventHandler(&handler);
        controller->setUndoManager(&undo);
        controller->showWindow();
        QApplication::setActiveWindow(&controller->window());
        grid().setFocus();
        settle();
    }
    ~KeyWindow() override
    {
        controller->setUndoManager(nullptr);
        store->unsubscribe(handler);
        AppSettings().userDefaults().removeValue(settingkeys::autoGrowTable);
    }

    GridView& grid() const { return controller->parts()->grid(); }
    QHeaderView& header() const { return *grid().horizontalHeader(); }
    HeadingEditor& headings() const { return controller->interaction()->headingEditor(); }
    WindowCommands& commands() const { return controller->interaction()->commands(); }
    QWidget* focused() const { return controller->window().focusWidget(); }
    std::optional<CellSelection> selected() const
    {
        const auto selection = controller->parts()->selectionSource().selection();
        return selection ? std::optional(selection->cellSelection) : std::nullopt;
    }
    void selectHeading(std::uint64_t column)
    {
        store->dispatch(TableTargetingAction{SelectionAction::selectCell(CellSelection(Index(column), RowSelection::heading())),
                                             Locator{0}});
    }
    void deselect() { store->dispatch(TableTargetingAction{SelectionAction::deselectCells(), Locator{0}}); }
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(controller->window().windowHandle(), key, modifiers);
    }
    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(controller->window().windowHandle(), c.toLatin1());
    }
    QPoint inSection(int column, int x) const { return {header().sectionViewportPosition(column) + x, header().height() / 2}; }
    std::string clipboardText() const { return pasteboard->string(0, PasteboardAccess::plainTextType()).value_or("<none>"); }

    NoSheets sheets;
    std::shared_ptr<InMemoryPasteboard> pasteboard = std::make_shared<InMemoryPasteboard>();
    TableEventHandler handler;
    BeepCounter beeps;
};

CellSelection cell(std::uint64_t column, std::uint64_t row) { return CellSelection(Index(column), Index(row)); }
CellSelection heading(std::uint64_t column) { return CellSelection(Index(column), RowSelection::heading()); }

QPoint cellCentre(const KeyWindow& window, int column, int row)
{
    return window.grid().visualRect(window.grid().model()->index(row, column)).center();
}

// ---- keys on a selected cell ----

struct MoveKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    CellSelection expected; // from cell 2, 2 of three by three
};
std::ostream& operator<<(std::ostream& out, const MoveKeyCase& c) { return out << c.name; }

class MoveKeyTest : public ::testing::TestWithParam<MoveKeyCase> {};

TEST_P(MoveKeyTest, MovesTheSelectionAndKeepsTheKeyboardInTheGrid)
{
    const MoveKeyCase& c = GetParam();
    KeyWindow window;
    window.select(2, 2);
    window.type(c.key, c.modifiers);
    EXPECT_EQ(window.selected(), c.expected);
    EXPECT_EQ(window.focused(), &window.grid());
    EXPECT_FALSE(window.grid().isEditingCell());
    EXPECT_EQ(window.controller->parts()->tabBar().currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveKeyTest,
    ::testing::Values(MoveKeyCase{"tab", Qt::Key_Tab, Qt::NoModifier, cell(3, 2)},
                      MoveKeyCase{"shift_tab", Qt::Key_Backtab, Qt::ShiftModifier, cell(1, 2)},
                      MoveKeyCase{"return", Qt::Key_Return, Qt::NoModifier, cell(2, 3)},
                      MoveKeyCase{"keypad_enter", Qt::Key_Enter, Qt::KeypadModifier, cell(2, 3)},
                      MoveKeyCase{"shift_return", Qt::Key_Return, Qt::ShiftModifier, cell(2, 1)}));

TEST(GridKeyTest, TabThenAnArrowMovesTheSelectionNotTheTabs)
{
    KeyWindow window;
    window.select(1, 1);
    window.type(Qt::Key_Tab);
    window.type(Qt::Key_Tab);
    window.type(Qt::Key_Right);
    EXPECT_EQ(window.selected(), cell(4, 1)) << "past the last column: a temporary cell";
    window.type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window.selected(), cell(3, 1));
    EXPECT_EQ(window.store->state()->selectedTableIndex(), 0);
}

TEST(GridKeyTest, ReturnWithNothingSelectedSelectsTheFirstCell)
{
    KeyWindow window;
    window.deselect();
    window.type(Qt::Key_Return);
    EXPECT_EQ(window.selected(), cell(1, 1));
    EXPECT_FALSE(window.grid().isEditingCell());
}

struct EditKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
std::ostream& operator<<(std::ostream& out, const EditKeyCase& c) { return out << c.name; }

class EditKeyTest : public ::testing::TestWithParam<EditKeyCase> {};

TEST_P(EditKeyTest, StartsEditingTheSelectedCellOrHeading)
{
    KeyWindow window;
    window.select(2, 3);
    window.type(GetParam().key, GetParam().modifiers);
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    EXPECT_EQ(window.focused(), window.grid().cellEditor());
    EXPECT_EQ(window.grid().cellEditor()->text(), "b3");
    window.type(Qt::Key_Escape);
    window.selectHeading(3);
    window.type(GetParam().key, GetParam().modifiers);
    ASSERT_NE(window.headings().editor(), nullptr);
    EXPECT_EQ(window.focused(), window.headings().editor());
    EXPECT_EQ(window.headings().editor()->text(), "Gamma");
}

INSTANTIATE_TEST_SUITE_P(Cases, EditKeyTest,
                         ::testing::Values(EditKeyCase{"f2", Qt::Key_F2, Qt::NoModifier},
                                           EditKeyCase{"alt_return", Qt::Key_Return, Qt::AltModifier}));

struct InsertKeyCase {
    const char* name;
    Qt::Key key;
    TableCommand command;
    TableSize size;
    CellSelection selected; // from cell 2, 2
    std::optional<Coordinates> moved; // where cell b2 went
};
std::ostream& operator<<(std::ostream& out, const InsertKeyCase& c) { return out << c.name; }

class InsertKeyTest : public ::testing::TestWithParam<InsertKeyCase> {};

TEST_P(InsertKeyTest, AltArrowsInsertBesideTheSelectionAndSelectTheNewCell)
{
    const InsertKeyCase& c = GetParam();
    KeyWindow window;
    EXPECT_EQ(window.commands().action(c.command)->shortcut(), QKeySequence(Qt::ALT | c.key));
    window.select(2, 2);
    window.type(c.key, Qt::AltModifier);
    EXPECT_EQ(window.selectedTable().tableSize(), c.size);
    EXPECT_EQ(window.selected(), c.selected);
    EXPECT_EQ(window.cell(c.selected.columnSelection.value, c.selected.row()->value), CellData::empty());
    EXPECT_EQ(window.cell(c.moved->column.value, c.moved->row.value), CellData::text("b2"));
    window.type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.selectedTable().tableSize(), TableSize(3, 3)) << "one undo step";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertKeyTest,
    ::testing::Values(
        InsertKeyCase{"column_before", Qt::Key_Left, TableCommand::insertColumnBefore, TableSize(4, 3), cell(2, 2),
                      Coordinates{Index(3), Index(2)}},
        InsertKeyCase{"column_after", Qt::Key_Right, TableCommand::insertColumnAfter, TableSize(4, 3), cell(3, 2),
                      Coordinates{Index(2), Index(2)}},
        InsertKeyCase{"row_above", Qt::Key_Up, TableCommand::insertRowAbove, TableSize(3, 4), cell(2, 2),
                      Coordinates{Index(2), Index(3)}},
        InsertKeyCase{"row_below", Qt::Key_Down, TableCommand::insertRowBelow, TableSize(3, 4), cell(2, 3),
                      Coordinates{Index(2), Index(2)}}));

// An insertion the selection does not allow is refused: its Alt+arrow is no plain move.
struct RefusedInsertKeyCase {
    const char* name;
    std::optional<CellSelection> selection;
    Qt::Key key;
};
std::ostream& operator<<(std::ostream& out, const RefusedInsertKeyCase& c) { return out << c.name; }

class RefusedInsertKeyTest : public ::testing::TestWithParam<RefusedInsertKeyCase> {};

TEST_P(RefusedInsertKeyTest, BeepsAndMovesNothing)
{
    const RefusedInsertKeyCase& c = GetParam();
    KeyWindow window;
    if (c.selection)
        window.store->dispatch(TableTargetingAction{SelectionAction::selectCell(*c.selection), Locator{0}});
    else
        window.deselect();
    window.type(c.key, Qt::AltModifier);
    EXPECT_EQ(window.beeps.count, 1);
    EXPECT_EQ(window.selected(), c.selection);
    EXPECT_EQ(window.selectedTable().tableSize(), TableSize(3, 3));
    EXPECT_EQ(window.focused(), &window.grid());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedInsertKeyTest,
                         ::testing::Values(RefusedInsertKeyCase{"row_below_nothing", std::nullopt, Qt::Key_Down},
                                           RefusedInsertKeyCase{"column_after_nothing", std::nullopt, Qt::Key_Right},
                                           RefusedInsertKeyCase{"row_above_a_heading", heading(2), Qt::Key_Up}));

TEST(GridKeyTest, TheTableMenuOffersTheInsertionsWithTheirKeys)
{
    KeyWindow window;
    settle();
    QMenu* table = nullptr;
    for (QAction* menu : window.controller->window().menuBar()->actions())
        if (menu->text() == "&Table")
            table = menu->menu();
    ASSERT_NE(table, nullptr);
    for (const TableCommand command : {TableCommand::insertColumnBefore, TableCommand::insertColumnAfter,
                                       TableCommand::insertRowAbove, TableCommand::insertRowBelow}) {
        QAction* action = window.commands().action(command);
        EXPECT_TRUE(table->actions().contains(action)) << commandName(command);
        EXPECT_FALSE(action->shortcut().isEmpty()) << commandName(command);
    }
}

// ---- the clipboard on a temporary cell ----

TEST(GridKeyTest, PasteOnATemporaryCellGrowsTheTable)
{
    KeyWindow window;
    window.select(3, 3);
    window.type(Qt::Key_Right);
    window.type(Qt::Key_Down);
    ASSERT_EQ(window.selected(), cell(4, 4));
    EXPECT_TRUE(window.commands().clipboard().paste->isEnabled());
    window.pasteboard->setString(std::string("x\ty\nz\tw"), PasteboardAccess::plainTextType());
    window.type(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.selectedTable().tableSize(), TableSize(5, 5));
    EXPECT_EQ(window.cell(4, 4), CellData::text("x"));
    EXPECT_EQ(window.cell(5, 5), CellData::text("w"));
}

TEST(GridKeyTest, CopyOnATemporaryCellCopiesItsEmptyText)
{
    KeyWindow window;
    window.select(3, 1);
    window.type(Qt::Key_Tab);
    ASSERT_EQ(window.selected(), cell(4, 1));
    window.pasteboard->setString(std::string("before"), PasteboardAccess::plainTextType());
    EXPECT_TRUE(window.commands().clipboard().copy->isEnabled());
    window.type(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(window.clipboardText(), "");
}

// ---- a table grown by keys fits its columns ----

// The width a cell's text needs in its column, and whether the grid shows it whole.
int neededCellWidth(const KeyWindow& window, const QString& text)
{
    return columnsizing::columnWidth(QFontMetricsF(window.fontSize.cellFont()).horizontalAdvance(text) + columnsizing::textMargin);
}
bool shownWhole(const KeyWindow& window, std::uint64_t column, std::uint64_t row, const QString& text)
{
    const QModelIndex index = window.grid().model()->index(static_cast<int>(row - 1), static_cast<int>(column - 1));
    const int room = cellTextRect(window.grid().visualRect(index)).width();
    return index.data(Qt::DisplayRole).toString() == text
        && QFontMetrics(window.fontSize.cellFont()).elidedText(text, Qt::ElideRight, room) == text;
}
int neededHeadingWidth(const KeyWindow& window, const QString& text)
{
    const int margin = window.grid().style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &window.header());
    return columnsizing::columnWidth(QFontMetricsF(window.header().font()).horizontalAdvance(text) + 2.0 * margin
                                     + columnsizing::textMargin);
}

struct GrowingKeysCase {
    const char* name;
    std::function<void(KeyWindow&)> keys;
    // Where the long text lands (row 0: the heading), and the table's size afterwards.
    std::uint64_t column;
    std::uint64_t row;
    TableSize grownSize;
};
std::ostream& operator<<(std::ostream& out, const GrowingKeysCase& c) { return out << c.name; }

const QString longText = QStringLiteral("a much longer name than any here");

void pasteKeys(KeyWindow& window, const std::string& text)
{
    window.pasteboard->setString(text, PasteboardAccess::plainTextType());
    window.type(Qt::Key_V, Qt::ControlModifier);
}

const GrowingKeysCase growingKeysCases[] = {
    {"a_row_typed_below_the_last",
     [](KeyWindow& window) {
         window.type(Qt::Key_End, Qt::ControlModifier);
         window.type(Qt::Key_Down);
         window.type(longText);
         window.type(Qt::Key_Return);
     },
     1, 4, TableSize(3, 4)},
    {"rows_pasted_below_the_last",
     [](KeyWindow& window) {
         window.type(Qt::Key_Right);
         window.type(Qt::Key_End, Qt::ControlModifier);
         window.type(Qt::Key_Down);
         pasteKeys(window, "x\n" + longText.toStdString());
     },
     2, 5, TableSize(3, 5)},
    {"a_new_columns_heading",
     [](KeyWindow& window) {
         window.type(Qt::Key_End);
         window.type(Qt::Key_Up);
         window.type(Qt::Key_Right);
         window.type(longText);
         window.type(Qt::Key_Return);
     },
     4, 0, TableSize(4, 3)},
    {"a_new_column_pasted_beside_the_last",
     [](KeyWindow& window) {
         window.type(Qt::Key_End);
         window.type(Qt::Key_Right);
         pasteKeys(window, longText.toStdString());
     },
     4, 1, TableSize(4, 3)},
};

class GrowingKeysTest : public ::testing::TestWithParam<GrowingKeysCase> {};

// The cells and headings that come with new rows and columns show whole, as an edited cell does.
TEST_P(GrowingKeysTest, TheGrownTablesColumnFitsItsNewText)
{
    const GrowingKeysCase& c = GetParam();
    KeyWindow window;
    window.select(1, 1);
    settle();
    c.keys(window);
    settle();
    ASSERT_EQ(window.selectedTable().tableSize(), c.grownSize);
    const int column = static_cast<int>(c.column - 1);
    if (c.row == 0) {
        ASSERT_EQ(window.selectedTable().heading(Index(c.column)), ColumnHeading::text(longText.toStdString()));
        EXPECT_GE(window.grid().columnWidth(column), neededHeadingWidth(window, longText));
    } else {
        ASSERT_EQ(window.cell(c.column, c.row), CellData::text(longText.toStdString()));
        EXPECT_GE(window.grid().columnWidth(column), neededCellWidth(window, longText));
        EXPECT_TRUE(shownWhole(window, c.column, c.row, longText));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GrowingKeysTest, ::testing::ValuesIn(growingKeysCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Undone, the row typed below the last takes its cell away, and the column its width; redone,
// it brings both back.
TEST(GrowingKeysTest, UndoAndRedoOfTheRowTypedBelowTheLastFitItsColumn)
{
    KeyWindow window;
    window.select(1, 1);
    settle();
    const int before = window.grid().columnWidth(0);
    growingKeysCases[0].keys(window);
    settle();
    ASSERT_GE(window.grid().columnWidth(0), neededCellWidth(window, longText));
    window.type(Qt::Key_Z, Qt::ControlModifier);
    settle();
    ASSERT_EQ(window.selectedTable().tableSize(), TableSize(3, 3));
    EXPECT_EQ(window.grid().columnWidth(0), before);
    window.type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    ASSERT_EQ(window.selectedTable().tableSize(), TableSize(3, 4));
    EXPECT_GE(window.grid().columnWidth(0), neededCellWidth(window, longText));
    EXPECT_TRUE(shownWhole(window, 1, 4, longText));
}

// ---- clicks on the header ----

TEST(GridKeyTest, AClickOnAHeadingSelectsItsCellWithoutEditing)
{
    KeyWindow window;
    window.select(1, 2);
    QTest::mouseClick(window.header().viewport(), Qt::LeftButton, {}, window.inSection(1, 5));
    EXPECT_EQ(window.selected(), heading(2));
    EXPECT_EQ(window.headings().editor(), nullptr);
    EXPECT_EQ(window.focused(), &window.grid());
    window.type(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(window.clipboardText(), "Beta");
}

TEST(GridKeyTest, ADoubleClickOnAHeadingSelectsAndEditsItWithTheCaretAtTheClick)
{
    KeyWindow window;
    window.select(3, 3);
    const QPoint middle = window.inSection(0, window.header().sectionSize(0) / 2);
    QTest::mouseDClick(window.header().viewport(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(window.selected(), heading(1));
    QLineEdit* editor = window.headings().editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(window.focused(), editor);
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(editor->cursorPosition(), editor->cursorPositionAt(editor->mapFrom(window.header().viewport(), middle)));
    EXPECT_GT(editor->cursorPosition(), 0);
    EXPECT_LT(editor->cursorPosition(), editor->text().size());
}

// ---- the heading editor ----

struct HeadingKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool ends;
    CellSelection selected; // editing heading 2
};
std::ostream& operator<<(std::ostream& out, const HeadingKeyCase& c) { return out << c.name; }

class HeadingKeyTest : public ::testing::TestWithParam<HeadingKeyCase> {};

TEST_P(HeadingKeyTest, CommitsAndMovesAsTheKeySays)
{
    const HeadingKeyCase& c = GetParam();
    KeyWindow window;
    window.selectHeading(2);
    window.type(Qt::Key_F2);
    ASSERT_NE(window.headings().editor(), nullptr);
    window.headings().editor()->setText("Renamed");
    window.type(c.key, c.modifiers);
    EXPECT_EQ(window.selected(), c.selected);
    if (c.ends) {
        EXPECT_EQ(window.headings().editor(), nullptr);
        EXPECT_EQ(window.selectedTable().heading(Index(2)), ColumnHeading::text("Renamed"));
        EXPECT_EQ(window.focused(), &window.grid());
    } else {
        EXPECT_EQ(window.focused(), window.headings().editor());
        EXPECT_EQ(window.selectedTable().heading(Index(2)), ColumnHeading::text("Beta"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingKeyTest,
    ::testing::Values(HeadingKeyCase{"return_moves_down", Qt::Key_Return, Qt::NoModifier, true, cell(2, 1)},
                      HeadingKeyCase{"alt_return_stays", Qt::Key_Return, Qt::AltModifier, true, heading(2)},
                      HeadingKeyCase{"tab_moves_to_the_next_heading", Qt::Key_Tab, Qt::NoModifier, true, heading(3)},
                      HeadingKeyCase{"shift_tab_moves_to_the_previous_heading", Qt::Key_Backtab, Qt::ShiftModifier, true,
                                     heading(1)},
                      HeadingKeyCase{"down_moves_to_the_first_row", Qt::Key_Down, Qt::NoModifier, true, cell(2, 1)},
                      HeadingKeyCase{"up_has_nowhere_to_go", Qt::Key_Up, Qt::NoModifier, false, heading(2)}));

// A key that starts editing the selected heading leaves the caret after its text, nothing
// selected, so that typing adds to the heading.
struct HeadingStartCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
std::ostream& operator<<(std::ostream& out, const HeadingStartCase& c) { return out << c.name; }

class HeadingStartTest : public ::testing::TestWithParam<HeadingStartCase> {};

TEST_P(HeadingStartTest, LeavesTheCaretAfterTheText)
{
    KeyWindow window;
    window.selectHeading(2);
    window.type(GetParam().key, GetParam().modifiers);
    QLineEdit* editor = window.headings().editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(window.focused(), editor);
    EXPECT_EQ(editor->text(), "Beta");
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(editor->cursorPosition(), editor->text().size());
    window.type("s");
    window.type(Qt::Key_Return);
    EXPECT_EQ(window.selectedTable().heading(Index(2)), ColumnHeading::text("Betas"));
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadingStartTest,
                         ::testing::Values(HeadingStartCase{"f2", Qt::Key_F2, Qt::NoModifier},
                                           HeadingStartCase{"alt_return", Qt::Key_Return, Qt::AltModifier}));

TEST(HeadingEditorKeysTest, LineBreaksThatArriveBecomeSpaces)
{
    KeyWindow window;
    window.headings().start(0);
    QLineEdit* editor = window.headings().editor();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    editor->insert("two\nwords");
    EXPECT_EQ(editor->text(), "two words");
    editor->insert("\r\nmore\rlines");
    EXPECT_EQ(editor->text(), "two words more lines");
    EXPECT_EQ(editor->cursorPosition(), editor->text().size());
    window.type(Qt::Key_Return);
    EXPECT_EQ(window.selectedTable().heading(Index(1)), ColumnHeading::text("two words more lines"));
}

TEST(HeadingEditorKeysTest, TheEditorSitsInsideItsSectionAndKeepsTheHeadingsAlignment)
{
    KeyWindow window;
    window.headings().start(1);
    QLineEdit* editor = window.headings().editor();
    ASSERT_NE(editor, nullptr);
    const QRect section(window.header().sectionViewportPosition(1), 0, window.header().sectionSize(1), window.header().height());
    const QRect frame = editor->geometry();
    EXPECT_EQ(frame.left(), section.left() + 2);
    EXPECT_EQ(frame.right(), section.right() - 1);
    EXPECT_GE(frame.top(), section.top() + 2);
    EXPECT_LE(frame.bottom(), section.bottom() - 2);
    EXPECT_LE(std::abs(frame.center().y() - section.center().y()), 1) << "the text stays at the heading's height";
    EXPECT_GE(frame.height(), std::min(QFontMetrics(editor->font()).height(), section.height() - 4));
    const QVariant shown = window.grid().model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole);
    const Qt::Alignment headingAlignment = shown.isValid() ? shown.value<Qt::Alignment>() : window.header().defaultAlignment();
    EXPECT_EQ(editor->alignment() & Qt::AlignHorizontal_Mask, headingAlignment & Qt::AlignHorizontal_Mask);
}

struct FrameCase {
    const char* name;
    QRect section;
    int lineHeight;
    QRect expected;
};
std::ostream& operator<<(std::ostream& out, const FrameCase& c) { return out << c.name; }

class HeadingEditorFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(HeadingEditorFrameTest, InsetsTheSectionAroundTheHeadingsLine)
{
    EXPECT_EQ(headingEditorFrame(GetParam().section, GetParam().lineHeight), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingEditorFrameTest,
    ::testing::Values(FrameCase{"tall_section", QRect(100, 0, 80, 40), 16, QRect(102, 12, 77, 16)},
                      FrameCase{"section_a_little_taller_than_the_text", QRect(0, 0, 80, 22), 16, QRect(2, 3, 77, 16)},
                      FrameCase{"text_taller_than_the_section", QRect(0, 0, 80, 12), 16, QRect(2, 2, 77, 8)},
                      FrameCase{"lower_section", QRect(0, 30, 80, 20), 16, QRect(2, 32, 77, 16)}));

// ---- number input ----

Table stock()
{
    return makeTable({"Item", "Count", "Price"}, {{CellData::text("Tea"), CellData::integer(3), CellData::real(2.5)}});
}

// Keys typed on a selected number cell, the first of them opening its editor, then Return.
struct NumberInputCase {
    const char* name;
    std::uint64_t column; // 2: integers, 3: decimals
    QString typed;
    std::optional<QString> editorText; // none: the first key was refused and opened no editor
    std::optional<CellData> stored;    // none: Return was refused, the editor stays open
    int beeps;
};
std::ostream& operator<<(std::ostream& out, const NumberInputCase& c) { return out << c.name; }

class NumberInputTest : public ::testing::TestWithParam<NumberInputCase> {};

TEST_P(NumberInputTest, RefusesWhatTheCellCannotTakeAsItIsTypedAndSaysSo)
{
    const NumberInputCase& c = GetParam();
    KeyWindow window(stock());
    const CellData before = window.cell(c.column, 1);
    window.select(c.column, 1);
    window.type(c.typed);
    if (!c.editorText) {
        EXPECT_EQ(window.grid().cellEditor(), nullptr);
        EXPECT_EQ(window.beeps.count, c.beeps);
        ASSERT_NE(shownRefusal(window.controller->window()), nullptr);
        EXPECT_EQ(shownRefusal(window.controller->window())->text(),
                  whatTheCellTakes(c.column == 2 ? EditingConfiguration::integer : EditingConfiguration::real));
        EXPECT_EQ(window.cell(c.column, 1), before);
        return;
    }
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    EXPECT_EQ(window.grid().cellEditor()->text(), *c.editorText);
    EXPECT_EQ(shownRefusal(window.controller->window()) != nullptr, c.typed != *c.editorText) << "a refused key shows why";
    window.type(Qt::Key_Return);
    EXPECT_EQ(window.beeps.count, c.beeps);
    if (c.stored) {
        EXPECT_EQ(window.grid().cellEditor(), nullptr);
        EXPECT_EQ(window.cell(c.column, 1), *c.stored);
        EXPECT_EQ(window.selected(), cell(c.column, 2));
    } else {
        EXPECT_NE(window.grid().cellEditor(), nullptr);
        EXPECT_EQ(window.cell(c.column, 1), before);
        EXPECT_EQ(window.selected(), cell(c.column, 1));
        const QLabel* note = shownRefusal(window.controller->window());
        ASSERT_NE(note, nullptr) << "Return shows why the text stays";
        EXPECT_EQ(note->text(), whyTheTextDoesNotRead(EditingConfiguration::real, *c.editorText));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberInputTest,
    ::testing::Values(NumberInputCase{"integer", 2, "-12", "-12", CellData::integer(-12), 0},
                      NumberInputCase{"letter_inside_an_integer", 2, "1a2", "12", CellData::integer(12), 1},
                      NumberInputCase{"point_in_an_integer", 2, "1.5", "15", CellData::integer(15), 1},
                      NumberInputCase{"comma_in_an_integer", 2, "1,5", "15", CellData::integer(15), 1},
                      NumberInputCase{"letter_opening_an_integer", 2, "a", std::nullopt, std::nullopt, 1},
                      NumberInputCase{"comma_is_the_decimal_mark", 3, "1,5", "1,5", CellData::real(1.5), 0},
                      NumberInputCase{"point_is_the_decimal_mark", 3, "1.5", "1.5", CellData::real(1.5), 0},
                      NumberInputCase{"leading_comma", 3, ",25", ",25", CellData::real(0.25), 0},
                      NumberInputCase{"negative_with_comma", 3, "-3,75", "-3,75", CellData::real(-3.75), 0},
                      NumberInputCase{"comma_after_a_point", 3, "2.5,5", "2.55", CellData::real(2.55), 1},
                      NumberInputCase{"second_comma", 3, "1,5,5", "1,55", CellData::real(1.55), 1},
                      NumberInputCase{"letter_inside_a_decimal", 3, "1x", "1", CellData::real(1), 1},
                      NumberInputCase{"letter_opening_a_decimal", 3, "x", std::nullopt, std::nullopt, 1},
                      // Every character is one a number takes, yet the text is no number.
                      NumberInputCase{"only_a_comma", 3, ",", ",", std::nullopt, 1},
                      NumberInputCase{"exponent_without_digits", 3, "1e", "1e", std::nullopt, 1}));

// Right at the end of the text, and Left with the caret or the selection at its start, keep the
// edit and move on, as Tab and Shift+Tab do; elsewhere, Right over a selection or with Shift the
// arrows work in the text and the edit goes on. The editor of cell 2, 2 holds "b2x".
struct ArrowKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int caretBefore; // -1: the whole text selected
    std::optional<CellSelection> movesTo;
    std::optional<int> caretAfter; // when the edit goes on (over a selection, as the line edit has it)
    int selectedFromCaret = 0;     // characters selected from caretBefore on
};
std::ostream& operator<<(std::ostream& out, const ArrowKeyCase& c) { return out << c.name; }

class ArrowKeyTest : public ::testing::TestWithParam<ArrowKeyCase> {};

TEST_P(ArrowKeyTest, MoveOnPastTheEndsOfTheTextAndMoveTheCaretInsideIt)
{
    const ArrowKeyCase& c = GetParam();
    KeyWindow window;
    window.select(2, 2);
    window.type(Qt::Key_F2);
    window.type("x");
    CellLineEdit* editor = window.grid().cellEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), "b2x");
    if (c.caretBefore < 0)
        editor->selectAll();
    else if (c.selectedFromCaret > 0)
        editor->setSelection(c.caretBefore, c.selectedFromCaret);
    else
        editor->setCursorPosition(c.caretBefore);
    window.type(c.key, c.modifiers);
    EXPECT_EQ(window.beeps.count, 0);
    if (c.movesTo) {
        EXPECT_EQ(window.grid().cellEditor(), nullptr);
        EXPECT_EQ(window.cell(2, 2), CellData::text("b2x")) << "the edit is kept";
        EXPECT_EQ(window.selected(), *c.movesTo);
        EXPECT_EQ(window.focused(), &window.grid());
        return;
    }
    ASSERT_EQ(window.grid().cellEditor(), editor) << "the edit goes on";
    EXPECT_EQ(window.focused(), editor);
    if (c.caretAfter)
        EXPECT_EQ(editor->cursorPosition(), *c.caretAfter);
    EXPECT_EQ(window.selected(), cell(2, 2));
    EXPECT_EQ(window.cell(2, 2), CellData::text("b2"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowKeyTest,
    ::testing::Values(ArrowKeyCase{"right_at_the_end", Qt::Key_Right, Qt::NoModifier, 3, cell(3, 2), std::nullopt},
                      ArrowKeyCase{"left_at_the_start", Qt::Key_Left, Qt::NoModifier, 0, cell(1, 2), std::nullopt},
                      ArrowKeyCase{"right_inside", Qt::Key_Right, Qt::NoModifier, 1, std::nullopt, 2},
                      ArrowKeyCase{"left_inside", Qt::Key_Left, Qt::NoModifier, 1, std::nullopt, 0},
                      ArrowKeyCase{"left_at_the_end", Qt::Key_Left, Qt::NoModifier, 3, std::nullopt, 2},
                      ArrowKeyCase{"right_at_the_start", Qt::Key_Right, Qt::NoModifier, 0, std::nullopt, 1},
                      ArrowKeyCase{"right_over_the_whole_text", Qt::Key_Right, Qt::NoModifier, -1, std::nullopt, std::nullopt},
                      ArrowKeyCase{"left_over_the_whole_text", Qt::Key_Left, Qt::NoModifier, -1, cell(1, 2), std::nullopt},
                      ArrowKeyCase{"left_over_a_selection_from_the_start", Qt::Key_Left, Qt::NoModifier, 0, cell(1, 2),
                                   std::nullopt, 2},
                      ArrowKeyCase{"left_over_a_selection_inside", Qt::Key_Left, Qt::NoModifier, 1, std::nullopt, std::nullopt, 2},
                      ArrowKeyCase{"right_over_a_selection_to_the_end", Qt::Key_Right, Qt::NoModifier, 1, std::nullopt, 3, 2},
                      ArrowKeyCase{"shift_right_at_the_end", Qt::Key_Right, Qt::ShiftModifier, 3, std::nullopt, 3},
                      ArrowKeyCase{"shift_left_at_the_start", Qt::Key_Left, Qt::ShiftModifier, 0, std::nullopt, 0}));

// From the last column too the arrow goes where Tab goes, and the table grows as it does for Tab.
TEST(ArrowKeyTest, RightAtTheEndOfTheLastColumnMovesOnAsTabDoes)
{
    auto endEditingWith = [](Qt::Key key) {
        KeyWindow window;
        window.select(3, 1);
        window.type(Qt::Key_F2);
        window.type(key);
        return std::pair(window.selected(), window.selectedTable().tableSize());
    };
    const auto byTab = endEditingWith(Qt::Key_Tab);
    EXPECT_EQ(endEditingWith(Qt::Key_Right), byTab);
    EXPECT_NE(byTab.first, cell(3, 1));
}

// The editor shows a cell's tabs as the cell does, as spaces; the tabs stay tabs through typing,
// a paste, the editor's own undo and a copy from it.
TEST(CellEditorTabsTest, TabsShownAsSpacesStayTabs)
{
    KeyWindow window(makeTable({"Alpha", "Beta"}, {{CellData::text("x\ty"), CellData::text("b1")}}));
    window.select(1, 1);
    window.type(Qt::Key_F2);
    CellLineEdit* editor = window.grid().cellEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "x y");
    window.type("z");
    QGuiApplication::clipboard()->setText(QStringLiteral("p\tq"));
    window.type(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), "x yzp q");
    EXPECT_EQ(editor->cellText(), "x\tyzp\tq");
    // A space typed where a tab was deleted is a space; the editor's undo brings the tab back.
    editor->setCursorPosition(2);
    window.type(Qt::Key_Backspace);
    window.type(Qt::Key_Space);
    EXPECT_EQ(editor->cellText(), "x yzp\tq");
    window.type(Qt::Key_Z, Qt::ControlModifier);
    window.type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->cellText(), "x\tyzp\tq");
    editor->selectAll();
    window.type(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "x\tyzp\tq");
    window.type(Qt::Key_Return);
    EXPECT_EQ(window.cell(1, 1), CellData::text("x\tyzp\tq"));
    EXPECT_EQ(window.beeps.count, 0);
}

// ---- the cell editor's own context menu ----

// A right-click in the open editor: the editor's menu of text commands, the edit still open.
QMenu* openEditorMenu(KeyWindow& window, CellLineEdit& editor)
{
    const QPoint at = editor.mapTo(&window.controller->window(), editor.rect().center());
    QTest::mouseClick(window.controller->window().windowHandle(), Qt::RightButton, {}, at);
    settle();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// An entry's name as the menu shows it, without its mnemonic and shortcut.
QString entryName(const QAction* action) { return action->text().section(u'\t', 0, 0).remove(u'&'); }

// Clicks the menu's entry of that name; false when there is none or it is disabled.
bool choose(QMenu& menu, const QString& name)
{
    for (QAction* action : menu.actions())
        if (!action->isSeparator() && entryName(action) == name) {
            if (!action->isEnabled())
                return false;
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
            settle();
            return true;
        }
    return false;
}

// Opens the editor's menu and clicks its entry of that name.
bool chooseFromEditorMenu(KeyWindow& window, CellLineEdit& editor, const char* name)
{
    QMenu* menu = openEditorMenu(window, editor);
    return menu && choose(*menu, QString::fromLatin1(name));
}

// The menu holds the usual text commands, and they act on the editor's text as their keys do: a
// tab shown as a space is copied and cut as a tab, and the menu's Undo brings it back.
TEST(CellEditorMenuTest, ARightClickOffersTheTextCommandsThatKeepTabs)
{
    KeyWindow window(makeTable({"Alpha", "Beta"}, {{CellData::text("x\ty"), CellData::text("b1")}}));
    window.select(1, 1);
    window.type(Qt::Key_F2);
    CellLineEdit* editor = window.grid().cellEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), "x y");

    QMenu* menu = openEditorMenu(window, *editor);
    ASSERT_NE(menu, nullptr) << "the editor's menu is open";
    ASSERT_EQ(window.grid().cellEditor(), editor) << "the edit stays open under its menu";
    QStringList entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << entryName(action);
    for (const char* expected : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
        EXPECT_TRUE(entries.contains(QString::fromLatin1(expected))) << expected << " in " << entries.join(u", ").toStdString();
    ASSERT_TRUE(choose(*menu, QStringLiteral("Select All")));
    EXPECT_EQ(editor->selectedText(), "x y");

    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(chooseFromEditorMenu(window, *editor, "Copy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "x\ty") << "copied with its tab";

    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(chooseFromEditorMenu(window, *editor, "Cut"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "x\ty") << "cut with its tab";
    EXPECT_EQ(editor->text(), "");

    ASSERT_TRUE(chooseFromEditorMenu(window, *editor, "Undo"));
    EXPECT_EQ(editor->text(), "x y");
    EXPECT_EQ(editor->cellText(), "x\ty") << "the tab is back";

    ASSERT_TRUE(chooseFromEditorMenu(window, *editor, "Redo"));
    EXPECT_EQ(editor->text(), "");

    QGuiApplication::clipboard()->setText(QStringLiteral("p\tq"));
    ASSERT_TRUE(chooseFromEditorMenu(window, *editor, "Paste"));
    EXPECT_EQ(editor->text(), "p q");
    ASSERT_TRUE(chooseFromEditorMenu(window, *editor, "Select All"));
    ASSERT_TRUE(chooseFromEditorMenu(window, *editor, "Delete"));
    EXPECT_EQ(editor->text(), "");
    ASSERT_TRUE(chooseFromEditorMenu(window, *editor, "Undo"));
    EXPECT_EQ(editor->cellText(), "p\tq");

    ASSERT_EQ(window.grid().cellEditor(), editor);
    EXPECT_EQ(window.focused(), editor) << "the editor has the keyboard back after each command";
    window.type(Qt::Key_Return);
    EXPECT_EQ(window.cell(1, 1), CellData::text("p\tq"));
    EXPECT_EQ(window.beeps.count, 0);
}

// ---- alignment buttons and undo titles ----

TEST(GridKeyTest, WithNothingSelectedTheAlignmentNoneButtonIsChecked)
{
    KeyWindow window;
    window.deselect();
    window.commands().updateEnabled();
    EXPECT_TRUE(window.commands().action(TableCommand::removeColumnAlignment)->isChecked());
    EXPECT_FALSE(window.commands().action(TableCommand::alignColumnLeft)->isChecked());
}

TEST(GridKeyTest, TheEditMenuNamesTheStepsUndoAndRedoTake)
{
    KeyWindow window;
    const ClipboardActions& clipboard = window.commands().clipboard();
    EXPECT_EQ(clipboard.undo->text(), "Undo");
    EXPECT_EQ(clipboard.redo->text(), "Redo");
    window.select(1, 1);
    window.pasteboard->setString(std::string("x\ty"), PasteboardAccess::plainTextType());
    window.type(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(clipboard.undo->text(), "Undo Insert Table Contents");
    window.type(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(clipboard.undo->text(), "Undo");
    EXPECT_EQ(clipboard.redo->text(), "Redo Insert Table Contents");
    window.store->dispatch(DocumentAction::Replace{markdownDocument({prices()})});
    EXPECT_EQ(clipboard.undo->text(), "Undo Replace Table");
    EXPECT_EQ(clipboard.redo->text(), "Redo");
}

// ---- columns the user resizes ----

class ColumnDragTest : public ::testing::TestWithParam<int> {};

// A text longer than the widest automatic width ends elided; dragging its heading's edge
// widens or narrows the column, the outline of the cell beside it follows, an edit elsewhere
// keeps the dragged width, and a double click on the edge sizes the column again.
TEST_P(ColumnDragTest, DraggingAHeadingsEdgeResizesItsColumnUntilItIsSizedAgain)
{
    const int drag = GetParam();
    KeyWindow window(makeTable({"Long", "Next"}, {textRows({{std::string(300, 'w'), "n"}})[0]}));
    window.controller->window().resize(1400, 480);
    settle();
    QHeaderView& header = window.header();
    const int automatic = header.sectionSize(0);
    ASSERT_EQ(automatic, columnsizing::columnWidth(columnsizing::maximumWidth)) << "automatic widths keep their cap";
    window.select(2, 1);
    settle();
    const int y = header.height() / 2;
    const int edge = header.sectionViewportPosition(0) + automatic - 1;
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, {edge, y});
    QTest::mouseMove(header.viewport(), {edge + drag / 2, y});
    QTest::mouseMove(header.viewport(), {edge + drag, y});
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, {edge + drag, y});
    settle();
    EXPECT_EQ(header.sectionSize(0), automatic + drag);
    EXPECT_EQ(window.selected(), cell(2, 1)) << "a press on the edge selects no heading";
    const auto* outline = window.grid().viewport()->findChild<SelectionOverlay*>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->geometry(), window.grid().visualRect(window.grid().model()->index(0, 1)));

    window.type("x");
    window.type(Qt::Key_Return);
    ASSERT_EQ(window.cell(2, 1), CellData::text("x"));
    EXPECT_EQ(header.sectionSize(0), automatic + drag) << "an edit in another column keeps the dragged width";

    const int draggedEdge = header.sectionViewportPosition(0) + header.sectionSize(0) - 1;
    QTest::mouseDClick(header.viewport(), Qt::LeftButton, {}, {draggedEdge, y});
    settle();
    EXPECT_EQ(header.sectionSize(0), automatic);
    EXPECT_EQ(window.headings().editor(), nullptr) << "a double click on the edge edits no heading";
}

INSTANTIATE_TEST_SUITE_P(Drags, ColumnDragTest, ::testing::Values(250, -300),
                         [](const auto& info) { return info.param > 0 ? "wider" : "narrower"; });

// ---- the selection's context menu from the keyboard ----

// A click selects a cell and makes it the view's current cell; keys then select another. On
// the desktop the Menu key first asks the focused widget for a context menu at its current
// cell, then arrives as a key; Shift+F10 arrives as a key only.
struct MenuKeyCase {
    const char* name;
    bool desktopRequest;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
std::ostream& operator<<(std::ostream& out, const MenuKeyCase& c) { return out << c.name; }

class MenuKeyTest : public ::testing::TestWithParam<MenuKeyCase> {};

TEST_P(MenuKeyTest, OpensTheSelectedCellsMenuAfterAClickOnAnotherCell)
{
    const MenuKeyCase& c = GetParam();
    KeyWindow window;
    QTest::mouseClick(window.grid().viewport(), Qt::LeftButton, {}, cellCentre(window, 0, 0));
    settle();
    ASSERT_EQ(window.selected(), cell(1, 1));
    window.type(Qt::Key_Down);
    window.type(Qt::Key_Right);
    ASSERT_EQ(window.selected(), cell(2, 2));
    if (c.desktopRequest) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        const QPoint at = focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
        QApplication::sendEvent(focused, &request);
    }
    window.type(c.key, c.modifiers);
    settle();
    QMenu* menu = window.controller->interaction()->contextMenus().openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(window.selected(), cell(2, 2)) << "the menu key moves no selection";
    const QRect selectedCell = window.grid().visualRect(window.grid().model()->index(1, 1));
    const QRect onScreen(window.grid().viewport()->mapToGlobal(selectedCell.topLeft()), selectedCell.size());
    EXPECT_TRUE(onScreen.contains(menu->pos())) << "the menu opens at the selected cell";
    EXPECT_TRUE(menu->actions().contains(window.commands().action(TableCommand::removeRow))) << "the cell's menu";
    menu->close();
    settle();
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuKeyTest,
                         ::testing::Values(MenuKeyCase{"menu_key", true, Qt::Key_Menu, Qt::NoModifier},
                                           MenuKeyCase{"shift_f10", false, Qt::Key_F10, Qt::ShiftModifier}));

// ---- an edit whose text does not read ----

// A price cell being edited with "1e" typed (no number, though a number may hold each of its
// characters); each way of leaving it that can keep the editor open does so: the text stays on
// screen, a beep and a note say why, the cell keeps its value and the command or click does
// nothing.
struct UnreadableEndCase {
    const char* name;
    std::function<void(KeyWindow&)> leave;
};
std::ostream& operator<<(std::ostream& out, const UnreadableEndCase& c) { return out << c.name; }

class UnreadableEndTest : public ::testing::TestWithParam<UnreadableEndCase> {};

TEST_P(UnreadableEndTest, KeepsTheTypedTextInItsOpenEditor)
{
    KeyWindow window(prices());
    window.select(2, 1);
    window.type("1e");
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    ASSERT_EQ(window.beeps.count, 0);
    GetParam().leave(window);
    settle();
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    EXPECT_EQ(window.grid().cellEditor()->text(), "1e");
    EXPECT_EQ(window.focused(), window.grid().cellEditor()) << "the editor keeps the keyboard";
    EXPECT_EQ(window.beeps.count, 1);
    const QLabel* note = shownRefusal(window.controller->window());
    ASSERT_NE(note, nullptr) << "the refusal shows, also where the beep is muted";
    EXPECT_EQ(note->text(), whyTheTextDoesNotRead(EditingConfiguration::real, "1e"));
    EXPECT_EQ(window.cell(2, 1), CellData::real(2.5));
    EXPECT_EQ(window.selectedTable().tableSize(), TableSize(2, 2));
    EXPECT_EQ(window.selected(), cell(2, 1));
    EXPECT_EQ(window.headings().editor(), nullptr);
    EXPECT_EQ(window.store->state()->selectedTableIndex(), 0);
    EXPECT_EQ(window.controller->parts()->tabBar().currentIndex(), 0);
    // Mended, the text is stored as usual.
    window.grid().cellEditor()->end(false);
    window.type(Qt::Key_Backspace);
    window.type(Qt::Key_Return);
    EXPECT_EQ(window.grid().cellEditor(), nullptr);
    EXPECT_EQ(window.cell(2, 1), CellData::real(1.0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableEndTest,
    ::testing::Values(
        UnreadableEndCase{"click_on_another_cell",
                          [](KeyWindow& w) { QTest::mouseClick(w.grid().viewport(), Qt::LeftButton, {}, cellCentre(w, 0, 1)); }},
        UnreadableEndCase{"double_click_on_another_cell",
                          [](KeyWindow& w) { QTest::mouseDClick(w.grid().viewport(), Qt::LeftButton, {}, cellCentre(w, 0, 1)); }},
        UnreadableEndCase{"click_on_a_heading",
                          [](KeyWindow& w) { QTest::mouseClick(w.header().viewport(), Qt::LeftButton, {}, w.inSection(0, 5)); }},
        UnreadableEndCase{"toolbar_or_menu_command",
                          [](KeyWindow& w) { w.commands().action(TableCommand::appendRow)->trigger(); }},
        UnreadableEndCase{"key_command", [](KeyWindow& w) { w.type(Qt::Key_Down, Qt::AltModifier); }},
        UnreadableEndCase{"tab", [](KeyWindow& w) { w.type(Qt::Key_Tab); }},
        UnreadableEndCase{"right_at_the_end", [](KeyWindow& w) { w.type(Qt::Key_Right); }},
        UnreadableEndCase{"left_at_the_start",
                          [](KeyWindow& w) {
                              w.grid().cellEditor()->setCursorPosition(0);
                              w.type(Qt::Key_Left);
                          }},
        UnreadableEndCase{"whole_table_command", [](KeyWindow& w) { w.commands().clipboard().copyTable->trigger(); }},
        UnreadableEndCase{"click_on_another_tab",
                          [](KeyWindow& w) {
                              DocumentTabBar& tabs = w.controller->parts()->tabBar();
                              QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
                          }},
        UnreadableEndCase{"next_tab_command", [](KeyWindow& w) { w.type(Qt::Key_PageDown, Qt::ControlModifier); }},
        UnreadableEndCase{"text_size_command", [](KeyWindow& w) { w.controller->parts()->actions().increaseTextSize->trigger(); }},
        UnreadableEndCase{"a_save_commits_what_it_can", [](KeyWindow& w) { EXPECT_FALSE(w.controller->commitEditing()); }}));

TEST(UnreadableEndTest, AReadableTextIsStoredByTheClickThatSelectsAnotherCell)
{
    KeyWindow window(prices());
    window.select(2, 1);
    window.type("7");
    QTest::mouseClick(window.grid().viewport(), Qt::LeftButton, {}, cellCentre(window, 0, 1));
    settle();
    EXPECT_EQ(window.grid().cellEditor(), nullptr);
    EXPECT_EQ(window.cell(2, 1), CellData::real(7.0));
    EXPECT_EQ(window.selected(), cell(1, 2));
    EXPECT_EQ(window.beeps.count, 0);
}

// A close is refused as a tab switch is, before the document is asked: it would otherwise ask
// about unsaved changes for a window that stays. Once mended, the window closes.
TEST(UnreadableEndTest, AClosingWindowStaysWithTheEditorAndItsNote)
{
    KeyWindow window(prices());
    window.controller->showWindow();
    settle();
    window.select(2, 1);
    window.type("1e");
    EXPECT_FALSE(window.controller->window().close());
    settle();
    EXPECT_TRUE(window.controller->window().isVisible());
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(window.closeQuestions, 0);
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    EXPECT_EQ(window.grid().cellEditor()->text(), "1e");
    EXPECT_EQ(window.focused(), window.grid().cellEditor());
    const QLabel* note = shownRefusal(window.controller->window());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), whyTheTextDoesNotRead(EditingConfiguration::real, "1e"));
    EXPECT_EQ(window.beeps.count, 1);
    EXPECT_EQ(window.cell(2, 1), CellData::real(2.5));

    window.type(Qt::Key_Backspace);
    EXPECT_TRUE(window.controller->window().close());
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(window.closeQuestions, 1);
    EXPECT_EQ(window.cell(2, 1), CellData::real(1.0)) << "the mended text went in as the window closed";
}

// ---- the note of a refusal ----

// Whatever the window's width, the note lies within the window and shows its whole text: on one
// line where there is room, else wrapped at words, each line painted.
class RefusalNoteTest : public ::testing::TestWithParam<int> {};

TEST_P(RefusalNoteTest, LiesWithinTheWindowAndWrapsWhereItMust)
{
    KeyWindow window(prices());
    QMainWindow& shown = window.controller->window();
    shown.resize(GetParam(), 480);
    settle();
    ASSERT_EQ(shown.width(), GetParam());
    window.select(2, 1);
    window.type("1e");
    window.type(Qt::Key_Return);
    const QLabel* note = shownRefusal(shown);
    ASSERT_NE(note, nullptr);
    const QString text = whyTheTextDoesNotRead(EditingConfiguration::real, "1e");
    ASSERT_EQ(note->text(), text);

    const QRect frame = note->geometry();
    EXPECT_GE(frame.left(), 0);
    EXPECT_LE(frame.right(), shown.width() - 1);
    EXPECT_LE(frame.bottom(), shown.height() - 1);
    const QRect textArea = note->contentsRect().adjusted(note->margin(), note->margin(), -note->margin(), -note->margin())
                               .translated(frame.topLeft());
    const QFontMetrics metrics(note->font());
    const int lines = metrics.boundingRect(QRect(0, 0, textArea.width(), 100000), Qt::TextWordWrap, text).height()
                      / metrics.lineSpacing();
    if (metrics.horizontalAdvance(text) > shown.width())
        EXPECT_GE(lines, 2) << "too wide for the window: wrapped";
    else
        EXPECT_EQ(lines, 1) << "room for one line: not wrapped";
    ASSERT_GE(textArea.height(), lines * metrics.lineSpacing()) << "every line has room";

    // Each line's band of the note holds ink, and nothing is painted below the last one.
    const QImage image = shown.grab().toImage();
    const QColor background = note->palette().color(QPalette::ToolTipBase);
    auto inkInRows = [&](int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            for (int x = textArea.left(); x <= textArea.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green())
                        + std::abs(pixel.blue() - background.blue()) > 120)
                    return true;
            }
        return false;
    };
    const int top = textArea.top() + (textArea.height() - lines * metrics.lineSpacing()) / 2;
    for (int line = 0; line < lines; ++line)
        EXPECT_TRUE(inkInRows(top + line * metrics.lineSpacing(), top + (line + 1) * metrics.lineSpacing() - 1))
            << "line " << line + 1 << " of " << lines << " is painted";
    EXPECT_FALSE(inkInRows(top + lines * metrics.lineSpacing() + 1, textArea.bottom())) << "no line beyond them";
}

INSTANTIATE_TEST_SUITE_P(WindowWidths, RefusalNoteTest, ::testing::Values(330, 1400));

// Text pasted onto a cell from the grid that the cell cannot hold is refused with the same note
// as typed text, below the cell; the cell keeps its value.
struct PasteRefusalCase {
    const char* name;
    int column;
    std::string pasted;
    EditingConfiguration configuration;
    QString quoted; // the text the note quotes
};
std::ostream& operator<<(std::ostream& out, const PasteRefusalCase& c) { return out << c.name; }

class PasteRefusalTest : public ::testing::TestWithParam<PasteRefusalCase> {};

TEST_P(PasteRefusalTest, ShowsWhyBelowTheCell)
{
    const PasteRefusalCase& c = GetParam();
    KeyWindow window(makeTable({"n", "p", "b"}, {{CellData::integer(7), CellData::real(2.5), CellData::boolean(true)}}));
    window.select(c.column, 1);
    const CellData before = window.cell(c.column, 1);
    window.pasteboard->setString(c.pasted, PasteboardAccess::plainTextType());
    window.type(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.cell(c.column, 1), before);
    EXPECT_EQ(window.beeps.count, 1);
    EXPECT_EQ(window.grid().cellEditor(), nullptr);
    EXPECT_EQ(window.focused(), &window.grid());
    const QLabel* note = shownRefusal(window.controller->window());
    ASSERT_NE(note, nullptr) << "the refusal shows, also where the beep is muted";
    EXPECT_EQ(note->text(), whyTheTextDoesNotRead(c.configuration, c.quoted));
    const QRect cellRect = window.grid().visualRect(window.grid().model()->index(0, c.column - 1));
    const QPoint cellBottomLeft = window.grid().viewport()->mapTo(&window.controller->window(), cellRect.bottomLeft());
    EXPECT_GT(note->geometry().top(), cellBottomLeft.y());
    EXPECT_EQ(note->geometry().left(), cellBottomLeft.x());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteRefusalTest,
    ::testing::Values(PasteRefusalCase{"letters_onto_an_integer", 1, "abc", EditingConfiguration::integer, "abc"},
                      PasteRefusalCase{"two_marks_onto_a_decimal", 2, "1,234.5", EditingConfiguration::real, "1,234.5"},
                      PasteRefusalCase{"a_word_onto_a_boolean", 3, "yes", EditingConfiguration::boolean, "yes"},
                      // One spreadsheet cell: its line end is no part of the text.
                      PasteRefusalCase{"a_spreadsheet_cell_onto_an_integer", 1, "1x\n", EditingConfiguration::integer, "1x"}));

// ---- pasting into an open cell editor ----

// A spreadsheet's cell reaches the clipboard with a line end after it.
struct EditorPasteCase {
    const char* name;
    QString clipboard;
    QString editorText;
    CellData stored;
    int beeps;
};
std::ostream& operator<<(std::ostream& out, const EditorPasteCase& c) { return out << c.name; }

class EditorPasteTest : public ::testing::TestWithParam<EditorPasteCase> {};

TEST_P(EditorPasteTest, ALineEndAfterOneLineIsDroppedAndATextThatIsNoNumberIsRefusedAsAWhole)
{
    const EditorPasteCase& c = GetParam();
    KeyWindow window(prices());
    window.select(2, 1);
    window.type(Qt::Key_F2);
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    window.grid().cellEditor()->selectAll();
    QGuiApplication::clipboard()->setText(c.clipboard);
    window.type(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window.grid().cellEditor()->text(), c.editorText);
    window.type(Qt::Key_Return);
    EXPECT_EQ(window.cell(2, 1), c.stored);
    EXPECT_EQ(window.beeps.count, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorPasteTest,
    ::testing::Values(EditorPasteCase{"line_feed", "88\n", "88", CellData::real(88), 0},
                      EditorPasteCase{"carriage_return_and_line_feed", "88\r\n", "88", CellData::real(88), 0},
                      EditorPasteCase{"carriage_return", "88\r", "88", CellData::real(88), 0},
                      EditorPasteCase{"no_line_end", "88", "88", CellData::real(88), 0},
                      EditorPasteCase{"decimal_comma_from_a_spreadsheet", "7,5\n", "7,5", CellData::real(7.5), 0},
                      // Refused as a whole: the editor keeps the cell's text.
                      EditorPasteCase{"two_lines", "8\n8\n", "2.5", CellData::real(2.5), 1},
                      EditorPasteCase{"digits_and_letters", "12ab", "2.5", CellData::real(2.5), 1},
                      EditorPasteCase{"two_marks", "1,234.5", "2.5", CellData::real(2.5), 1}));


// ---- what a step repaints ----

// The regions a widget is asked to paint while it lives.
struct PaintedRegions : QObject {
    explicit PaintedRegions(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

// A step through a long table keeps what is already painted: a step that scrolls shifts the
// shown cells and paints the row it brings in (and the cells the selection leaves and enters),
// not every shown cell again, and the headings stay as they are.
TEST(GridRepaintTest, AStepDownAtTheLastShownRowPaintsOneRowAnew)
{
    std::vector<std::vector<std::string>> rows;
    for (int row = 1; row <= 200; ++row)
        rows.push_back({"name " + std::to_string(row), "note " + std::to_string(row)});
    KeyWindow window(makeTable({"Name", "Note"}, textRows(rows)));
    GridView& grid = window.grid();
    QWidget& cells = *grid.viewport();
    const int lastShown = grid.rowAt(cells.height() - 1) - 1;
    ASSERT_GT(lastShown, 3);
    window.select(1, static_cast<std::uint64_t>(lastShown) + 1);
    for (int turn = 0; turn < 3; ++turn)
        settle();
    const int top = grid.rowAt(0);
    const PaintedRegions cellPaints(cells);
    const PaintedRegions headingPaints(*window.header().viewport());
    window.type(Qt::Key_Down);
    for (int turn = 0; turn < 3; ++turn)
        settle();
    ASSERT_EQ(window.selected(), cell(1, static_cast<std::uint64_t>(lastShown) + 2));
    ASSERT_GT(grid.rowAt(0), top) << "the step scrolled";
    const int rowHeight = grid.rowHeight(0);
    EXPECT_FALSE(cellPaints.painted.isEmpty());
    EXPECT_LE(cellPaints.painted.boundingRect().height(), 3 * rowHeight)
        << "painted " << cellPaints.painted.boundingRect().height() << " px of " << cells.height();
    EXPECT_TRUE(headingPaints.painted.isEmpty());
}

} // namespace
