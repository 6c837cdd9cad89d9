#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

CellSelection cellAt(std::uint64_t column, std::uint64_t row) { return CellSelection(Index(column), Index(row)); }
CellSelection headingOf(std::uint64_t column) { return CellSelection(Index(column), RowSelection::heading()); }

TableSelections selectionsOf(std::initializer_list<CellSelection> cells)
{
    TableSelections selections;
    for (const CellSelection& cell : cells)
        selections.insert(cell);
    return selections;
}

TEST(RowSelection, AdvancesAndSteps)
{
    const RowSelection heading = RowSelection::heading();
    const RowSelection row3 = RowSelection::cell(Index(3));
    EXPECT_EQ(heading.advanced(2), RowSelection::cell(Index(2)));
    EXPECT_EQ(heading.advanced(0), heading);
    EXPECT_EQ(heading.advanced(-1), heading);
    EXPECT_EQ(row3.advanced(-2), RowSelection::cell(Index(1)));
    EXPECT_EQ(row3.advanced(-3), heading);
    EXPECT_EQ(row3.advanced(-5), heading);
    EXPECT_EQ(heading.next(), RowSelection::cell(Index(1)));
    EXPECT_FALSE(heading.previous().has_value());
    EXPECT_EQ(RowSelection::cell(Index(1)).previous(), heading);
    EXPECT_FALSE(heading.index().has_value());
    EXPECT_EQ(row3.index(), Index(3));
    EXPECT_LT(heading, RowSelection::cell(Index(1)));
    EXPECT_TRUE(heading < Index(1));
    EXPECT_TRUE(row3 == Index(3));
    EXPECT_FALSE(heading == Index(1));
}

TEST(CellSelection, PositionsAndTexts)
{
    EXPECT_EQ(cellAt(2, 5).text(), "Selection(2, 5)");
    EXPECT_EQ(headingOf(2).text(), "Selection(2, -1)");
    EXPECT_EQ(headingOf(2).coordinates(), (Coordinates{Index(2), Index(1)}));
    EXPECT_FALSE(headingOf(2).bodyCoordinates().has_value());
    EXPECT_FALSE(headingOf(2).offset({0, 1}).has_value());
    EXPECT_EQ(cellAt(2, 3).offset({1, -2}), cellAt(3, 1));
    EXPECT_FALSE(cellAt(2, 3).offset({-2, 0}).has_value());
    EXPECT_FALSE(CellSelection::from(0, 3).has_value());
    EXPECT_EQ(CellSelection::from(1, 3), cellAt(1, 3));
    EXPECT_EQ(CellSelection::first(), cellAt(1, 1));
}

struct MoveCase {
    std::string name;
    CellSelection from;
    Direction direction;
    bool unbounded;
    bool wrapping;
    std::optional<CellSelection> to;
};

class CellSelectionMoved : public testing::TestWithParam<MoveCase> {};

TEST_P(CellSelectionMoved, StepsInsideTheSize)
{
    const MoveCase& c = GetParam();
    EXPECT_EQ(c.from.moved(c.direction, TableSize(3, 5), c.unbounded, c.wrapping), c.to);
}

