#include "presenters/SelectionMovement.h"

#include "PresenterTestSupport.h"
#include "TestCaseNames.h"

using namespace presentertest;

namespace {

enum class Key { tab, backtab, up, down, left, right, lineStart, lineEnd, documentStart, documentEnd };

std::optional<CellSelection> press(Key key, const SelectionSource& source, NavigationSettings settings)
{
    switch (key) {
    case Key::tab: return movedSelection(source, Direction::right(), true, settings);
    case Key::backtab: return movedSelection(source, Direction::left(), true, settings);
    case Key::up: return movedSelection(source, Direction::up(), false, settings);
    case Key::down: return movedSelection(source, Direction::down(), false, settings);
    case Key::left: return movedSelection(source, Direction::left(), false, settings);
    case Key::right: return movedSelection(source, Direction::right(), false, settings);
    case Key::lineStart: return jumpTarget(source, Direction::left());
    case Key::lineEnd: return jumpTarget(source, Direction::right());
    case Key::documentStart: return jumpTarget(source, Direction::up());
    case Key::documentEnd: return jumpTarget(source, Direction::down());
    }
    return std::nullopt;
}

constexpr NavigationSettings growing{true, false};
constexpr NavigationSettings growingWrapping{true, true};
constexpr NavigationSettings fixed{false, false};

CellSelection cell(std::uint64_t column, std::uint64_t row) { return CellSelection(Index(column), Index(row)); }
CellSelection heading(std::uint64_t column) { return CellSelection(Index(column), RowSelection::heading()); }

struct MoveCase {
    std::string name;
    NavigationSettings settings;
    TableSize size;
    std::optional<CellSelection> from;
    Key key;
    std::optional<CellSelection> expected;
};

// A 3 x 4 table unless the case says otherwise.
const TableSize c3r4(3, 4);
const TableSize c3r0(3, 0);

const MoveCase moveCases[] = {
    {"tab at the last column grows right", growing, c3r4, cell(3, 2), Key::tab, cell(4, 2)},
    {"tab at the last column wraps when forced", growingWrapping, c3r4, cell(3, 2), Key::tab, cell(1, 3)},
    {"tab at the last column wraps without growing", fixed, c3r4, cell(3, 2), Key::tab, cell(1, 3)},
    {"tab at the last cell grows right", growing, c3r4, cell(3, 4), Key::tab, cell(4, 4)},
    {"tab at the last cell stops when forced to wrap", growingWrapping, c3r4, cell(3, 4), Key::tab, std::nullopt},
    {"tab at the last cell stops without growing", fixed, c3r4, cell(3, 4), Key::tab, std::nullopt},
    {"tab past the table keeps growing", growing, c3r4, cell(5, 4), Key::tab, cell(6, 4)},
    {"backtab at column 1 stops while growing", growing, c3r4, cell(1, 3), Key::backtab, std::nullopt},
    {"backtab at column 1 wraps up when forced", growingWrapping, c3r4, cell(1, 3), Key::backtab, cell(3, 2)},
    {"backtab at column 1 wraps up without growing", fixed, c3r4, cell(1, 3), Key::backtab, cell(3, 2)},
    {"backtab at the first cell stops while growing", growing, c3r4, cell(1, 1), Key::backtab, std::nullopt},
    {"backtab at the first cell reaches the last heading", growingWrapping, c3r4, cell(1, 1), Key::backtab, heading(3)},
    {"backtab at the first cell reaches the last heading without growing", fixed, c3r4, cell(1, 1), Key::backtab, heading(3)},
    {"right at the last column grows", growing, c3r4, cell(3, 1), Key::right, cell(4, 1)},
    {"right at the last column grows even when tab wraps", growingWrapping, c3r4, cell(3, 1), Key::right, cell(4, 1)},
    {"right at the last column stops without growing", fixed, c3r4, cell(3, 1), Key::right, std::nullopt},
    {"down at the last row grows", growing, c3r4, cell(2, 4), Key::down, cell(2, 5)},
    {"down at the last row grows even when tab wraps", growingWrapping, c3r4, cell(2, 4), Key::down, cell(2, 5)},
    {"down at the last row stops without growing", fixed, c3r4, cell(2, 4), Key::down, std::nullopt},
    {"left at column 1 stops", growing, c3r4, cell(1, 2), Key::left, std::nullopt},
    {"left at column 1 stops when tab wraps", growingWrapping, c3r4, cell(1, 2), Key::left, std::nullopt},
    {"left at column 1 stops without growing", fixed, c3r4, cell(1, 2), Key::left, std::nullopt},
    {"up from row 1 reaches the heading", growing, c3r4, cell(2, 1), Key::up, heading(2)},
    {"up from the heading stops", growing, c3r4, heading(2), Key::up, std::nullopt},
    {"down from the heading reaches row 1", fixed, c3r4, heading(2), Key::down, cell(2, 1)},
    {"tab from the last heading wraps to row 1", fixed, c3r4, heading(3), Key::tab, cell(1, 1)},
    {"down with nothing selected selects the first cell", fixed, c3r4, std::nullopt, Key::down, cell(1, 1)},
    {"tab with nothing selected selects the first cell", growing, c3r4, std::nullopt, Key::tab, cell(1, 1)},
    {"right with nothing selected selects the first cell", growing, c3r4, std::nullopt, Key::right, cell(1, 1)},
    {"up with nothing selected selects the last row", growing, c3r4, std::nullopt, Key::up, cell(1, 4)},
    {"left with nothing selected selects the last column", growing, c3r4, std::nullopt, Key::left, cell(3, 1)},
    {"backtab with nothing selected selects the last column", growing, c3r4, std::nullopt, Key::backtab, cell(3, 1)},
    {"line end from a heading selects row 1", growing, c3r4, heading(2), Key::lineEnd, cell(3, 1)},
    {"line start keeps the row", growing, c3r4, cell(3, 3), Key::lineStart, cell(1, 3)},
    {"document start keeps the column", growing, c3r4, cell(2, 3), Key::documentStart, cell(2, 1)},
    {"document end keeps the column", growing, c3r4, cell(2, 1), Key::documentEnd, cell(2, 4)},
    {"document end of a table without rows does nothing", growing, c3r0, heading(2), Key::documentEnd, std::nullopt},
    {"line end of a table without rows does nothing", growing, c3r0, heading(2), Key::lineEnd, std::nullopt},
    // A table without rows still bounds the selection to its headings when it may not grow.
    {"down from a heading of a table without rows grows", growing, c3r0, heading(1), Key::down, cell(1, 1)},
    {"down from a heading of a table without rows stops", fixed, c3r0, heading(1), Key::down, std::nullopt},
    {"right along the headings of a table without rows", fixed, c3r0, heading(2), Key::right, heading(3)},
    {"right from the last heading of a table without rows stops", fixed, c3r0, heading(3), Key::right, std::nullopt},
    {"tab from the last heading of a table without rows stops", fixed, c3r0, heading(3), Key::tab, std::nullopt},
    {"tab from the last heading of a table without rows stops when forced", growingWrapping, c3r0, heading(3), Key::tab, std::nullopt},
    {"down below a table grown past stops without growing", fixed, c3r4, cell(2, 6), Key::down, std::nullopt},
};

class SelectionMovement : public testing::TestWithParam<MoveCase> {};

TEST_P(SelectionMovement, Target)
{
    const MoveCase& c = GetParam();
    Table table = TableBuilder(c.size.columns.value, c.size.rows.value);
    if (c.from)
        table.select(*c.from);
    SelectionSource source;
    source.display(SelectionViewModel::of(stateOf(table)));
    EXPECT_EQ(press(c.key, source, c.settings), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionMovement, testing::ValuesIn(moveCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(SelectionMovement, BeforeTheFirstStateDownAndRightSelectTheFirstCell)
{
    const SelectionSource source;
    EXPECT_EQ(press(Key::down, source, fixed), cell(1, 1));
    EXPECT_EQ(press(Key::right, source, fixed), cell(1, 1));
    EXPECT_EQ(press(Key::documentEnd, source, fixed), std::nullopt);
}

TEST(SelectionMovement, LimitIsReadOnlyWhenTheTableMayNotGrow)
{
    SelectionSource source;
    source.display(SelectionViewModel::of(stateOf(TableBuilder(3, 0))));
    EXPECT_EQ(movementLimit(source, growing, false), std::nullopt);
    EXPECT_EQ(movementLimit(source, growingWrapping, false), std::nullopt);
    EXPECT_EQ(movementLimit(source, growingWrapping, true), TableSize(3, 0));
    EXPECT_EQ(movementLimit(source, fixed, false), TableSize(3, 0));
}

} // namespace
