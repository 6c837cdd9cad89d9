#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using modeltest::TableBuilder;
using modeltest::text;
using T = TableBuilder;

TEST(ColumnLens, YieldsEveryColumnOfTheSize)
{
    const Table table = T(3, 2, {{1, 2, text("a")}, {4, 1, text("beyond")}}).heading(1, "A", Alignment::left).align(3, Alignment::right);
    const ColumnLens lens = table.columns();
    EXPECT_EQ(lens.startIndex(), Index(1));
    EXPECT_EQ(lens.endIndex(), Index(4));
    EXPECT_EQ(lens.count(), 3u);
    const std::vector<Column> columns = lens.toVector();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0], Column(modeltest::columnOf({{2, text("a")}}), ColumnHeading::text("A"), Alignment::left));
    EXPECT_EQ(columns[1], Column());
    EXPECT_EQ(columns[2], Column(ColumnData(), ColumnHeading::none(), Alignment::right));
    std::size_t visited = 0;
    for (const Column& column : lens)
        EXPECT_EQ(column, columns[visited++]);
    EXPECT_EQ(visited, 3u);
}

TEST(RowLens, YieldsEveryRowOfTheSize)
{
    const Table table = T(2, 3, {{1, 1, text("a")}, {2, 3, text("c")}, {1, 4, text("beyond")}});
    const RowLens lens = table.rows();
    EXPECT_EQ(lens.count(), 3u);
    EXPECT_EQ(lens.endIndex(), Index(4));
    EXPECT_EQ(lens.toVector(), (std::vector<Row>{Row({{Index(1), text("a")}}), Row(), Row({{Index(2), text("c")}})}));
    EXPECT_EQ(lens[Index(3)], table.row(Index(3)));
}

TEST(TableLens, EmptyLensesStartAtTheirEnd)
{
    const Table noColumns = T(0, 4);
    const Table noRows = T(4, 0);
    EXPECT_TRUE(noColumns.columns().isEmpty());
    EXPECT_EQ(noColumns.columns().startIndex(), noColumns.columns().endIndex());
    EXPECT_TRUE(noRows.rows().isEmpty());
    EXPECT_EQ(noRows.rows().endIndex(), Index(1));
    EXPECT_TRUE(noRows.rows().toVector().empty());
    EXPECT_FALSE(noRows.columns().isEmpty());
}

TEST(TableLens, KeepsTheTableAsItWasWhenMade)
{
    Table table = T(1, 1, {{1, 1, text("before")}});
    const RowLens rows = table.rows();
    const ColumnLens columns = table.columns();
    table.changeCell(NewCell{{Index(2), Index(2)}, text("after")});
    table.changeCell(NewCell{{Index(1), Index(1)}, text("changed")});
    EXPECT_EQ(rows.count(), 1u);
    EXPECT_EQ(columns.count(), 1u);
    EXPECT_EQ(rows[Index(1)], Row({{Index(1), text("before")}}));
    EXPECT_EQ(columns[Index(1)].cellData(Index(1)), text("before"));
}

TEST(TableLens, MovingForwardWithALimit)
{
    struct Case {
        std::uint64_t from, by, limit;
        std::optional<Index> result;
    };
    const Case cases[] = {
        {2, 3, 4, std::nullopt},
        {2, 3, 5, Index(5)},
        {2, 3, 1, Index(5)},
        {2, 3, 2, std::nullopt},
        {2, 0, 2, Index(2)},
        {1, 1, 9, Index(2)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColumnLens::index(Index(c.from), c.by, Index(c.limit)), c.result) << c.from << " by " << c.by << " limited by " << c.limit;
}

} // namespace
