#include "model/TableDifference.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

constexpr std::uint64_t largeRows = 10'000; // several storage chunks per column

// Column 1 holds integers in every row, column 2 text in every third row, column 3 nothing;
// built the way readers build columns, so each column is a list of chunks.
Table largeTable()
{
    Table table(TableSize(3, largeRows), TableData());
    ColumnDataBuilder integers, texts;
    for (std::uint64_t row = 1; row <= largeRows; ++row) {
        integers.appendInteger(Index(row), std::int64_t(row));
        if (row % 3 == 0)
            texts.appendText(Index(row), "t" + std::to_string(row));
    }
    table.setColumnStorage(Index(1), integers.build());
    table.setColumnStorage(Index(2), texts.build());
    table.setColumnMetadata(Index(1), ColumnHeading::text("Number"), Alignment::right);
    return table;
}

Row rowOf(std::map<Index, CellData> cells) { return Row(std::move(cells)); }

struct EditCase {
    const char* name;
    std::function<void(Table&)> edit;
    // The difference from the table before to the table after, and the other way round (undo).
    TableDifference forward;
    TableDifference backward;
};

TableDifference cells(std::vector<Coordinates> changed)
{
    TableDifference difference;
    difference.changedCells = std::move(changed);
    return difference;
}
// Rows or columns inserted or removed, and nothing else.
TableDifference spanned(std::optional<IndexSpan> TableDifference::*field, std::uint64_t first, std::uint64_t count)
{
    TableDifference difference;
    difference.*field = IndexSpan{Index(first), count};
    return difference;
}
constexpr auto insertedRows = &TableDifference::insertedRows;
constexpr auto removedRows = &TableDifference::removedRows;
constexpr auto insertedColumns = &TableDifference::insertedColumns;
constexpr auto removedColumns = &TableDifference::removedColumns;
TableDifference changedColumns(std::vector<Index> columns)
{
    TableDifference difference;
    difference.changedColumns = std::move(columns);
    return difference;
}
TableDifference wholeTable()
{
    TableDifference difference;
    difference.wholeTable = true;
    return difference;
}

Coordinates at(std::uint64_t column, std::uint64_t row) { return {Index(column), Index(row)}; }

