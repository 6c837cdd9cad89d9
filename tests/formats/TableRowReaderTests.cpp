#include "formats/TableRowReader.h"

#include "DelimitedTableSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace delimited;

// Every row's display texts as the reader hands them out.
TextRows readRows(const Table& table)
{
    TextRows rows;
    TableRowReader reader(table);
    while (reader.next()) {
        EXPECT_EQ(reader.row(), Index(rows.size() + 1));
        rows.emplace_back();
        for (std::uint64_t column = 1; column <= table.tableSize().columns.value; ++column)
            rows.back().push_back(reader.cell(Index(column)).toCellData().displayText());
    }
    EXPECT_FALSE(reader.next());
    return rows;
}

TEST(TableRowReader, HandsOutTheStoredCellsOfEveryRowInOrder)
{
    const Table table = makeTable({std::nullopt, std::nullopt, std::nullopt},
                                  {{CellData::text("a"), {}, CellData::integer(1)}, {}, {{}, CellData::null(), {}}});
    EXPECT_EQ(readRows(table), (TextRows{{"a", "", "1"}, {"", "", ""}, {"", "null", ""}}));
    EXPECT_TRUE(readRows(makeTable({std::nullopt, std::nullopt}, {})).empty());
    EXPECT_EQ(readRows(makeTable({}, {{}, {}})), (TextRows{{}, {}}));
}

// Blocks hold fewer rows as tables widen, and many blocks make up a long table.
TEST(TableRowReader, ReadsAcrossBlocksOfWideAndLongTables)
{
    for (const auto& [columns, rows] : {std::pair<std::size_t, std::size_t>{1, 40000}, {3000, 7}, {70000, 2}}) {
        Table table(TableSize(columns, rows), std::unordered_map<Coordinates, CellData>{});
        for (std::size_t r = 1; r <= rows; r += 3)
            table.changeCell({{Index(1 + r % columns), Index(r)}, CellData::integer(std::int64_t(r))});
        TableRowReader reader(table);
        while (reader.next()) {
            const std::uint64_t r = reader.row().value;
            for (const std::uint64_t c : {std::uint64_t(1), std::uint64_t(columns), 1 + r % columns}) {
                const CellData expected = (r - 1) % 3 == 0 && c == 1 + r % columns ? CellData::integer(std::int64_t(r)) : CellData();
                ASSERT_EQ(reader.cell(Index(c)).toCellData(), expected) << columns << " columns, cell " << c << ", " << r;
            }
        }
        EXPECT_EQ(reader.row(), Index(rows));
    }
}

// A reader of a range of rows hands out what the reader of the whole table does for them.
TEST(TableRowReader, ReadsARangeOfRowsAsTheWholeReaderDoes)
{
    const std::size_t columns = 5, rows = 30000;
    Table table(TableSize(columns, rows), std::unordered_map<Coordinates, CellData>{});
    for (std::size_t r = 1; r <= rows; r += 7)
        table.changeCell({{Index(1 + r % columns), Index(r)}, CellData::integer(std::int64_t(r))});
    const TextRows all = readRows(table);
    for (const auto& [first, last] : {std::pair<std::uint64_t, std::uint64_t>{1, 1}, {2, 9000}, {6554, 6555},
                                      {12000, 30000}, {29999, 40000}}) {
        TableRowReader reader(table, Index(first), Index(last));
        std::uint64_t row = first;
        while (reader.next()) {
            ASSERT_EQ(reader.row(), Index(row));
            for (std::uint64_t c = 1; c <= columns; ++c)
                ASSERT_EQ(reader.cell(Index(c)).toCellData().displayText(), all[row - 1][c - 1]) << row << ", " << c;
            ++row;
        }
        EXPECT_EQ(row, std::min<std::uint64_t>(last, rows) + 1) << first << " ... " << last;
    }
}

} // namespace
