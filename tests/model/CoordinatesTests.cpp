#include "ModelTestSupport.h"

#include "model/Direction.h"
#include "model/Locator.h"

#include <gtest/gtest.h>

namespace {

Coordinates at(std::uint64_t column, std::uint64_t row) { return {Index(column), Index(row)}; }

TEST(TextForms, PrintTheShortFormsOfTheActionLog)
{
    const std::pair<std::string, std::string> cases[] = {
        {Index(12).text(), "#12"},
        {Dimension(4).text(), "4"},
        {at(1, 2).text(), "(#1, #2)"},
        {TableSize(3, 4).text(), "3x4"},
        {Padding{1, 0, 0, 2}.text(), "(\u21900 \u21911 \u21922 \u21930)"},
        {Padding{4, 3, 2, 1}.text(), "(\u21902 \u21914 \u21921 \u21933)"},
    };
    for (const auto& [printed, expected] : cases)
        EXPECT_EQ(printed, expected);
}

TEST(Index, BuildsOnlyFromPositiveNumbers)
{
    EXPECT_FALSE(Index::from(0).has_value());
    EXPECT_EQ(Index::from(3), Index(3));
    EXPECT_FALSE(Index::fromSigned(0).has_value());
    EXPECT_FALSE(Index::fromSigned(-4).has_value());
    EXPECT_EQ(Index::fromSigned(2), Index(2));
    EXPECT_FALSE(Index::fromOffset(-1).has_value());
    EXPECT_EQ(Index::fromOffset(0), Index(1));
}

TEST(Index, StepsAndMeasuresInSignedArithmetic)
{
    EXPECT_FALSE(Index(1).previous().has_value());
    EXPECT_EQ(Index(5).previous(), Index(4));
    EXPECT_EQ(Index(5).next(), Index(6));
    EXPECT_EQ(Index(5).offset(), 4);
    EXPECT_EQ(Index(5).distance(Index(2)), -3);
    EXPECT_EQ(Index(5).advanced(-4), Index(1));
    EXPECT_EQ(Index(2) + 3, Index(5));
    EXPECT_EQ(3 + Index(2), Index(5));
    EXPECT_LT(Index(2), Index(10));
}

TEST(Dimension, IteratesItsIndexes)
{
    std::vector<std::uint64_t> seen;
    for (Index i : Dimension(0))
        seen.push_back(i.value);
    EXPECT_TRUE(seen.empty());
    for (Index i : Dimension(3))
        seen.push_back(i.value);
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_FALSE(Dimension(0).lastIndex().has_value());
    EXPECT_EQ(Dimension(3).lastIndex(), Index(3));
    EXPECT_TRUE(Dimension(3).isExceeded(Index(4)));
    EXPECT_FALSE(Dimension(3).isExceeded(Index(3)));
    EXPECT_FALSE(Dimension::fromSigned(-1).has_value());
    EXPECT_EQ(Dimension(2) + Dimension(5), Dimension(7));
}

TEST(Coordinates, ShiftByAnOffset)
{
    struct Case {
        Coordinates from;
        CoordinatesOffset by;
        std::optional<Coordinates> result;
    };
    const Case cases[] = {
        {at(1, 4), {-1, 0}, std::nullopt},
        {at(2, 4), {-1, -3}, at(1, 1)},
        {at(2, 1), {0, -1}, std::nullopt},
        {at(2, 2), {3, 5}, at(5, 7)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from.offset(c.by), c.result) << c.from.text() << " by " << c.by.columns << ", " << c.by.rows;
    EXPECT_EQ((CoordinatesOffset{2, -3}.inverted()), (CoordinatesOffset{-2, 3}));
    EXPECT_FALSE(Coordinates::from(0, 1).has_value());
    EXPECT_EQ(Coordinates::fromZeroBased(0, 4), at(1, 5));
    EXPECT_FALSE(Coordinates::fromZeroBased(-1, 4).has_value());
    EXPECT_EQ(at(3, 5).zeroBased(), (std::pair<std::int64_t, std::int64_t>(2, 4)));
}

TEST(Area, SizeIsTheSameForEitherCornerOrder)
{
    const Area backwards{at(3, 5), at(1, 2)};
    const Area forwards{at(1, 2), at(3, 5)};
    EXPECT_EQ(backwards.size(), TableSize(3, 4));
    EXPECT_EQ(forwards.size(), TableSize(3, 4));
    EXPECT_EQ(backwards.normalized(), forwards);
    EXPECT_EQ(backwards.columnDistance(), 2u);
    EXPECT_EQ(backwards.rowDistance(), 3u);
    EXPECT_EQ((Area{at(3, 2), at(1, 5)}.normalized()), forwards);
}

TEST(Area, CoversAndContains)
{
    EXPECT_FALSE(Area::covering(TableSize(0, 4)).has_value());
    EXPECT_EQ(Area::covering(TableSize(2, 3)), (Area{at(1, 1), at(2, 3)}));
    const Area area{at(2, 2), at(3, 4)};
    EXPECT_TRUE(area.contains(at(3, 4)));
    EXPECT_FALSE(area.contains(at(1, 3)));
    EXPECT_FALSE(area.contains(std::optional<Coordinates>()));
    EXPECT_TRUE(area.fits(TableSize(3, 4)));
    EXPECT_FALSE(area.fits(TableSize(2, 4)));
    EXPECT_FALSE(area.fits(TableSize(3, 3)));
}

TEST(TableSize, Adjustments)
{
    struct Case {
        TableSize from, to;
        std::optional<Area> cutout;
        std::optional<Padding> pad;
    };
    const Case cases[] = {
        {{3, 4}, {5, 2}, Area{at(1, 1), at(3, 2)}, Padding{0, 0, 0, 2}},
        {{3, 4}, {3, 4}, Area{at(1, 1), at(3, 4)}, Padding{}},
        {{3, 4}, {2, 6}, Area{at(1, 1), at(2, 4)}, Padding{0, 2, 0, 0}},
        {{0, 0}, {2, 2}, std::nullopt, std::nullopt},
        {{3, 4}, {0, 5}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        auto adjustments = c.from.adjustments(c.to);
        EXPECT_EQ(adjustments.cutout, c.cutout) << c.from.text() << " to " << c.to.text();
        EXPECT_EQ(adjustments.pad, c.pad) << c.from.text() << " to " << c.to.text();
    }
}

TEST(TableSize, GrowsAndCompares)
{
    EXPECT_FALSE(TableSize(0, 3).lastCell().has_value());
    EXPECT_EQ(TableSize(2, 3).lastCell(), at(2, 3));
    EXPECT_TRUE(TableSize(3, 4).contains(TableSize(3, 2)));
    EXPECT_FALSE(TableSize(3, 4).contains(TableSize(4, 2)));
    EXPECT_EQ(TableSize(3, 1).unionWith(TableSize(2, 5)), TableSize(3, 5));
    EXPECT_EQ(TableSize(2, 2).padded(Padding{1, 2, 3, 4}), TableSize(9, 5));
    EXPECT_EQ(TableSize(2, 2).addingColumn(), TableSize(3, 2));
    EXPECT_EQ(TableSize(2, 2).addingRow(), TableSize(2, 3));

    TableSize size = TableSize::zero();
    size.extendColumns(Dimension(3));
    EXPECT_EQ(size, TableSize(3, 1));
    size = TableSize(5, 0);
    size.extendColumns(Dimension(3));
    EXPECT_EQ(size, TableSize(5, 0));
    size.formUnion(TableSize(1, 2));
    EXPECT_EQ(size, TableSize(5, 2));
}

TEST(Padding, ContentAreaInAPaddedSize)
{
    EXPECT_FALSE((Padding{0, 0, 1, 1}.contentArea(TableSize(2, 5))).has_value());
    EXPECT_FALSE((Padding{2, 3, 0, 0}.contentArea(TableSize(4, 5))).has_value());
    EXPECT_EQ((Padding{1, 0, 0, 0}.contentArea(TableSize(5, 5))), (Area{at(1, 2), at(5, 5)}));
    EXPECT_EQ((Padding{1, 1, 2, 1}.contentArea(TableSize(5, 5))), (Area{at(3, 2), at(4, 4)}));
}

TEST(Padding, UndoesACutout)
{
    EXPECT_EQ(Padding::fromCutout(Area{at(2, 2), at(3, 3)}, TableSize(4, 5)), (Padding{1, 2, 1, 1}));
    EXPECT_FALSE(Padding::fromCutout(Area{at(2, 2), at(5, 3)}, TableSize(4, 5)).has_value());
    EXPECT_EQ(Padding::fromOffset({2, 3}), (Padding{3, 0, 2, 0}));
    EXPECT_EQ((Padding{3, 0, 2, 0}.offset()), (CoordinatesOffset{2, 3}));
    EXPECT_EQ((Padding{1, 2, 3, 4}.vertical()), 3u);
    EXPECT_EQ((Padding{1, 2, 3, 4}.horizontal()), 7u);
}

TEST(Direction, OppositesAndOffsetSums)
{
    using O = Direction::Offset;
    EXPECT_EQ(Direction::up().opposite(), Direction::down());
    EXPECT_EQ(Direction::left().opposite(), Direction::right());
    EXPECT_FALSE((Direction{O::same, O::same}.opposite()).has_value());
    EXPECT_FALSE((Direction{O::more, O::more}.opposite()).has_value());
    EXPECT_EQ(Direction::add(O::more, O::more), O::more);
    EXPECT_EQ(Direction::add(O::more, O::less), O::same);
    EXPECT_EQ(Direction::add(O::same, O::less), O::less);
    EXPECT_EQ(Direction::add(O::less, O::less), O::less);
    EXPECT_EQ(Direction::offsetFromRaw(-1), O::less);
    EXPECT_FALSE(Direction::offsetFromRaw(2).has_value());
}

TEST(Locator, ComparesByRawValue)
{
    EXPECT_EQ(Locator{2}, Locator{2});
    EXPECT_NE(Locator{2}, Locator{0});
    EXPECT_EQ(std::hash<Locator>{}(Locator{5}), std::hash<Locator>{}(Locator{5}));
}

} // namespace