INSTANTIATE_TEST_SUITE_P(Cases, CellSelectionMoved, testing::Values(
    MoveCase{"RightWrapsToNextRow", cellAt(3, 2), Direction::right(), false, true, cellAt(1, 3)},
    MoveCase{"RightWrapPastLastRow", cellAt(3, 5), Direction::right(), false, true, std::nullopt},
    MoveCase{"RightAtEdge", cellAt(3, 2), Direction::right(), false, false, std::nullopt},
    MoveCase{"RightUnbounded", cellAt(3, 2), Direction::right(), true, false, cellAt(4, 2)},
    MoveCase{"RightUnboundedNeverWraps", cellAt(3, 2), Direction::right(), true, true, cellAt(4, 2)},
    MoveCase{"RightInside", cellAt(1, 2), Direction::right(), false, false, cellAt(2, 2)},
    MoveCase{"RightFromHeadingWraps", headingOf(3), Direction::right(), false, true, cellAt(1, 1)},
    MoveCase{"LeftWrapsToPreviousRow", cellAt(1, 2), Direction::left(), false, true, cellAt(3, 1)},
    MoveCase{"LeftWrapsIntoHeading", cellAt(1, 1), Direction::left(), false, true, headingOf(3)},
    MoveCase{"LeftFromHeadingWrapping", headingOf(1), Direction::left(), false, true, std::nullopt},
    MoveCase{"LeftUnboundedWrapping", cellAt(1, 2), Direction::left(), true, true, std::nullopt},
    MoveCase{"LeftAtEdge", cellAt(1, 2), Direction::left(), false, false, std::nullopt},
    MoveCase{"LeftInside", cellAt(3, 2), Direction::left(), false, false, cellAt(2, 2)},
    MoveCase{"DownFromHeading", headingOf(2), Direction::down(), false, false, cellAt(2, 1)},
    MoveCase{"UpIntoHeading", cellAt(2, 1), Direction::up(), false, false, headingOf(2)},
    MoveCase{"UpFromHeading", headingOf(2), Direction::up(), false, false, std::nullopt},
    MoveCase{"DownFromLastRow", cellAt(2, 5), Direction::down(), false, false, std::nullopt},
    MoveCase{"DownFromLastRowUnbounded", cellAt(2, 5), Direction::down(), true, false, cellAt(2, 6)},
    MoveCase{"DownBeyondTheSizeColumns", cellAt(7, 1), Direction::down(), false, false, cellAt(7, 2)},
    MoveCase{"Diagonal", cellAt(2, 2), (Direction{Direction::Offset::more, Direction::Offset::more}), false, false, cellAt(3, 3)},
    MoveCase{"DiagonalWrapCarriesOneRowOnly", cellAt(3, 2), (Direction{Direction::Offset::more, Direction::Offset::more}), false, true, cellAt(1, 3)},
    MoveCase{"StandingStill", cellAt(2, 2), Direction{}, false, false, cellAt(2, 2)}
), [](const auto& info) { return info.param.name; });

TEST(Selection, ReachesFromTheHeadingRow)
{
    const Selection selection(headingOf(2), Selection::Dimensions::between(headingOf(2), cellAt(2, 3)));
    EXPECT_EQ(selection.dimensions.height, 3u);
    EXPECT_EQ(selection.dimensions.width, 0u);
    EXPECT_TRUE(selection.isHeadingSelected());
    EXPECT_FALSE(selection.originRow().has_value());
    EXPECT_EQ(selection.lastRow(), Index(3));
    EXPECT_EQ(selection.lastColumn(), Index(2));
    EXPECT_EQ(selection.lastCell(), cellAt(2, 3));
    EXPECT_EQ(Selection(cellAt(4, 4)).dimensions, (Selection::Dimensions{0, 0}));
    EXPECT_EQ((Selection::Dimensions::between(cellAt(4, 1), cellAt(2, 3))), (Selection::Dimensions{2, 2}));
}

TEST(TableSelections, FirstAndLastOfARectangleWhateverTheOrder)
{
    std::vector<CellSelection> cells{cellAt(2, 1), cellAt(2, 2), cellAt(3, 1), cellAt(3, 2)};
    std::sort(cells.begin(), cells.end(), [](const CellSelection& x, const CellSelection& y) { return x.text() < y.text(); });
    do {
        TableSelections selections;
        for (const CellSelection& cell : cells)
            selections.insert(cell);
        EXPECT_EQ(selections.first(), cellAt(2, 1));
        EXPECT_EQ(selections.last(), cellAt(3, 2));
        auto selection = selections.selection();
        ASSERT_TRUE(selection.has_value());
        EXPECT_EQ(selection->cellSelection, cellAt(2, 1));
        EXPECT_EQ(selection->dimensions, (Selection::Dimensions{1, 1}));
    } while (std::next_permutation(cells.begin(), cells.end(),
                                   [](const CellSelection& x, const CellSelection& y) { return x.text() < y.text(); }));

    EXPECT_FALSE(TableSelections().first().has_value());
    EXPECT_FALSE(TableSelections().selection().has_value());
    EXPECT_EQ(selectionsOf({headingOf(1), cellAt(1, 2)}).first(), headingOf(1));
    EXPECT_EQ(TableSelections(cellAt(2, 5)).last(), cellAt(2, 5));
}