const EditCase editCases[] = {
    {"nothing", [](Table&) {}, {}, {}},
    {"one cell in the middle", [](Table& t) { t.changeCell({at(2, 5000), CellData::text("x")}); },
     cells({at(2, 5000)}), cells({at(2, 5000)})},
    {"an empty cell filled", [](Table& t) { t.changeCell({at(3, 7), CellData::integer(1)}); },
     cells({at(3, 7)}), cells({at(3, 7)})},
    {"storing the empty value where nothing was",
     [](Table& t) {
         ColumnData column;
         column.store(Index(4), CellData::empty());
         t.setColumnStorage(Index(3), column);
     },
     {}, {}},
    {"two cells in chunks far apart",
     [](Table& t) {
         t.changeCell({at(1, 10), CellData::integer(-1)});
         t.changeCell({at(1, 9000), CellData::integer(-2)});
     },
     cells({at(1, 10), at(1, 9000)}), cells({at(1, 10), at(1, 9000)})},
    {"a filled row inserted in the middle",
     [](Table& t) { t.insertRowBefore(Index(5000), RowContents::filled(rowOf({{Index(1), CellData::integer(0)}}))); },
     spanned(insertedRows, 5000, 1), spanned(removedRows, 5000, 1)},
    {"a row removed in the middle", [](Table& t) { t.removeRow(Index(4500)); }, spanned(removedRows, 4500, 1),
     spanned(insertedRows, 4500, 1)},
    {"an empty row inserted first", [](Table& t) { t.insertRowBefore(Index(1), RowContents::empty()); },
     spanned(insertedRows, 1, 1), spanned(removedRows, 1, 1)},
    {"the first row removed", [](Table& t) { t.removeRow(Index(1)); }, spanned(removedRows, 1, 1), spanned(insertedRows, 1, 1)},
    {"an empty row appended", [](Table& t) { t.appendRow(RowContents::empty()); }, spanned(insertedRows, largeRows + 1, 1),
     spanned(removedRows, largeRows + 1, 1)},
    {"a column inserted first",
     [](Table& t) { t.insertColumnBefore(Index(1), ColumnContents::filled(Column(ColumnData(), ColumnHeading::text("New"), Alignment::left))); },
     spanned(insertedColumns, 1, 1), spanned(removedColumns, 1, 1)},
    {"a column removed from the middle", [](Table& t) { t.removeColumn(Index(2)); }, spanned(removedColumns, 2, 1),
     spanned(insertedColumns, 2, 1)},
    {"a column renamed", [](Table& t) { t.renameColumn(Index(3), ColumnHeading::text("Third")); },
     changedColumns({Index(3)}), changedColumns({Index(3)})},
    {"a column aligned", [](Table& t) { t.alignColumn(Index(1), Alignment::center); }, changedColumns({Index(1)}),
     changedColumns({Index(1)})},
    {"caption and selection are not compared",
     [](Table& t) {
         t.setCaption("Caption");
         t.select(CellSelection(Index(1), Index(1)));
     },
     {}, {}},
    {"cut short to ten rows", [](Table& t) { t.resize(TableSize(3, 10)); }, spanned(removedRows, 11, largeRows - 10),
     spanned(insertedRows, 11, largeRows - 10)},
    {"grown to twice the rows", [](Table& t) { t.resize(TableSize(3, 2 * largeRows)); },
     spanned(insertedRows, largeRows + 1, largeRows), spanned(removedRows, largeRows + 1, largeRows)},
    {"grown by two columns", [](Table& t) { t.resize(TableSize(5, largeRows)); }, spanned(insertedColumns, 4, 2),
     spanned(removedColumns, 4, 2)},
    {"rows and columns both grow", [](Table& t) { t.changeCell({at(5, largeRows + 2), CellData::text("far")}); },
     wholeTable(), wholeTable()},
    {"a row inserted while another is changed",
     [](Table& t) {
         t.insertRowBefore(Index(100), RowContents::filled(rowOf({{Index(1), CellData::integer(0)}})));
         t.changeCell({at(1, 9000), CellData::integer(-1)});
     },
     wholeTable(), wholeTable()},
};

class TableDifferenceEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(TableDifferenceEditTest, ReportsTheEditAndItsUndo)
{
    const EditCase& c = GetParam();
    const Table before = largeTable();
    Table after = before;
    c.edit(after);

    EXPECT_EQ(tableDifference(before, after), c.forward);
    EXPECT_EQ(tableDifference(after, before), c.backward);
}

