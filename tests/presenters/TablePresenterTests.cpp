#include "presenters/TablePresenter.h"
#include "presenters/TableContentComparison.h"

#include "PresenterTestSupport.h"
#include "TestCaseNames.h"

#include <random>

using namespace presentertest;

namespace {

Table threeByThree()
{
    return tableOf({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}, {"A", std::nullopt, "C"});
}

Table threeColumnsWithoutRows() { return TableBuilder(3, 0); }

Table numbered(std::uint64_t columns, std::uint64_t rows)
{
    std::vector<CellAt> cells;
    for (std::uint64_t column = 1; column <= columns; ++column)
        for (std::uint64_t row = 1; row <= rows; ++row)
            cells.push_back({column, row, CellData::integer(std::int64_t(column * 1000 + row))});
    return TableBuilder(columns, rows, cells);
}

// One step: the presenter has shown `table` (after `setUp`), then `action` is applied.
struct StepCase {
    std::string name;
    Table table;
    std::vector<TableAction> setUp;
    TableAction action;
    std::string changes;
    TableSize visibleSize;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

std::vector<StepCase> stepCases()
{
    const Table table = threeByThree();
    const Table empty = threeColumnsWithoutRows();
    return {
        {"edit one cell", table, {}, ChangeCell{{Index(2), Index(3)}, CellData::text("x")}, "[content(row: 2, column: 1)]", {3, 3}},
        {"edit a cell to the same value", table, {}, ChangeCell{{Index(1), Index(1)}, CellData::text("a")}, "[]", {3, 3}},
        {"rename a column", table, {}, RenameColumn{Index(1), ColumnHeading::text("Z")}, "[heading(column: 0)]", {3, 3}},
        {"give a column without heading one", table, {}, RenameColumn{Index(2), ColumnHeading::text("")}, "[heading(column: 1)]", {3, 3}},
        {"remove a heading", table, {}, RenameColumn{Index(3), ColumnHeading::none()}, "[heading(column: 2)]", {3, 3}},
        {"align a column", table, {}, AlignColumn{Index(1), Alignment::center}, "[]", {3, 3}},
        {"select inside the table", table, {selectCell(1, 1)}, selectCell(3, 2), "[]", {3, 3}},
        {"select a heading inside the table", table, {selectCell(1, 1)}, selectHeading(2), "[]", {3, 3}},
        {"select below the table", table, {selectCell(1, 3)}, selectCell(1, 5), "[addRows(3..<5)]", {3, 5}},
        {"select back into the table", table, {selectCell(1, 5)}, selectCell(1, 2), "[removeRows(3..<5)]", {3, 5 - 2}},
        {"select one row up below the table", table, {selectCell(1, 5)}, selectCell(1, 4), "[removeRows(4..<5)]", {3, 4}},
        {"select right of the table", table, {selectCell(3, 1)}, selectCell(4, 1), "[]", {4, 3}},
        {"deselect below the table", table, {selectCell(2, 4)}, SelectionAction::deselectCells(), "[removeRows(3..<4)]", {3, 3}},
        {"row below a table without rows, from its heading", empty, {selectHeading(1)}, selectCell(1, 2), "[addRows(1..<2)]", {3, 2}},
        {"row below a table without rows, from no selection", empty, {}, selectCell(1, 2), "[addRows(0..<2)]", {3, 2}},
        {"heading of a table without rows, from no selection", empty, {}, selectHeading(1), "[addRows(0..<1)]", {3, 1}},
        {"deselect the heading of a table without rows", empty, {selectHeading(2)}, SelectionAction::deselectCells(), "[removeRows(0..<1)]", {3, 0}},
        {"replace with another table", table, {}, ReplaceTable{EditableTable(threeByThree())}, "[wholeTable]", {3, 3}},
        {"clear a row", table, {}, ChangeRow{Index(2), RowContents::empty()},
         "[content(row: 1, column: 0), content(row: 1, column: 1), content(row: 1, column: 2)]", {3, 3}},
        {"clear a column", table, {}, ChangeColumn{Index(3), ColumnContents::empty()},
         "[heading(column: 2), content(row: 0, column: 2), content(row: 1, column: 2), content(row: 2, column: 2)]", {3, 3}},
        {"paste a block inside the table", table, {},
         InsertTableContents{tableOf({{"p", "q"}}), {Index(2), Index(3)}, std::nullopt},
         "[content(row: 2, column: 1), content(row: 2, column: 2)]", {3, 3}},
        {"resize to the same size", table, {}, ResizeTable{TableSize(3, 3)}, "[]", {3, 3}},
        {"pad columns", table, {}, PadTableContents{Padding{0, 0, 1, 1}}, "[wholeTable]", {5, 3}},
        {"cut out columns", table, {}, CutoutTableArea{modeltest::area(2, 1, 3, 3)}, "[wholeTable]", {2, 3}},
        {"insert a row in the middle", table, {}, InsertRow{InsertionPosition::before(Index(2)), RowContents::empty()}, "[addRows(1..<2)]", {3, 4}},
        {"append a row", table, {}, InsertRow{InsertionPosition::end(), RowContents::empty()}, "[addRows(3..<4)]", {3, 4}},
        {"insert a row above a selection below the table", table, {selectCell(1, 5)},
         InsertRow{InsertionPosition::before(Index(1)), RowContents::empty()}, "[addRows(0..<1)]", {3, 6}},
        {"insert a row with cells", table, {},
         InsertRow{InsertionPosition::before(Index(2)), RowContents::filled(Row({{Index(3), CellData::text("x")}}))},
         "[addRows(1..<2), columnCells(column: 2)]", {3, 4}},
        {"remove a row", table, {}, RemoveRow{Index(2)},
         "[removeRows(1..<2), columnCells(column: 0), columnCells(column: 1), columnCells(column: 2)]", {3, 2}},
        {"remove a row of one cell", tableOf({{"a", "b"}, {"", "c"}, {"d", "e"}}), {}, RemoveRow{Index(2)},
         "[removeRows(1..<2), columnCells(column: 1)]", {2, 2}},
        {"remove an empty row", tableOf({{"a", "b"}, {"", ""}, {"d", "e"}}), {}, RemoveRow{Index(2)}, "[removeRows(1..<2)]", {2, 2}},
        {"remove the selected last row", table, {selectCell(2, 3)}, RemoveRow{Index(3)},
         "[removeRows(2..<3), columnCells(column: 0), columnCells(column: 1), columnCells(column: 2)]", {3, 2}},
        {"remove a row above a selection below the table", table, {selectCell(1, 5)}, RemoveRow{Index(1)},
         "[removeRows(0..<1), columnCells(column: 0), columnCells(column: 1), columnCells(column: 2)]", {3, 4}},
        {"fill a cell below the table", table, {selectCell(1, 5)}, ChangeCell{{Index(1), Index(5)}, CellData::text("x")},
         "[addRows(3..<5), removeRows(5..<7), columnCells(column: 0)]", {3, 5}},
        {"fill a cell below a table without rows", empty, {selectCell(2, 1)}, ChangeCell{{Index(2), Index(1)}, CellData::text("x")},
         "[addRows(0..<1), removeRows(1..<2), columnCells(column: 1)]", {3, 1}},
        {"paste rows below the table", table, {selectCell(2, 4)},
         InsertTableContents{tableOf({{"p"}, {"q"}}), {Index(2), Index(4)}, std::nullopt},
         "[addRows(3..<5), removeRows(5..<6), columnCells(column: 1)]", {3, 5}},
        {"insert a column", table, {}, InsertColumn{InsertionPosition::before(Index(2)), ColumnContents::empty()}, "[wholeTable]", {4, 3}},
        {"remove a column", table, {}, RemoveColumn{Index(2)}, "[wholeTable]", {2, 3}},
        {"fill a cell right of the table", table, {selectCell(4, 1)}, ChangeCell{{Index(4), Index(1)}, CellData::text("x")}, "[wholeTable]", {4, 3}},
        {"change more cells than a reload costs", numbered(1, maxCellChanges + 1), {},
         ChangeColumn{Index(1), ColumnContents::empty()}, "[wholeTable]", {1, maxCellChanges + 1}},
    };
}

class TablePresenterStep : public testing::TestWithParam<StepCase> {};

// The rows that a column's cells came or went with lie in the table that holds them (the new
// one for inserted rows, the old one for removed rows), and one of them holds a cell of it.
void expectColumnCellsInTheirRows(const TableContentChanges& changes, const Table& before, const Table& after)
{
    for (const TableContentChanges::Change& change : changes.changes) {
        const auto* cells = std::get_if<TableContentChanges::ColumnCells>(&change);
        if (!cells)
            continue;
        const Table& holder = cells->removed ? before : after;
        const auto rows = std::int64_t(holder.tableSize().rows.value);
        ASSERT_TRUE(0 <= cells->lower && cells->lower < cells->upper && cells->upper <= rows)
            << TableContentChanges::text(change) << ": rows " << cells->lower << "..<" << cells->upper << " of " << rows;
        bool holds = false;
        for (std::int64_t row = cells->lower; row < cells->upper; ++row)
            holds = holds || !holder.cellData(Index(std::uint64_t(cells->column + 1)), Index(std::uint64_t(row + 1))).isEmpty();
        EXPECT_TRUE(holds) << TableContentChanges::text(change) << ": rows " << cells->lower << "..<" << cells->upper
                           << (cells->removed ? " removed" : " inserted");
    }
}

TEST_P(TablePresenterStep, ChangesAndVisibleSize)
{
    const StepCase& c = GetParam();
    DocumentState state = stateOf(c.table);
    for (const TableAction& action : c.setUp)
        state = applying(state, action);
    RecordingTableView view;
    TablePresenter presenter(view);
    presenter.present(state);
    const TableSize before = view.last()->visibleSize();
    const Table beforeTable = view.last()->table();

    presenter.present(applying(state, c.action));

    EXPECT_EQ(view.lastChanges(), c.changes);
    ASSERT_NE(view.last(), nullptr);
    EXPECT_EQ(view.last()->visibleSize(), c.visibleSize);
    expectChangesFitTheGrid(view.changes.back(), before, view.last()->visibleSize());
    expectColumnCellsInTheirRows(view.changes.back(), beforeTable, view.last()->table());
}

INSTANTIATE_TEST_SUITE_P(Actions, TablePresenterStep, testing::ValuesIn(stepCases()),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The same table changed at once in its rows, a heading and cells (as a replacement that keeps
// its version, the undo of a paste, does): rows first, then column by column.
TEST(TablePresenter, RowsComeFirstThenEachColumnsHeadingBeforeItsCells)
{
    RecordingTableView view;
    TablePresenter presenter(view);
    DocumentState state = applying(stateOf(threeByThree()), selectCell(1, 1));
    presenter.present(state);
    EditableTable replacement(*state.selectedTable());
    replacement.applyMutation([](Table& table) {
        table.changeCell({{Index(2), Index(1)}, CellData::text("B")});
        table.renameColumn(Index(2), ColumnHeading::text("X"));
        table.changeCell({{Index(3), Index(3)}, CellData::text("I")});
    });
    replacement.tableForSideAspects().setSelectedCells(TableSelections(CellSelection(Index(1), Index(5))));

    presenter.present(applying(state, ReplaceTable{replacement}));

    EXPECT_EQ(view.lastChanges(), "[addRows(3..<5), heading(column: 1), content(row: 0, column: 1), content(row: 2, column: 2)]");
}

TEST(TablePresenter, FirstStateReloadsTheWholeGrid)
{
    RecordingTableView view;
    TablePresenter presenter(view);
    presenter.present(stateOf(threeByThree()));
    EXPECT_EQ(view.lastChanges(), "[wholeTable]");
    ASSERT_NE(view.last(), nullptr);
    EXPECT_EQ(view.last()->visibleSize(), TableSize(3, 3));
}

TEST(TablePresenter, StateWithoutTableShowsNothingAndTheNextTableReloads)
{
    RecordingTableView view;
    TablePresenter presenter(view);
    presenter.present(stateOf(threeByThree()));
    presenter.present(stateWithoutTable());
    EXPECT_TRUE(view.shown.back().isEmpty());
    EXPECT_EQ(view.lastChanges(), "[wholeTable]");
    EXPECT_TRUE(presenter.shown().isEmpty());

    presenter.present(stateOf(threeByThree()));
    EXPECT_EQ(view.lastChanges(), "[wholeTable]");
}

TEST(TablePresenter, AnotherTableOfTheSameSizeReloads)
{
    RecordingTableView view;
    TablePresenter presenter(view);
    DocumentState state(markdownDocument({tableOf({{"a", "b"}}), tableOf({{"a", "x"}})}, 0));
    presenter.present(state);
    state.selectTable(1);
    presenter.present(state);
    EXPECT_EQ(view.lastChanges(), "[wholeTable]");
    ASSERT_NE(view.last(), nullptr);
    EXPECT_EQ(view.last()->table().cellData(Index(2), Index(1)), CellData::text("x"));

    state = applying(state, ChangeCell{{Index(1), Index(1)}, CellData::text("z")});
    presenter.present(state);
    EXPECT_EQ(view.lastChanges(), "[content(row: 0, column: 0)]");
}

TEST(TablePresenter, ViewModelLendsTheTableItShows)
{
    RecordingTableView view;
    TablePresenter presenter(view);
    const DocumentState state = stateOf(threeByThree());
    presenter.present(state);
    const Table& shown = view.last()->table();
    EXPECT_TRUE(shown.columnData(Index(1))->sharesStorageWith(*state.selectedTable()->table().columnData(Index(1))));
}

TEST(TablePresenter, EditsInAColumnKeepTheOtherColumnViewModels)
{
    RecordingTableView view;
    TablePresenter presenter(view);
    DocumentState state = stateOf(tableOf({{"a", "1"}}));
    presenter.present(state);
    state = applying(state, ChangeCell{{Index(2), Index(1)}, CellData::integer(7)});
    presenter.present(state);
    EXPECT_EQ(view.last()->columnViewModels()[1].alignment, AlignmentViewModel::right);
    EXPECT_EQ(view.last()->columnViewModels()[0], view.shown.front().tableViewModel()->columnViewModels()[0]);
}

// Random edits and selections: whatever the step, the changes fit the grid, and a step that
// neither reloads nor moves rows reports exactly the cells whose values differ.
TEST(TablePresenter, RandomStepsFitTheGridAndNameTheChangedCells)
{
    std::mt19937 random(20240611);
    auto pick = [&](std::uint64_t bound) { return std::uniform_int_distribution<std::uint64_t>(1, bound)(random); };
    RecordingTableView view;
    TablePresenter presenter(view);
    DocumentState state = stateOf(numbered(4, 6));
    presenter.present(state);
    for (int step = 0; step < 400; ++step) {
        const Table before = state.selectedTable()->table();
        const TableSize beforeVisible = view.last()->visibleSize();
        const TableSize size = before.tableSize();
        switch (pick(7)) {
        case 1: state = applying(state, selectCell(pick(size.columns.value + 1), pick(size.rows.value + 3))); break;
        case 2: state = applying(state, selectHeading(pick(size.columns.value))); break;
        case 3: state = applying(state, SelectionAction::deselectCells()); break;
        case 4: state = applying(state, InsertRow{InsertionPosition::before(Index(pick(size.rows.value + 1))), RowContents::empty()}); break;
        case 5: if (size.rows.value > 1) state = applying(state, RemoveRow{Index(pick(size.rows.value))}); break;
        case 6: state = applying(state, RenameColumn{Index(pick(size.columns.value)), ColumnHeading::text(std::to_string(pick(3)))}); break;
        default:
            state = applying(state, ChangeCell{{Index(pick(size.columns.value)), Index(pick(size.rows.value))},
                                               CellData::integer(std::int64_t(pick(3)))});
        }
        presenter.present(state);
        const TableContentChanges& changes = view.changes.back();
        SCOPED_TRACE("step " + std::to_string(step) + ": " + changes.text());
        expectChangesFitTheGrid(changes, beforeVisible, view.last()->visibleSize());
        const Table& after = state.selectedTable()->table();
        expectColumnCellsInTheirRows(changes, before, after);
        const bool rowsMoved = std::ranges::any_of(changes.changes, [](const auto& change) {
            return !std::holds_alternative<TableContentChanges::Content>(change)
                && !std::holds_alternative<TableContentChanges::Heading>(change);
        });
        if (rowsMoved || after.tableSize() != size)
            continue;
        for (Index column : size.columns)
            for (Index row : size.rows) {
                const bool reported = std::ranges::count(changes.changes, TableContentChanges::Change(
                    TableContentChanges::Content{row.offset(), column.offset()})) == 1;
                EXPECT_EQ(reported, !(before.cellData(column, row) == after.cellData(column, row)))
                    << "cell " << Coordinates{column, row}.text();
            }
    }
}

} // namespace
