#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using modeltest::columnOf;
using modeltest::heading;
using modeltest::integer;
using modeltest::text;

Row rowOf(std::map<Index, CellData> cells) { return Row(std::move(cells)); }

TEST(Row, DisplayTextShowsASpaceForBlankCells)
{
    const Row row = rowOf({{Index(2), CellData::empty()}, {Index(3), text("")}, {Index(4), CellData::null()}, {Index(5), integer(7)}});
    const std::pair<std::uint64_t, std::string> cases[] = {{1, " "}, {2, " "}, {3, " "}, {4, "null"}, {5, "7"}};
    for (const auto& [column, expected] : cases)
        EXPECT_EQ(row.displayText(Index(column)), expected) << column;
    EXPECT_EQ(row.cellData(Index(1)), CellData::empty());
    EXPECT_EQ(row.cellCount(), 4u);
}

TEST(Row, EmptinessCountsNullAsContent)
{
    EXPECT_TRUE(Row().isEmpty());
    EXPECT_TRUE(rowOf({{Index(1), CellData::empty()}}).isEmpty());
    EXPECT_FALSE(rowOf({{Index(1), CellData::null()}}).isEmpty());
    EXPECT_FALSE(rowOf({{Index(1), text("")}}).isEmpty());
}

TEST(Row, PadMovesCellsRightByTheLeadingCount)
{
    Row row = rowOf({{Index(1), text("a")}, {Index(4), text("b")}});
    row.pad(Padding{5, 5, 2, 5});
    EXPECT_EQ(row, rowOf({{Index(3), text("a")}, {Index(6), text("b")}}));
    Row none;
    none.pad(Padding{0, 0, 2, 0});
    EXPECT_EQ(none, Row());
}

TEST(Row, HasNoCellsAfter)
{
    EXPECT_TRUE(Row().hasNoCells(Index(1)));
    const Row row = rowOf({{Index(3), text("a")}});
    EXPECT_FALSE(row.hasNoCells(Index(2)));
    EXPECT_TRUE(row.hasNoCells(Index(3)));
}

TEST(Row, EqualityComparesWhatIsStored)
{
    EXPECT_NE(rowOf({{Index(1), text("a")}}), rowOf({{Index(1), text("a")}, {Index(2), CellData::empty()}}));
    EXPECT_EQ(rowOf({{Index(1), text("\xC3\xA9")}}), rowOf({{Index(1), text("e\xCC\x81")}}));
    EXPECT_NE(RowContents::empty(), RowContents::filled(Row()));
    EXPECT_EQ(RowContents::empty(), RowContents::empty());
    EXPECT_EQ(RowContents::empty().cellData(Index(1)), CellData::empty());
    EXPECT_EQ(RowContents::filled(rowOf({{Index(2), integer(1)}})).cellData(Index(2)), integer(1));
}

TEST(Row, DebugTexts)
{
    EXPECT_EQ(Row().debugText(), "(<No Cells>)");
    EXPECT_EQ(rowOf({{Index(2), integer(5)}}).debugText(), "(#2 = 5i)");
    EXPECT_EQ(rowOf({{Index(3), integer(42)}, {Index(1), text("a")}}).debugText(), "(#1 = 'a'), (#3 = 42i)");
}

TEST(Column, EmptinessNeedsNoHeadingAndNoContent)
{
    EXPECT_FALSE(Column(ColumnData(), heading(""), Alignment::unspecified).isEmpty());
    EXPECT_TRUE(Column(columnOf({{1, CellData::empty()}}), ColumnHeading::none(), Alignment::left).isEmpty());
    EXPECT_FALSE(Column(columnOf({{1, CellData::null()}}), ColumnHeading::none(), Alignment::unspecified).isEmpty());
}

TEST(Column, ReadsCellsAndEntries)
{
    const Column column(columnOf({{1, text("a")}, {3, CellData::empty()}, {5, integer(2)}}), heading("H"), Alignment::right);
    EXPECT_EQ(column.cellData(Index(5)), integer(2));
    EXPECT_EQ(column.cellData(Index(2)), CellData::empty());
    EXPECT_EQ(column.metadata().heading, heading("H"));
    EXPECT_EQ(column.metadata().alignment, Alignment::right);
    EXPECT_FALSE(column.hasNoCells(Index(4)));
    EXPECT_TRUE(column.hasNoCells(Index(5)));
    EXPECT_TRUE(Column().hasNoCells(Index(1)));
    auto entry = column.cellEntry(Index(4), [](Index, const CellData& value) { return !value.isEmpty(); });
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->first, Index(1));
}

TEST(Column, EqualityComparesHeadingCellsAndAlignment)
{
    const Column base(columnOf({{1, text("a")}}), heading("H"), Alignment::left);
    EXPECT_EQ(base, Column(columnOf({{1, text("a")}}), heading("H"), Alignment::left));
    EXPECT_NE(base, Column(columnOf({{1, text("a")}}), heading("H"), Alignment::right));
    EXPECT_NE(base, Column(columnOf({{1, text("a")}}), ColumnHeading::none(), Alignment::left));
    EXPECT_NE(base, Column(columnOf({{1, text("a")}, {2, CellData::empty()}}), heading("H"), Alignment::left));
    EXPECT_NE(ColumnContents::empty(), ColumnContents::filled(Column()));
    EXPECT_EQ(ColumnContents::filled(base), ColumnContents::filled(base));
}

TEST(Column, ContentsGiveMetadataAndCells)
{
    EXPECT_TRUE(ColumnContents::empty().metadata().heading.isNone());
    EXPECT_EQ(ColumnContents::empty().metadata().alignment, Alignment::unspecified);
    EXPECT_EQ(ColumnContents::empty().columnData(), nullptr);
    const ColumnContents filled = ColumnContents::filled(Column(columnOf({{2, integer(1)}}), heading("X"), Alignment::center));
    EXPECT_EQ(filled.metadata().heading, heading("X"));
    ASSERT_NE(filled.columnData(), nullptr);
    EXPECT_EQ(filled.columnData()->cellData(Index(2)), integer(1));
}

TEST(Column, DebugText)
{
    EXPECT_EQ(Column(columnOf({{1, text("a")}, {2, integer(42)}}), heading("H"), Alignment::left).debugText(),
              "'ColumnHeading(H)' (<--) := [#1: 'a', #2: 42i]");
    EXPECT_EQ(Column().debugText(), "'ColumnHeading((none))' (<?>) := [:]");
}

} // namespace
