#include "InteractionTestSupport.h"
#include "TestCaseNames.h"

using namespace interactiontest;

namespace {

// a,b / c,d / e,f
Table smallTable() { return tableOf({{"a", "b"}, {"c", "d"}, {"e", "f"}}); }

struct RowMenuCase {
    std::string name;
    RowMenuCommand command;
    std::uint64_t clickedRow;
    std::string expectedGrid;
};

const std::string unchanged = "a,b / c,d / e,f";

const RowMenuCase rowMenuCases[] = {
    {"clear row", RowMenuCommand::clearRow, 2, "a,b / , / e,f"},
    {"remove row", RowMenuCommand::removeRow, 3, "a,b / c,d"},
    {"insert below", RowMenuCommand::insertRowBelow, 1, "a,b / , / c,d / e,f"},
    {"insert above", RowMenuCommand::insertRowAbove, 1, ", / a,b / c,d / e,f"},
    {"append row", RowMenuCommand::appendRow, 9, "a,b / c,d / e,f / ,"},
    {"prepend column", RowMenuCommand::prependColumn, 9, ",a,b / ,c,d / ,e,f"},
    // A temporary row beyond the table is no row to act on.
    {"clear a temporary row", RowMenuCommand::clearRow, 4, unchanged},
    {"remove a temporary row", RowMenuCommand::removeRow, 4, unchanged},
    {"insert below a temporary row", RowMenuCommand::insertRowBelow, 5, unchanged},
};

class RowMenuTest : public testing::TestWithParam<RowMenuCase> {};

TEST_P(RowMenuTest, ActsOnTheClickedRowOfTheTable)
{
    const RowMenuCase& c = GetParam();
    DocumentWindow window(smallTable());
    window.select(cell(1, 1));
    const int dispatchedBefore = window.dispatched;
    EXPECT_EQ(window.menus.isEnabled(c.command, Index(c.clickedRow)), c.expectedGrid != unchanged);
    window.menus.perform(c.command, Index(c.clickedRow));
    EXPECT_EQ(gridText(window.table()), c.expectedGrid);
    EXPECT_EQ(window.dispatched - dispatchedBefore, c.expectedGrid == unchanged ? 0 : 1) << "one action, no selection";
    EXPECT_EQ(window.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowMenuTest, testing::ValuesIn(rowMenuCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(RowMenuTest, CopiesTheClickedRow)
{
    DocumentWindow window(smallTable());
    window.menus.perform(RowMenuCommand::copyRow, Index(2));
    EXPECT_EQ(window.clipboardText(plainType()), "c\td");
}

TEST(RowMenuTest, ClearingAnEmptyRowLeavesNoUndoStep)
{
    DocumentWindow window(tableOf({{"a"}, {""}}));
    window.menus.perform(RowMenuCommand::clearRow, Index(2));
    EXPECT_EQ(window.undoManager.undoCount(), 0u);
}

TEST(RowMenuTest, TheLastRowCannotBeRemoved)
{
    DocumentWindow window(tableOf({{"a", "b"}}));
    EXPECT_FALSE(window.menus.isEnabled(RowMenuCommand::removeRow, Index(1)));
    EXPECT_TRUE(window.menus.isEnabled(RowMenuCommand::appendRow, Index(1)));
}

struct ColumnMenuCase {
    std::string name;
    ColumnMenuCommand command;
    std::uint64_t clickedColumn;
    std::string expectedGrid;
};

const ColumnMenuCase columnMenuCases[] = {
    {"clear column", ColumnMenuCommand::clearColumn, 1, ",b / ,d / ,f"},
    {"remove column", ColumnMenuCommand::removeColumn, 2, "a / c / e"},
    {"insert after", ColumnMenuCommand::insertColumnAfter, 1, "a,,b / c,,d / e,,f"},
    {"insert before", ColumnMenuCommand::insertColumnBefore, 1, ",a,b / ,c,d / ,e,f"},
    {"remove a temporary column", ColumnMenuCommand::removeColumn, 3, unchanged},
    {"clear a temporary column", ColumnMenuCommand::clearColumn, 4, unchanged},
};

class ColumnMenuTest : public testing::TestWithParam<ColumnMenuCase> {};

TEST_P(ColumnMenuTest, ActsOnTheClickedColumnOfTheTable)
{
    const ColumnMenuCase& c = GetParam();
    DocumentWindow window(smallTable());
    EXPECT_EQ(window.menus.isEnabled(c.command, Index(c.clickedColumn)), c.expectedGrid != unchanged);
    window.menus.perform(c.command, Index(c.clickedColumn));
    EXPECT_EQ(gridText(window.table()), c.expectedGrid);
    EXPECT_EQ(window.errors, 0);
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnMenuTest, testing::ValuesIn(columnMenuCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(ColumnMenuTest, NothingIsEnabledWithoutATable)
{
    DocumentWindow window(noTableDocument());
    EXPECT_FALSE(window.menus.isEnabled(ColumnMenuCommand::insertColumnAfter, Index(1)));
    EXPECT_FALSE(window.menus.isEnabled(RowMenuCommand::appendRow, Index(1)));
}

} // namespace
