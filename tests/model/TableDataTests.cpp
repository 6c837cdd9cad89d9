#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using modeltest::integer;
using modeltest::storedCells;
using modeltest::text;

TableData dataOf(const std::vector<CellAt>& cells)
{
    TableData data;
    for (const CellAt& cell : cells)
        data.setCell(NewCell{{Index(cell.column), Index(cell.row)}, cell.value});
    return data;
}

std::vector<std::uint64_t> columnsWithStorage(const TableData& data)
{
    std::vector<std::uint64_t> columns;
    data.forEachColumn([&](Index column, const ColumnData&) { columns.push_back(column.value); });
    return columns;
}

Row rowOf(std::map<Index, CellData> cells) { return Row(std::move(cells)); }

const CellData a = text("a"), b = text("b"), c = text("c"), d = text("d");

struct StorageCase {
    std::string name;
    std::vector<CellAt> before;
    std::function<void(TableData&)> edit;
    std::vector<CellAt> after;
    std::vector<std::uint64_t> storedColumns;
};

class TableDataEdit : public testing::TestWithParam<StorageCase> {};

TEST_P(TableDataEdit, LeavesTheExpectedCellsAndColumns)
{
    TableData data = dataOf(GetParam().before);
    GetParam().edit(data);
    EXPECT_EQ(storedCells(data), GetParam().after);
    EXPECT_EQ(columnsWithStorage(data), GetParam().storedColumns);
}

