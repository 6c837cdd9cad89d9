// Copies of columns and tables share their cells until one of them is written, and a write
// copies only the chunk it touches.

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The storage keeps at most this many cells per chunk; the builder fills each chunk up.
constexpr std::uint64_t cellsPerChunk = 2048;
constexpr std::uint64_t rowCount = 10'000;

ColumnData denseColumn(std::int64_t offset = 0)
{
    ColumnDataBuilder builder;
    for (std::uint64_t row = 1; row <= rowCount; ++row)
        builder.appendInteger(Index(row), std::int64_t(row) + offset);
    return builder.build();
}

// The rows first ... last of the column, sharing whatever whole chunks lie inside them.
ColumnData chunkRange(const ColumnData& column, std::uint64_t first, std::uint64_t last)
{
    ColumnData part = column;
    part.cutout(Index(first), Index(last));
    return part;
}

TEST(StorageSharing, ACopiedColumnSharesItsStorage)
{
    const ColumnData original = denseColumn();
    const ColumnData copy = original;
    EXPECT_TRUE(copy.sharesStorageWith(original));
    EXPECT_TRUE(copy.sharesChunksWith(original));
    EXPECT_FALSE(denseColumn().sharesChunksWith(original));
}

TEST(StorageSharing, AWriteCopiesOnlyTheChunkItTouches)
{
    const ColumnData original = denseColumn();
    ColumnData copy = original;
    copy.store(Index(100), CellData::text("changed"));

    EXPECT_EQ(original.cellData(Index(100)), CellData::integer(100));
    EXPECT_EQ(copy.cellData(Index(100)), CellData::text("changed"));
    EXPECT_FALSE(copy.sharesStorageWith(original));
    EXPECT_TRUE(copy.sharesChunksWith(original));

    // The first chunk is the copy's own now; every later chunk is still the original's.
    EXPECT_FALSE(chunkRange(copy, 1, cellsPerChunk).sharesChunksWith(original));
    for (std::uint64_t first = cellsPerChunk + 1; first <= rowCount; first += cellsPerChunk) {
        std::uint64_t last = std::min(first + cellsPerChunk - 1, rowCount);
        EXPECT_TRUE(chunkRange(copy, first, last).sharesChunksWith(original)) << "rows " << first << " ... " << last;
    }
}

TEST(StorageSharing, EditsOfEitherSideNeverShowInTheOther)
{
    const ColumnData original = denseColumn();
    ColumnData copy = original;
    copy.removeRow(Index(3));
    copy.shiftRows(Index(5000), 7);
    copy.erase(Index(9000));
    EXPECT_TRUE(original == denseColumn());

    ColumnData second = copy;
    const ColumnData copyBefore = copy;
    second.cutout(Index(10), Index(20));
    EXPECT_TRUE(copy == copyBefore);
    EXPECT_EQ(second.storedCount(), 11u);
}

TEST(StorageSharing, ACopiedTableSharesEveryColumnUntilWritten)
{
    Table original(TableSize(3, rowCount), TableData());
    for (std::uint64_t column = 1; column <= 3; ++column)
        original.setColumnStorage(Index(column), denseColumn(std::int64_t(column) * 100'000));

    Table copy = original;
    for (std::uint64_t column = 1; column <= 3; ++column)
        EXPECT_TRUE(copy.columnData(Index(column))->sharesStorageWith(*original.columnData(Index(column))));

    copy.changeCell(NewCell{{Index(2), Index(5000)}, CellData::null()});

    EXPECT_EQ(original.cellData(Index(2), Index(5000)), CellData::integer(205'000));
    EXPECT_EQ(copy.cellData(Index(2), Index(5000)), CellData::null());
    EXPECT_TRUE(copy.columnData(Index(1))->sharesStorageWith(*original.columnData(Index(1))));
    EXPECT_TRUE(copy.columnData(Index(3))->sharesStorageWith(*original.columnData(Index(3))));
    EXPECT_FALSE(copy.columnData(Index(2))->sharesStorageWith(*original.columnData(Index(2))));
    EXPECT_TRUE(copy.columnData(Index(2))->sharesChunksWith(*original.columnData(Index(2))));
    EXPECT_FALSE(tableContentsEqual(copy, original));
}

TEST(StorageSharing, ALensSharesTheTablesStorage)
{
    Table table(TableSize(1, rowCount), TableData());
    table.setColumnStorage(Index(1), denseColumn());
    const ColumnLens lens = table.columns();
    table.changeCell(NewCell{{Index(1), Index(1)}, CellData::text("later")});

    const Column seen = lens[Index(1)];
    EXPECT_EQ(seen.cellData(Index(1)), CellData::integer(1));
    EXPECT_TRUE(seen.columnData().sharesChunksWith(*table.columnData(Index(1))));
}

// A table with headings and alignments in three columns of a few rows.
Table headedTable()
{
    Table table(TableSize(3, 4), TableData());
    for (std::uint64_t column = 1; column <= 3; ++column) {
        table.setColumnMetadata(Index(column), ColumnHeading::text("H" + std::to_string(column)), Alignment::right);
        for (std::uint64_t row = 1; row <= 4; ++row)
            table.changeCell(NewCell{{Index(column), Index(row)}, CellData::integer(std::int64_t(column * 10 + row))});
    }
    return table;
}

struct CopyWrite {
    const char* name;
    std::function<void(Table&)> write;
};

class TableCopyWrite : public testing::TestWithParam<CopyWrite> {};

// Copies share their column headings and column handles; whatever is written to the copy,
// the original reads as before, and the copy no longer shares what it changed.
TEST_P(TableCopyWrite, LeavesTheOriginalAsItWas)
{
    const Table original = headedTable();
    const std::string before = original.description();
    Table copy = original;
    EXPECT_TRUE(copy.columnInformation().sharesEntriesWith(original.columnInformation()));
    EXPECT_TRUE(copy.tableData().sharesColumnStoragesWith(original.tableData()));

    GetParam().write(copy);

    EXPECT_EQ(original.description(), before);
    EXPECT_NE(copy.description(), before);
    EXPECT_TRUE(original == headedTable());
}

INSTANTIATE_TEST_SUITE_P(Cases, TableCopyWrite, testing::Values(
    CopyWrite{"Rename", [](Table& t) { t.renameColumn(Index(2), ColumnHeading::text("New")); }},
    CopyWrite{"Align", [](Table& t) { t.alignColumn(Index(1), Alignment::center); }},
    CopyWrite{"ChangeCell", [](Table& t) { t.changeCell(NewCell{{Index(3), Index(2)}, CellData::text("x")}); }},
    CopyWrite{"InsertColumn", [](Table& t) { t.insertColumnBefore(Index(2), ColumnContents::empty()); }},
    CopyWrite{"RemoveColumn", [](Table& t) { t.removeColumn(Index(1)); }},
    CopyWrite{"InsertRow", [](Table& t) { t.insertRowBefore(Index(1), RowContents::empty()); }},
    CopyWrite{"RemoveRow", [](Table& t) { t.removeRow(Index(4)); }},
    CopyWrite{"Cutout", [](Table& t) { t.cutout(Area{{Index(2), Index(2)}, {Index(3), Index(3)}}); }},
    CopyWrite{"Pad", [](Table& t) { t.pad(Padding{1, 0, 1, 0}); }}),
    [](const testing::TestParamInfo<CopyWrite>& info) { return std::string(info.param.name); });

} // namespace