INSTANTIATE_TEST_SUITE_P(Edits, TableDifferenceEditTest, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(TableDifferenceTest, TablesThatShareNoStorageAreComparedCellByCell)
{
    const Table before = largeTable();
    Table after = largeTable();
    EXPECT_TRUE(tableDifference(before, after).isEmpty());
    after.changeCell({at(2, 3), CellData::text("other")});
    after.changeCell({at(2, 4), CellData::text("new")});
    EXPECT_EQ(tableDifference(before, after), cells({at(2, 3), at(2, 4)}));
}

TEST(TableDifferenceTest, AnEmptyRowAmongEmptyRowsIsPlacedWhereItExplainsTheTable)
{
    // Inserting before row 3 or 4 of a column empty there gives the same table; either answer
    // leaves every other cell where the later table has it.
    Table before(TableSize(1, 5), {{at(1, 1), CellData::text("a")}, {at(1, 5), CellData::text("e")}});
    Table after = before;
    after.insertRowBefore(Index(4), RowContents::empty());
    const TableDifference difference = tableDifference(before, after);
    ASSERT_TRUE(difference.insertedRows);
    EXPECT_GE(difference.insertedRows->first, Index(2));
    EXPECT_LE(difference.insertedRows->first, Index(5));
    EXPECT_EQ(difference.insertedRows->count, 1u);
}

// ---- Seeded sweep: random edits of a random sparse table, each difference checked against a
// cell-by-cell comparison through the row and column mapping the difference states.

// Where a row or column of the later table was in the earlier one; none for an inserted one.
std::optional<std::uint64_t> earlierIndex(std::uint64_t index, const std::optional<IndexSpan>& inserted,
                                          const std::optional<IndexSpan>& removed)
{
    if (inserted && index >= inserted->first.value)
        return index < inserted->first.value + inserted->count ? std::nullopt
                                                                : std::optional(index - inserted->count);
    if (removed && index >= removed->first.value)
        return index + removed->count;
    return index;
}

void expectExplains(const Table& before, const Table& after, const TableDifference& difference, const std::string& trace)
{
    ASSERT_FALSE(difference.wholeTable) << trace;
    std::vector<Coordinates> changed;
    std::vector<Index> columns;
    for (Index column : after.tableSize().columns) {
        const auto earlierColumn = earlierIndex(column.value, difference.insertedColumns, difference.removedColumns);
        if (!earlierColumn)
            continue;
        if (after.heading(column) != before.heading(Index(*earlierColumn))
            || after.alignment(column) != before.alignment(Index(*earlierColumn)))
            columns.push_back(column);
        for (Index row : after.tableSize().rows) {
            const auto earlierRow = earlierIndex(row.value, difference.insertedRows, difference.removedRows);
            if (earlierRow && after.cellData(column, row) != before.cellData(Index(*earlierColumn), Index(*earlierRow)))
                changed.push_back({column, row});
        }
    }
    EXPECT_EQ(difference.changedCells, changed) << trace;
    EXPECT_EQ(difference.changedColumns, columns) << trace;
}

TEST(TableDifferenceSweepTest, EveryDifferenceExplainsTheLaterTable)
{
    std::mt19937 random(20240611);
    const auto pick = [&](std::uint64_t from, std::uint64_t to) {
        return std::uniform_int_distribution<std::uint64_t>(from, to)(random);
    };
    for (int round = 0; round < 100; ++round) {
        const std::uint64_t rows = pick(1, 2500), columns = pick(1, 4);
        Table table(TableSize(columns, rows), TableData());
        for (std::uint64_t column = 1; column <= columns; ++column) {
            ColumnDataBuilder builder;
            const std::uint64_t every = pick(1, 4);
            for (std::uint64_t row = 1; row <= rows; ++row)
                if (row % every == 0)
                    builder.appendText(Index(row), std::to_string(pick(0, 3)));
            table.setColumnStorage(Index(column), builder.build());
        }
        Table edited = table;
        std::string trace = std::to_string(columns) + "x" + std::to_string(rows);
        const Index column(pick(1, columns)), row(pick(1, rows));
        switch (pick(0, 7)) {
        case 0:
            edited.changeCell({{column, row}, pick(0, 1) ? CellData::text(std::to_string(pick(0, 3))) : CellData::empty()});
            trace += " change " + Coordinates{column, row}.text();
            break;
        case 1:
            edited.insertRowBefore(row, pick(0, 1) ? RowContents::empty()
                                                   : RowContents::filled(rowOf({{column, CellData::text("1")}})));
            trace += " insert row " + row.text();
            break;
        case 2:
            edited.removeRow(row);
            trace += " remove row " + row.text();
            break;
        case 3:
            edited.insertColumnBefore(column, ColumnContents::empty());
            trace += " insert column " + column.text();
            break;
        case 4:
            edited.removeColumn(column);
            trace += " remove column " + column.text();
            break;
        case 5:
            edited.resize(TableSize(columns, pick(1, 2 * rows)));
            trace += " resize to " + edited.tableSize().text();
            break;
        case 6:
            edited.resize(TableSize(pick(1, 2 * columns), rows));
            trace += " resize to " + edited.tableSize().text();
            break;
        default:
            edited.renameColumn(column, ColumnHeading::text("H"));
            trace += " rename " + column.text();
            break;
        }
        expectExplains(table, edited, tableDifference(table, edited), trace);
        expectExplains(edited, table, tableDifference(edited, table), trace + " (undone)");
    }
}

} // namespace
