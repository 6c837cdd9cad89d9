#include "InteractionTestSupport.h"
#include "TestCaseNames.h"

using namespace interactiontest;

namespace {

// a,b,c / d,e,f / g,h with headings A, B, C; cell (3, 3) is empty.
Table lettersTable()
{
    return tableOf({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", ""}}, {"A", "B", "C"});
}

struct CommandCase {
    std::string name;
    std::optional<CellSelection> selected;
    TableCommand command;
    std::string expectedGrid;
    std::optional<CellSelection> expectedSelection;
    std::size_t expectedUndoSteps = 1;
};

const std::string unchanged = "[A,B,C] a,b,c / d,e,f / g,h,";

const CommandCase commandCases[] = {
    {"append column", std::nullopt, TableCommand::appendColumn, "[A,B,C,] a,b,c, / d,e,f, / g,h,,", std::nullopt},
    {"prepend row", std::nullopt, TableCommand::prependRow, "[A,B,C] ,, / a,b,c / d,e,f / g,h,", std::nullopt},
    {"insert column before moves onto the new column", cell(2, 3), TableCommand::insertColumnBefore,
     "[A,,B,C] a,,b,c / d,,e,f / g,,h,", cell(2, 3)},
    {"insert column after moves onto the new column", cell(2, 3), TableCommand::insertColumnAfter,
     "[A,B,,C] a,b,,c / d,e,,f / g,h,,", cell(3, 3)},
    {"insert row above moves onto the new row", cell(2, 2), TableCommand::insertRowAbove,
     "[A,B,C] a,b,c / ,, / d,e,f / g,h,", cell(2, 2)},
    {"insert row below moves onto the new row", cell(2, 2), TableCommand::insertRowBelow,
     "[A,B,C] a,b,c / d,e,f / ,, / g,h,", cell(2, 3)},
    {"insert row below a heading inserts row 1 and selects it", heading(2), TableCommand::insertRowBelow,
     "[A,B,C] ,, / a,b,c / d,e,f / g,h,", cell(2, 1)},
    {"insert row above a heading does nothing", heading(2), TableCommand::insertRowAbove, unchanged, heading(2), 0},
    {"remove row 1 leaves the selection to the store", cell(2, 1), TableCommand::removeRow, "[A,B,C] d,e,f / g,h,",
     cell(2, 1)},
    {"remove row 3 selects row 2", cell(1, 3), TableCommand::removeRow, "[A,B,C] a,b,c / d,e,f", cell(1, 2)},
    {"remove row of a heading does nothing", heading(1), TableCommand::removeRow, unchanged, heading(1), 0},
    {"remove column 3 of a heading selects heading 2", heading(3), TableCommand::removeColumn, "[A,B] a,b / d,e / g,h",
     heading(2)},
    {"align right aligns the column", cell(2, 3), TableCommand::alignColumnRight, unchanged, cell(2, 3)},
    {"clear a heading removes it", heading(2), TableCommand::clearSelectedCells, "[A,,C] a,b,c / d,e,f / g,h,", heading(2)},
    {"clear a cell empties it", cell(2, 2), TableCommand::clearSelectedCells, "[A,B,C] a,b,c / d,,f / g,h,", cell(2, 2)},
    {"clear a row", cell(2, 2), TableCommand::clearSelectedRow, "[A,B,C] a,b,c / ,, / g,h,", cell(2, 2)},
    {"clear a column takes its heading too", cell(1, 1), TableCommand::clearSelectedColumn, "[,B,C] ,b,c / ,e,f / ,h,",
     cell(1, 1)},
    {"commands needing a selection do nothing without one", std::nullopt, TableCommand::clearSelectedCells, unchanged,
     std::nullopt, 0},
    // Key bindings obey the rule of their item: nothing beyond the table grows or fails.
    {"delete beyond the table does not grow it", cell(5, 2), TableCommand::clearSelectedCells, unchanged, cell(5, 2), 0},
    {"remove row beyond the table does nothing", cell(1, 7), TableCommand::removeRow, unchanged, cell(1, 7), 0},
    {"insert row below beyond the table does nothing", cell(1, 7), TableCommand::insertRowBelow, unchanged, cell(1, 7), 0},
    // Commands that would change nothing leave no undo step.
    {"clearing an empty cell leaves no undo step", cell(3, 3), TableCommand::clearSelectedCells, unchanged, cell(3, 3), 0},
    {"aligning as the column is leaves no undo step", cell(1, 1), TableCommand::alignColumnLeft, unchanged, cell(1, 1), 0},
};

class CommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandTest, DispatchesOneActionAndMovesTheSelection)
{
    const CommandCase& c = GetParam();
    Table table = lettersTable();
    table.alignColumn(Index(1), Alignment::left);
    DocumentWindow window(table);
    if (c.selected)
        window.select(*c.selected);

    window.controller.perform(c.command);

    EXPECT_EQ(gridText(window.table()), c.expectedGrid);
    EXPECT_EQ(window.selected(), c.expectedSelection);
    EXPECT_EQ(window.undoManager.undoCount(), c.expectedUndoSteps);
    EXPECT_EQ(window.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandTest, testing::ValuesIn(commandCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(TableInteractionControllerTest, AlignmentCommandsAlignTheSelectedColumn)
{
    DocumentWindow window(lettersTable());
    window.select(cell(2, 3));
    window.controller.perform(TableCommand::alignColumnRight);
    EXPECT_EQ(window.table().alignment(Index(2)), Alignment::right);
    window.controller.perform(TableCommand::removeColumnAlignment);
    EXPECT_EQ(window.table().alignment(Index(2)), Alignment::unspecified);
    EXPECT_EQ(window.undoManager.undoCount(), 2u);
}

TEST(TableInteractionControllerTest, EachCommandIsOneUndoStep)
{
    DocumentWindow window(lettersTable());
    window.select(cell(2, 2));
    window.controller.perform(TableCommand::insertRowBelow);
    window.undoManager.undo();
    EXPECT_EQ(gridText(window.table()), unchanged);
}

TEST(TableInteractionControllerTest, PruneGoesToTheEventHandlerWithoutASelection)
{
    DocumentWindow window(tableOf(TableSize(4, 5), {{2, 2, CellData::text("x")}}));
    window.controller.perform(TableCommand::prune);
    EXPECT_EQ(window.table().tableSize(), TableSize(1, 1));
    EXPECT_EQ(window.undoManager.undoCount(), 1u);
}

TEST(TableInteractionControllerTest, CommandsFocusTheGridBeforeTheyDispatch)
{
    DocumentWindow window(lettersTable());
    int focused = 0;
    int dispatchedWhenFocused = -1;
    window.controller.setFocusTable([&] {
        ++focused;
        dispatchedWhenFocused = window.dispatched;
        return true;
    });
    window.controller.perform(TableCommand::appendRow);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(dispatchedWhenFocused, 0);
}

TEST(TableInteractionControllerTest, ClickedCellsAreSelected)
{
    DocumentWindow window(lettersTable());
    window.controller.selectClicked(1, -1);
    EXPECT_EQ(window.selected(), heading(2));
    window.controller.selectClicked(0, 2);
    EXPECT_EQ(window.selected(), cell(1, 3));
    window.controller.selectClicked(-1, 2);
    window.controller.selectClicked(1, -2);
    EXPECT_EQ(window.selected(), cell(1, 3));
    window.controller.deselectCells();
    EXPECT_EQ(window.selected(), std::nullopt);
}

TEST(TableInteractionControllerTest, ClipboardCommandsUseTheSelectedCell)
{
    DocumentWindow window(lettersTable());
    window.controller.copy();
    window.controller.paste();
    EXPECT_EQ(window.clipboard->itemCount(), 0u) << "nothing is copied without a selection";

    window.select(heading(3));
    window.controller.copyRow();
    EXPECT_EQ(window.clipboard->itemCount(), 0u) << "a heading has no row to copy";
    window.controller.copyColumn();
    EXPECT_EQ(window.clipboardText(plainType()), "c\nf\n");

    window.select(cell(2, 2));
    window.controller.cut();
    EXPECT_EQ(window.clipboardText(plainType()), "e");
    EXPECT_EQ(text(window.table(), 2, 2), "");
}

TEST(TableInteractionControllerTest, PasteWithoutASelectionChangesNothing)
{
    DocumentWindow window(lettersTable());
    window.setClipboard({{plainType(), "x\ty"}});
    window.controller.paste();
    EXPECT_EQ(gridText(window.table()), unchanged);
    EXPECT_EQ(window.dispatched, 0);
    EXPECT_EQ(window.undoManager.undoCount(), 0u);
}

} // namespace
