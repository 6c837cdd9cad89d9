// Keys and clicks as a user gives them: keys go to the shown window, which hands them to its
// focused widget through Qt's shortcut and focus handling, so a key the focus chain takes
// before the grid (Tab) fails here as it fails on screen.

#include "WindowTestSupport.h"
#include "formats/PasteboardAccess.h"
#include "interaction/RoutesWindows.h"
#include "interaction/TableEventHandler.h"
#include "window/CellLineEdit.h"
#include "window/DocumentTabBar.h"
#include "window/GridView.h"
#include "window/HeadingEditor.h"
#include "window/TableWindowParts.h"
#include "window/WindowCommands.h"
#include "window/WindowInteraction.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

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
          handler(*store, TableEventHandler::Services{sheets, sheets, pasteboard, AppSettings(settings), [] { beep(); }})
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

// ---- decimal input ----

struct DecimalCase {
    const char* name;
    QString typed;
    std::optional<double> stored; // none: refused, the editor stays open
    int beeps;
};
std::ostream& operator<<(std::ostream& out, const DecimalCase& c) { return out << c.name; }

class DecimalInputTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalInputTest, NothingTypedVanishes)
{
    const DecimalCase& c = GetParam();
    KeyWindow window(prices());
    window.select(2, 1);
    window.type(c.typed);
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    EXPECT_EQ(window.grid().cellEditor()->text(), c.typed) << "every typed character stays visible";
    window.type(Qt::Key_Return);
    EXPECT_EQ(window.beeps.count, c.beeps);
    if (c.stored) {
        EXPECT_EQ(window.grid().cellEditor(), nullptr);
        EXPECT_EQ(window.cell(2, 1), CellData::real(*c.stored));
        EXPECT_EQ(window.selected(), cell(2, 2));
    } else {
        EXPECT_NE(window.grid().cellEditor(), nullptr);
        EXPECT_EQ(window.cell(2, 1), CellData::real(2.5));
        EXPECT_EQ(window.selected(), cell(2, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalInputTest,
                         ::testing::Values(DecimalCase{"comma_is_the_decimal_mark", "1,5", 1.5, 0},
                                           DecimalCase{"point_is_the_decimal_mark", "1.5", 1.5, 0},
                                           DecimalCase{"leading_comma", ",25", 0.25, 0},
                                           DecimalCase{"negative_with_comma", "-3,75", -3.75, 0},
                                           DecimalCase{"comma_after_a_point", "2.5,5", std::nullopt, 2},
                                           DecimalCase{"second_comma", "1,5,5", std::nullopt, 2},
                                           DecimalCase{"letter", "1x", std::nullopt, 2},
                                           DecimalCase{"only_a_comma", ",", std::nullopt, 1}));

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

// ---- an edit whose text does not read ----

// A price cell being edited with "1x" typed (one beep at the letter); each way of leaving it
// that can keep the editor open does so: the letters stay on screen, one more beep, the cell
// keeps its value and the command or click does nothing.
struct UnreadableEndCase {
    const char* name;
    std::function<void(KeyWindow&)> leave;
};
std::ostream& operator<<(std::ostream& out, const UnreadableEndCase& c) { return out << c.name; }

QPoint cellCentre(const KeyWindow& window, int column, int row)
{
    return window.grid().visualRect(window.grid().model()->index(row, column)).center();
}

class UnreadableEndTest : public ::testing::TestWithParam<UnreadableEndCase> {};

TEST_P(UnreadableEndTest, KeepsTheTypedTextInItsOpenEditor)
{
    KeyWindow window(prices());
    window.select(2, 1);
    window.type("1x");
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    ASSERT_EQ(window.beeps.count, 1);
    GetParam().leave(window);
    settle();
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    EXPECT_EQ(window.grid().cellEditor()->text(), "1x");
    EXPECT_EQ(window.focused(), window.grid().cellEditor()) << "the editor keeps the keyboard";
    EXPECT_EQ(window.beeps.count, 2);
    EXPECT_EQ(window.cell(2, 1), CellData::real(2.5));
    EXPECT_EQ(window.selectedTable().tableSize(), TableSize(2, 2));
    EXPECT_EQ(window.selected(), cell(2, 1));
    EXPECT_EQ(window.headings().editor(), nullptr);
    EXPECT_EQ(window.store->state()->selectedTableIndex(), 0);
    EXPECT_EQ(window.controller->parts()->tabBar().currentIndex(), 0);
    // Mended, the text is stored as usual.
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

TEST(UnreadableEndTest, AClosingWindowTakesTheEditorAndTheCellKeepsItsValue)
{
    KeyWindow window(prices());
    window.select(2, 1);
    window.type("1x");
    EXPECT_FALSE(window.controller->commitEditing());
    window.controller->window().close();
    settle();
    EXPECT_EQ(window.cell(2, 1), CellData::real(2.5));
    EXPECT_EQ(window.beeps.count, 2);
}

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

TEST_P(EditorPasteTest, ALineEndAfterOneLineIsDropped)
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
                      // Two lines are no one number: they beep at the paste and at Return.
                      EditorPasteCase{"two_lines", "8\n8\n", "8\n8\n", CellData::real(2.5), 2}));

} // namespace
