#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using modeltest::heading;
using Headings = std::map<std::uint64_t, std::string>;

ColumnInformation infoOf(const Headings& headings)
{
    ColumnInformation info;
    for (const auto& [column, text] : headings)
        info.setMetadata({heading(text), Alignment::unspecified}, Index(column));
    return info;
}

Headings headingsOf(const ColumnInformation& info)
{
    Headings result;
    for (const auto& [column, metadata] : info.columnMetadata())
        result.emplace(column.value, metadata.heading.string());
    return result;
}

struct MoveCase {
    std::string name;
    Headings before;
    std::function<void(ColumnInformation&)> edit;
    Headings after;
};

class ColumnInformationMove : public testing::TestWithParam<MoveCase> {};

TEST_P(ColumnInformationMove, MovesTheEntries)
{
    ColumnInformation info = infoOf(GetParam().before);
    GetParam().edit(info);
    EXPECT_EQ(headingsOf(info), GetParam().after);
}

const Headings abc{{1, "A"}, {2, "B"}, {4, "C"}};

INSTANTIATE_TEST_SUITE_P(Cases, ColumnInformationMove, testing::Values(
    MoveCase{"ShiftFromTwoByThree", abc, [](ColumnInformation& i) { i.shiftColumns(Index(2), 3); }, {{1, "A"}, {5, "B"}, {7, "C"}}},
    MoveCase{"ShiftBeyondTheLast", abc, [](ColumnInformation& i) { i.shiftColumns(Index(9), 1); }, abc},
    MoveCase{"ShiftByZero", abc, [](ColumnInformation& i) { i.shiftColumns(Index(1), 0); }, abc},
    MoveCase{"ShiftEveryEntry", abc, [](ColumnInformation& i) { i.shiftColumns(Index(1), 1); }, {{2, "A"}, {3, "B"}, {5, "C"}}},
    MoveCase{"RemoveFirst", {{1, "A"}, {2, "B"}, {5, "C"}}, [](ColumnInformation& i) { i.removeColumn(Index(1)); }, {{1, "B"}, {4, "C"}}},
    MoveCase{"RemoveWithoutEntry", {{1, "A"}, {4, "B"}}, [](ColumnInformation& i) { i.removeColumn(Index(3)); }, {{1, "A"}, {3, "B"}}},
    MoveCase{"RemoveBeyondTheLast", {{1, "A"}}, [](ColumnInformation& i) { i.removeColumn(Index(3)); }, {{1, "A"}}},
    MoveCase{"CutoutMiddle", {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}},
             [](ColumnInformation& i) { i.cutout(Area{{Index(2), Index(9)}, {Index(3), Index(1)}}); }, {{1, "B"}, {2, "C"}}},
    MoveCase{"CutoutBeyond", {{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}},
             [](ColumnInformation& i) { i.cutout(Area{{Index(5), Index(1)}, {Index(6), Index(1)}}); }, {}},
    MoveCase{"PadLeading", {{1, "A"}}, [](ColumnInformation& i) { i.pad(Padding{1, 1, 2, 1}); }, {{3, "A"}}},
    MoveCase{"PadOtherEdges", {{1, "A"}}, [](ColumnInformation& i) { i.pad(Padding{5, 5, 0, 5}); }, {{1, "A"}}}
), [](const auto& info) { return info.param.name; });

TEST(ColumnInformation, DefaultHeadingIsTheSmallestUnusedNumber)
{
    ColumnInformation info;
    EXPECT_EQ(info.defaultHeading(), "Heading 1");
    info.renameColumn(Index(1), heading("Heading 1"));
    info.renameColumn(Index(5), heading("Heading 2"));
    EXPECT_EQ(info.defaultHeading(), "Heading 3");
    info.renameColumn(Index(5), heading("Other"));
    EXPECT_EQ(info.defaultHeading(), "Heading 2");
    // Exact comparison: neither another case nor leading zeros block a number.
    EXPECT_EQ(infoOf({{1, "heading 1"}, {2, "Heading 01"}, {3, "Heading 1 "}}).defaultHeading(), "Heading 1");
    EXPECT_EQ(infoOf({{7, "Heading 1"}, {2, "Heading 3"}}).defaultHeading(), "Heading 2");
}

TEST(ColumnInformation, LookupsGiveDefaultsWhereNothingIsStored)
{
    ColumnInformation info;
    info.alignColumn(Index(2), Alignment::right);
    info.renameColumn(Index(3), heading("C"));
    EXPECT_EQ(info.metadata(Index(1)).heading, ColumnHeading::none());
    EXPECT_EQ(info.alignment(Index(1)), Alignment::unspecified);
    EXPECT_EQ(info.heading(Index(2)), ColumnHeading::none());
    EXPECT_EQ(info.alignment(Index(2)), Alignment::right);
    EXPECT_EQ(info.heading(Index(3)), heading("C"));
    EXPECT_EQ(info.alignment(Index(3)), Alignment::unspecified);
    info.renameColumn(Index(2), heading("B"));
    EXPECT_EQ(info.alignment(Index(2)), Alignment::right);
}

TEST(ColumnInformation, SetColumnStoresItsMetadataOrTheDefault)
{
    ColumnInformation info = infoOf({{1, "A"}});
    info.setColumn(Column(ColumnData(), heading("N"), Alignment::center), Index(1));
    EXPECT_EQ(info.heading(Index(1)), heading("N"));
    EXPECT_EQ(info.alignment(Index(1)), Alignment::center);
    info.setColumn(std::nullopt, Index(1));
    EXPECT_EQ(info.columnMetadata().size(), 1u);
    EXPECT_TRUE(info.heading(Index(1)).isNone());
    EXPECT_TRUE(info == ColumnInformation());
}

TEST(ColumnInformation, HasHeadingsCountsEmptyTexts)
{
    ColumnInformation info;
    info.alignColumn(Index(1), Alignment::left);
    info.setMetadata({}, Index(2));
    EXPECT_FALSE(info.hasHeadings());
    info.renameColumn(Index(9), heading(""));
    EXPECT_TRUE(info.hasHeadings());
}

TEST(ColumnInformation, EqualityIgnoresDefaultEntries)
{
    auto with = [](ColumnHeading h, Alignment a) {
        ColumnInformation info;
        info.setMetadata({std::move(h), a}, Index(1));
        return info;
    };
    const ColumnInformation empty;
    EXPECT_TRUE(empty == with(ColumnHeading::none(), Alignment::unspecified));
    EXPECT_FALSE(empty == with(heading(""), Alignment::unspecified));
    EXPECT_FALSE(empty == with(ColumnHeading::none(), Alignment::left));
    EXPECT_TRUE(with(heading("A"), Alignment::left) == with(heading("A"), Alignment::left));
    EXPECT_FALSE(with(heading("A"), Alignment::left) == with(heading("A"), Alignment::right));
    EXPECT_FALSE(with(heading("A"), Alignment::left) == infoOf({{2, "A"}}));
}

TEST(ColumnInformation, DebugDescription)
{
    EXPECT_EQ(ColumnInformation().debugDescription(), "(empty)");
    ColumnInformation info;
    info.renameColumn(Index(2), heading("B"));
    info.alignColumn(Index(2), Alignment::left);
    EXPECT_EQ(info.debugDescription(), "ColumnInformation(#2: ColumnHeading(B), Alignment.left)");
}

} // namespace