INSTANTIATE_TEST_SUITE_P(Rows, TableDataEdit, testing::Values(
    StorageCase{"InsertRowMovesLaterCells", {{1, 1, a}, {1, 2, b}, {1, 3, c}},
                [](TableData& t) { t.insertRow(std::nullopt, Index(2), 1); },
                {{1, 1, a}, {1, 3, b}, {1, 4, c}}, {1}},
    StorageCase{"InsertRowCreatesNamedColumns", {{1, 1, a}, {1, 2, b}},
                [](TableData& t) { t.insertRow(rowOf({{Index(5), integer(9)}}), Index(2), 1); },
                {{1, 1, a}, {1, 3, b}, {5, 2, integer(9)}}, {1, 5}},
    StorageCase{"InsertRowStoresEmptyValues", {},
                [](TableData& t) { t.insertRow(rowOf({{Index(2), CellData::empty()}}), Index(1), 1); },
                {{2, 1, CellData::empty()}}, {2}},
    StorageCase{"InsertZeroRowsChangesNothing", {{1, 1, a}},
                [](TableData& t) { t.insertRow(rowOf({{Index(2), b}}), Index(1), 0); },
                {{1, 1, a}}, {1}},
    StorageCase{"RemoveRowKeepsEmptiedColumns", {{1, 1, a}, {1, 2, b}, {2, 2, c}, {1, 4, d}},
                [](TableData& t) { t.removeRow(Index(2)); },
                {{1, 1, a}, {1, 3, d}}, {1, 2}},
    StorageCase{"RemoveRowOfEmptyStorage", {}, [](TableData& t) { t.removeRow(Index(1)); }, {}, {}},
    StorageCase{"SetRowToNothingDropsColumnsItEmptied", {{1, 1, a}, {1, 2, b}, {3, 2, c}},
                [](TableData& t) { t.setRow(std::nullopt, Index(2)); },
                {{1, 1, a}}, {1}},
    StorageCase{"SetRowBackRestoresTheColumns", {{1, 1, a}, {1, 2, b}, {3, 2, c}},
                [](TableData& t) {
                    Row old = rowOf(t.cells(Index(2)));
                    t.setRow(std::nullopt, Index(2));
                    t.setRow(old, Index(2));
                },
                {{1, 1, a}, {1, 2, b}, {3, 2, c}}, {1, 3}},
    StorageCase{"SetRowStoresNullAndDeletesForEmpty", {{1, 2, a}, {2, 2, b}, {2, 1, c}},
                [](TableData& t) { t.setRow(rowOf({{Index(1), CellData::null()}, {Index(2), CellData::empty()}}), Index(2)); },
                {{1, 2, CellData::null()}, {2, 1, c}}, {1, 2}},
    StorageCase{"SetRowDropsColumnsOfExplicitEmpties", {{1, 1, a}, {2, 3, CellData::empty()}},
                [](TableData& t) { t.setRow(rowOf({{Index(1), b}}), Index(1)); },
                {{1, 1, b}}, {1}}
), [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Columns, TableDataEdit, testing::Values(
    StorageCase{"RemoveColumnMovesLaterColumns", {{1, 1, a}, {2, 1, b}, {3, 1, c}},
                [](TableData& t) { t.removeColumn(Index(2)); },
                {{1, 1, a}, {2, 1, c}}, {1, 2}},
    StorageCase{"RemoveColumnWithoutStorage", {{1, 1, a}, {3, 1, c}},
                [](TableData& t) { t.removeColumn(Index(2)); },
                {{1, 1, a}, {2, 1, c}}, {1, 2}},
    StorageCase{"RemoveColumnOfEmptyStorage", {}, [](TableData& t) { t.removeColumn(Index(1)); }, {}, {}},
    StorageCase{"InsertColumnWithCells", {{1, 1, a}, {2, 1, b}},
                [](TableData& t) { t.insertColumn(Column(modeltest::columnOf({{2, c}}), {}, Alignment::left), Index(2), 1); },
                {{1, 1, a}, {2, 2, c}, {3, 1, b}}, {1, 2, 3}},
    StorageCase{"InsertSeveralColumnsWithout", {{1, 1, a}, {2, 1, b}},
                [](TableData& t) { t.insertColumn(std::nullopt, Index(1), 3); },
                {{4, 1, a}, {5, 1, b}}, {4, 5}},
    StorageCase{"InsertZeroColumnsChangesNothing", {{1, 1, a}},
                [](TableData& t) { t.insertColumn(Column(modeltest::columnOf({{1, b}}), {}, Alignment::left), Index(1), 0); },
                {{1, 1, a}}, {1}},
    StorageCase{"SetColumnReplacesAllItsCells", {{2, 1, a}, {2, 5, b}},
                [](TableData& t) { t.setColumn(Column(modeltest::columnOf({{3, c}}), {}, Alignment::left), Index(2)); },
                {{2, 3, c}}, {2}},
    StorageCase{"SetColumnToNothingDeletesIt", {{1, 1, a}, {2, 1, b}},
                [](TableData& t) { t.setColumn(std::nullopt, Index(1)); },
                {{2, 1, b}}, {2}}
), [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Areas, TableDataEdit, testing::Values(
    StorageCase{"CutoutKeepsTheInnerCellsRenumbered",
                {{1, 1, a}, {2, 2, b}, {3, 3, c}, {4, 4, d}, {3, 1, a}, {2, 4, a}},
                [](TableData& t) { t.cutout(Area{{Index(2), Index(2)}, {Index(3), Index(3)}}); },
                {{1, 1, b}, {2, 2, c}}, {1, 2}},
    StorageCase{"CutoutDropsColumnsWithoutContentInside", {{2, 1, a}, {3, 2, CellData::empty()}, {3, 5, b}},
                [](TableData& t) { t.cutout(Area{{Index(2), Index(2)}, {Index(3), Index(3)}}); },
                {}, {}},
    StorageCase{"CutoutKeepsNull", {{2, 2, CellData::null()}},
                [](TableData& t) { t.cutout(Area{{Index(2), Index(2)}, {Index(2), Index(2)}}); },
                {{1, 1, CellData::null()}}, {1}},
    StorageCase{"PadMovesColumnsThenRows", {{1, 1, a}, {2, 3, b}},
                [](TableData& t) { t.pad(Padding{2, 7, 1, 9}); },
                {{2, 3, a}, {3, 5, b}}, {2, 3}}
), [](const auto& info) { return info.param.name; });

TEST(TableData, ReadsEmptyWhereNothingIsStored)
{
    const TableData data = dataOf({{2, 2, a}});
    EXPECT_EQ(data.cellData(Index(1), Index(1)), CellData::empty());
    EXPECT_EQ(data.cellData(Index(2), Index(9)), CellData::empty());
    EXPECT_EQ(data.cellData(Index(2), Index(2)), a);
    EXPECT_EQ(data.column(Index(1)), nullptr);
    EXPECT_FALSE(data.storedCell(Index(1), Index(1)).has_value());
}

TEST(TableData, StoredEmptyEntriesReadEmptyButCompareUnequal)
{
    TableData withEntry = dataOf({{1, 1, a}});
    withEntry.setCell(NewCell{{Index(1), Index(2)}, CellData::empty()});
    const TableData without = dataOf({{1, 1, a}});
    EXPECT_EQ(withEntry.cellData(Index(1), Index(2)), CellData::empty());
    EXPECT_FALSE(withEntry == without);
    EXPECT_TRUE(without == dataOf({{1, 1, a}}));
}

TEST(TableData, BuildsFromAMapOfCells)
{
    const TableData data(std::unordered_map<Coordinates, CellData>{
        {{Index(2), Index(1)}, a}, {{Index(1), Index(3)}, CellData::empty()}});
    EXPECT_EQ(storedCells(data), (std::vector<CellAt>{{1, 3, CellData::empty()}, {2, 1, a}}));
}

TEST(TableData, InferredRowProposesZeroValuesOfTheNearestFilledCell)
{
    // Column 1: text above wins over an integer as far below; column 2 only null values;
    // column 3 only below; column 4 only explicit empties.
    const TableData data = dataOf({
        {1, 1, text("x")}, {1, 5, integer(3)},
        {2, 1, CellData::null()}, {2, 4, CellData::null()},
        {3, 6, CellData::real(2.5)}, {3, 7, CellData::boolean(true)},
        {4, 2, CellData::empty()},
        {5, 2, CellData::boolean(true)}, {5, 3, integer(8)},
    });
    auto row = data.inferredRow(Index(3));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->columns(), (std::map<Index, CellData>{
        {Index(1), text("")}, {Index(3), CellData::real(0.0)}, {Index(5), CellData::boolean(false)}}));

    EXPECT_FALSE(dataOf({{1, 1, CellData::null()}, {2, 2, CellData::empty()}}).inferredRow(Index(1)).has_value());
    EXPECT_FALSE(TableData().inferredRow(Index(1)).has_value());
}

TEST(TableData, CellsOfARowWhateverTheirKind)
{
    const TableData data = dataOf({{1, 2, text("t")}, {3, 2, integer(1)}, {4, 2, CellData::boolean(true)}, {2, 1, a}});
    EXPECT_EQ(data.cells(Index(2)), (std::map<Index, CellData>{
        {Index(1), text("t")}, {Index(3), integer(1)}, {Index(4), CellData::boolean(true)}}));
    EXPECT_TRUE(data.cells(Index(5)).empty());
}

TEST(TableData, ReservingCreatesTheColumnsStorage)
{
    TableData data;
    data.reserveRowCapacity(100, Index(3));
    ASSERT_NE(data.column(Index(3)), nullptr);
    EXPECT_TRUE(data.column(Index(3))->isEmpty());
}

TEST(TableData, DebugDescription)
{
    EXPECT_EQ(TableData().debugDescription(), "");
    EXPECT_EQ(dataOf({{1, 1, CellData::empty()}}).debugDescription(), "Col[#1]((empty))");
    EXPECT_EQ(dataOf({{2, 3, integer(5)}, {1, 1, a}}).debugDescription(), "Col[#1](#1:'a')\nCol[#2](#3:5i)");
}

} // namespace