struct AdjustCase {
    std::string name;
    std::vector<CellSelection> before;
    std::function<void(TableSelections&)> adjust;
    std::vector<CellSelection> after;
};

class TableSelectionsAdjust : public testing::TestWithParam<AdjustCase> {};

TEST_P(TableSelectionsAdjust, FollowsTheTable)
{
    TableSelections selections;
    for (const CellSelection& cell : GetParam().before)
        selections.insert(cell);
    GetParam().adjust(selections);
    TableSelections expected;
    for (const CellSelection& cell : GetParam().after)
        expected.insert(cell);
    EXPECT_EQ(selections, expected) << selections.text();
}

INSTANTIATE_TEST_SUITE_P(Cases, TableSelectionsAdjust, testing::Values(
    AdjustCase{"InsertedColumn", {cellAt(1, 1), cellAt(2, 1), headingOf(3)},
               [](TableSelections& s) { s.adjustForInsertedColumn(Index(2)); }, {cellAt(1, 1), cellAt(3, 1), headingOf(4)}},
    AdjustCase{"RemovedFirstColumnKeepsColumnOne", {cellAt(1, 2)},
               [](TableSelections& s) { s.adjustForRemovedColumn(Index(1)); }, {cellAt(1, 2)}},
    AdjustCase{"RemovedColumnDropsAndMoves", {cellAt(3, 2), cellAt(4, 2), cellAt(2, 2)},
               [](TableSelections& s) { s.adjustForRemovedColumn(Index(3)); }, {cellAt(3, 2), cellAt(2, 2)}},
    AdjustCase{"InsertedRowLeavesHeading", {headingOf(1), cellAt(1, 2), cellAt(1, 1)},
               [](TableSelections& s) { s.adjustForInsertedRow(Index(2)); }, {headingOf(1), cellAt(1, 3), cellAt(1, 1)}},
    AdjustCase{"RemovedFirstRowKeepsRowOne", {cellAt(2, 1), headingOf(2)},
               [](TableSelections& s) { s.adjustForRemovedRow(Index(1)); }, {cellAt(2, 1), headingOf(2)}},
    AdjustCase{"RemovedRowDropsAndMoves", {cellAt(1, 1), cellAt(1, 2), cellAt(1, 3)},
               [](TableSelections& s) { s.adjustForRemovedRow(Index(2)); }, {cellAt(1, 1), cellAt(1, 2)}},
    AdjustCase{"Cutout", {cellAt(2, 2), cellAt(4, 4), headingOf(2)},
               [](TableSelections& s) { s.adjustForCutout(Area{{Index(2), Index(2)}, {Index(3), Index(3)}}); }, {cellAt(1, 1)}},
    AdjustCase{"Padding", {cellAt(1, 1), headingOf(1)},
               [](TableSelections& s) { s.adjustForPadding(Padding{1, 0, 2, 0}); }, {cellAt(3, 2)}}
), [](const auto& info) { return info.param.name; });

TEST(TableSelections, SetOperationsAndText)
{
    TableSelections selections;
    EXPECT_TRUE(selections.isEmpty());
    EXPECT_EQ(selections.text(), "(empty)");
    selections.insert(cellAt(2, 5));
    selections.insert(cellAt(2, 5));
    EXPECT_EQ(selections.count(), 1u);
    EXPECT_EQ(selections.text(), "Selection(2, 5)");
    selections.insert(headingOf(1));
    EXPECT_TRUE(selections.contains(headingOf(1)));
    const std::string text = selections.text();
    EXPECT_TRUE(text == "Selection(2, 5),Selection(1, -1)" || text == "Selection(1, -1),Selection(2, 5)") << text;
    selections.removeAll();
    EXPECT_TRUE(selections.isEmpty());
    EXPECT_EQ(TableSelections::firstCell(), TableSelections(cellAt(1, 1)));
}

} // namespace
