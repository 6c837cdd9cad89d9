#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using modeltest::integer;
using modeltest::TableBuilder;
using modeltest::text;
using T = TableBuilder;

using modeltest::area;

TEST(TableReading, ContentArea)
{
    const std::pair<Table, Area> cases[] = {
        {T(5, 5).heading(3, "H"), area(3, 1, 3, 1)},
        {T(5, 5, {{2, 4, text("x")}, {4, 2, text("y")}}), area(2, 2, 4, 4)},
        {T(5, 5), area(1, 1, 1, 1)},
        {T(0, 0), area(1, 1, 1, 1)},
        {T(0, 3).heading(2, "beyond"), area(1, 1, 1, 1)},
        {T(4, 4, {{3, 3, CellData::null()}}), area(3, 3, 3, 3)},
        {T(4, 4, {{2, 3, text("")}}), area(2, 3, 2, 3)},
        {T(4, 4, {{2, 3, CellData::empty()}}), area(1, 1, 1, 1)},
        // Cells and headings beyond the size do not count.
        {T(2, 2, {{3, 1, text("x")}, {1, 3, text("y")}, {2, 2, integer(1)}}).heading(4, "H"), area(2, 2, 2, 2)},
        {T(3, 1, {{3, 1, text("x")}}), area(3, 1, 3, 1)},
        {T(1, 3, {{1, 3, text("x")}}), area(1, 3, 1, 3)},
        {T(4, 4, {{4, 1, text("x")}}).heading(2, ""), area(2, 1, 4, 1)},
        // Stored empty values at a column's ends are passed over from both sides.
        {T(4, 6, {{2, 1, CellData::empty()}, {2, 2, text("x")}, {3, 4, integer(1)}, {2, 5, text("y")}, {2, 6, CellData::empty()}}),
         area(2, 2, 3, 5)},
    };
    for (const auto& [table, expected] : cases) {
        EXPECT_EQ(table.contentArea(), expected) << table.debugText() << "\n" << table.tableData().debugDescription();
    }
}

TEST(TableReading, RowHoldsEveryStoredCellOfIt)
{
    const Table table = T(4, 3, {{1, 2, text("t")}, {3, 2, integer(7)}, {4, 2, CellData::null()}, {2, 1, text("other")}});
    EXPECT_EQ(table.row(Index(2)), Row({{Index(1), text("t")}, {Index(3), integer(7)}, {Index(4), CellData::null()}}));
    EXPECT_EQ(table.row(Index(3)), Row());
}

TEST(TableReading, AlignmentsAndHeadings)
{
    const Table none = T(0, 2).heading(1, "A", Alignment::left);
    EXPECT_TRUE(none.alignments().empty());
    EXPECT_TRUE(none.hasHeadings());

    const Table table = T(3, 1).align(2, Alignment::center).heading(5, "Beyond", Alignment::right);
    EXPECT_EQ(table.alignments(), (std::vector<Alignment>{Alignment::unspecified, Alignment::center, Alignment::unspecified}));
    EXPECT_EQ(table.alignment(Index(5)), Alignment::right);
    EXPECT_TRUE(table.hasHeadings());
    EXPECT_EQ(table.heading(Index(5)), ColumnHeading::text("Beyond"));
    EXPECT_TRUE(table.heading(Index(1)).isNone());
    EXPECT_FALSE(T(3, 1).align(1, Alignment::left).operator Table().hasHeadings());
}

TEST(TableReading, CellsAndSelection)
{
    Table table = T(3, 3, {{2, 2, text("x")}}).select(2, 2).selectHeading(1);
    EXPECT_EQ(table.cell(Index(2), Index(2)), (Cell{text("x"), true}));
    EXPECT_EQ(table.cell(Index(1), Index(1)), (Cell{CellData::empty(), false}));
    EXPECT_EQ(table.columnData(Index(1)), nullptr);
    ASSERT_NE(table.columnData(Index(2)), nullptr);
    auto selection = table.selection();
    ASSERT_TRUE(selection.has_value());
    EXPECT_EQ(selection->cellSelection, CellSelection(Index(1), RowSelection::heading()));
    EXPECT_EQ(selection->dimensions, (Selection::Dimensions{1, 2}));
    table.deselectAll();
    EXPECT_FALSE(table.selection().has_value());
    EXPECT_EQ(table.markdownVariant(), MarkdownTableVariant::unspecified());
}

TEST(TableReading, ANewTableIsOneEmptyCell)
{
    const Table table;
    EXPECT_EQ(table.tableSize(), TableSize(1, 1));
    EXPECT_EQ(table.tableData().columnCount(), 0u);
    EXPECT_FALSE(table.caption().has_value());
    EXPECT_TRUE(table.selectedCells().isEmpty());
    EXPECT_EQ(table.metadata(), nullptr);
}

TEST(TableReading, EqualityLeavesOutSelectionMetadataAndForContentsCaption)
{
    const Table base = T(2, 2, {{1, 1, text("a")}}).heading(1, "H");
    Table other = base;
    other.select(CellSelection(Index(1), Index(1)));
    other.setMetadata(modeltest::inferring(true, true));
    EXPECT_TRUE(other == base);
    EXPECT_TRUE(tableContentsEqual(other, base));
    other.setCaption("Caption");
    EXPECT_FALSE(other == base);
    EXPECT_TRUE(tableContentsEqual(other, base));

    EXPECT_FALSE(tableContentsEqual(base, T(2, 3, {{1, 1, text("a")}}).heading(1, "H")));
    EXPECT_FALSE(tableContentsEqual(base, T(2, 2, {{1, 1, text("b")}}).heading(1, "H")));
    EXPECT_FALSE(tableContentsEqual(base, T(2, 2, {{1, 1, text("a")}}).heading(1, "I")));
    EXPECT_TRUE(tableContentsEqual(base, T(2, 2, {{1, 1, text("a")}}).heading(1, "H").align(2, Alignment::unspecified)));
}

TEST(TableReading, DebugText)
{
    const Table table = T(2, 3, {{1, 1, text("a")}, {1, 2, integer(42)}}).heading(1, "H", Alignment::left);
    EXPECT_EQ(table.debugText(), "2x3 table\n"
                                 "Col #1 is 'ColumnHeading(H)' (<--) := [#1: 'a', #2: 42i]\n"
                                 "Col #2 is 'ColumnHeading((none))' (<?>) := [:]");
    EXPECT_EQ(Table(TableSize(0, 4), TableData()).debugText(), "0x4 table\n");
}

} // namespace
