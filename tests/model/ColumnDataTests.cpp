#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using modeltest::ColumnModel;
using modeltest::columnOf;
using modeltest::integer;
using modeltest::modelOf;
using modeltest::text;

// Edits of one column and what the column holds afterwards.
struct ColumnEditCase {
    std::string name;
    ColumnModel before;
    std::function<void(ColumnData&)> edit;
    ColumnModel after;
};

class ColumnDataEdit : public testing::TestWithParam<ColumnEditCase> {};

TEST_P(ColumnDataEdit, LeavesTheExpectedCells)
{
    ColumnData column = columnOf(GetParam().before);
    GetParam().edit(column);
    EXPECT_EQ(modelOf(column), GetParam().after);
}

const CellData a = text("a"), b = text("b"), c = text("c"), d = text("d");

INSTANTIATE_TEST_SUITE_P(Cases, ColumnDataEdit, testing::Values(
    ColumnEditCase{"SetEmptyDeletes", {{1, a}, {2, b}}, [](ColumnData& x) { x.setCellData(CellData::empty(), Index(2)); }, {{1, a}}},
    ColumnEditCase{"SetNullStores", {{1, a}}, [](ColumnData& x) { x.setCellData(CellData::null(), Index(3)); }, {{1, a}, {3, CellData::null()}}},
    ColumnEditCase{"StoreKeepsEmpty", {{1, a}}, [](ColumnData& x) { x.store(Index(2), CellData::empty()); }, {{1, a}, {2, CellData::empty()}}},
    ColumnEditCase{"StoreReplaces", {{1, a}}, [](ColumnData& x) { x.store(Index(1), integer(4)); }, {{1, integer(4)}}},
    ColumnEditCase{"ShiftFromTwo", {{1, a}, {2, b}, {3, c}}, [](ColumnData& x) { x.shiftRows(Index(2), 1); }, {{1, a}, {3, b}, {4, c}}},
    ColumnEditCase{"ShiftByZero", {{1, a}, {2, b}}, [](ColumnData& x) { x.shiftRows(Index(1), 0); }, {{1, a}, {2, b}}},
    ColumnEditCase{"ShiftBeyondLast", {{1, a}, {2, b}}, [](ColumnData& x) { x.shiftRows(Index(9), 4); }, {{1, a}, {2, b}}},
    ColumnEditCase{"RemoveStoredRow", {{1, a}, {2, b}, {4, d}}, [](ColumnData& x) { x.removeRow(Index(2)); }, {{1, a}, {3, d}}},
    ColumnEditCase{"RemoveGapRow", {{1, a}, {4, d}}, [](ColumnData& x) { x.removeRow(Index(3)); }, {{1, a}, {3, d}}},
    ColumnEditCase{"RemoveBeyondLast", {{1, a}}, [](ColumnData& x) { x.removeRow(Index(5)); }, {{1, a}}},
    ColumnEditCase{"RemoveFromEmpty", {}, [](ColumnData& x) { x.removeRow(Index(1)); }, {}},
    ColumnEditCase{"CutoutRenumbers", {{1, a}, {2, b}, {3, c}, {4, d}}, [](ColumnData& x) { x.cutout(Index(2), Index(3)); }, {{1, b}, {2, c}}},
    ColumnEditCase{"CutoutOfAGap", {{1, a}, {9, d}}, [](ColumnData& x) { x.cutout(Index(3), Index(5)); }, {}},
    // The chunk's first cell was erased, so its base lies below its first stored row.
    ColumnEditCase{"CutoutAfterErasingTheFirstCell", {{1, a}, {10, b}},
                   [](ColumnData& x) { x.erase(Index(1)); x.cutout(Index(5), Index(20)); }, {{6, b}}},
    ColumnEditCase{"CutoutAfterRemovingTheFirstRow", {{1, a}, {2, b}, {30, c}},
                   [](ColumnData& x) { x.removeRow(Index(1)); x.erase(Index(1)); x.cutout(Index(3), Index(40)); }, {{27, c}}}
), [](const auto& info) { return info.param.name; });

TEST(ColumnData, ReadsEmptyWhereNothingIsStored)
{
    const ColumnData empty;
    EXPECT_EQ(empty.cellData(Index(1)), CellData::empty());
    EXPECT_FALSE(empty.storedCell(Index(7)).has_value());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.debugDescription(), "");
    EXPECT_FALSE(empty.lastStoredRow().has_value());
}

TEST(ColumnData, OnlyExplicitEmptyEntriesCountAsEmptyButNotAsEqual)
{
    ColumnData explicitEmpty = columnOf({{2, CellData::empty()}});
    EXPECT_TRUE(explicitEmpty.isEmpty());
    EXPECT_FALSE(explicitEmpty == ColumnData());
    EXPECT_FALSE(columnOf({{2, CellData::null()}}).isEmpty());
    EXPECT_FALSE(columnOf({{2, text("")}}).isEmpty());
}

TEST(ColumnData, ComparesTextsByCanonicalEquivalence)
{
    EXPECT_TRUE(columnOf({{1, text("\xC3\xA9")}}) == columnOf({{1, text("e\xCC\x81")}}));
    EXPECT_FALSE(columnOf({{1, text("1")}}) == columnOf({{1, integer(1)}}));
    EXPECT_FALSE(columnOf({{1, CellData::real(0.0)}}) == columnOf({{2, CellData::real(0.0)}}));
    EXPECT_TRUE(columnOf({{1, CellData::real(0.0)}}) == columnOf({{1, CellData::real(-0.0)}}));
}

TEST(ColumnData, DescribesItsEntriesInRowOrder)
{
    EXPECT_EQ(columnOf({{3, integer(42)}, {1, a}, {2, CellData::null()}}).debugDescription(), "#1:'a', #2:(null), #3:42i");
}

struct NearestCase {
    std::string name;
    std::uint64_t key;
    std::function<bool(Index)> accepts;
    std::optional<std::uint64_t> found;
};

class ColumnDataNearest : public testing::TestWithParam<NearestCase> {};

TEST_P(ColumnDataNearest, PrefersTheClosestEntryBelow)
{
    const ColumnData column = columnOf({{1, a}, {4, b}, {6, c}});
    auto found = column.nearestCell(Index(GetParam().key), [&](Index row, const CellData&) { return GetParam().accepts(row); });
    ASSERT_EQ(found.has_value(), GetParam().found.has_value());
    if (found) {
        EXPECT_EQ(found->first.value, *GetParam().found);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnDataNearest, testing::Values(
    NearestCase{"AllAcceptedBelowWins", 4, [](Index) { return true; }, 1},
    NearestCase{"OnlyAbove", 4, [](Index r) { return r.value == 6; }, 6},
    NearestCase{"KeyItselfIsNeverTaken", 4, [](Index r) { return r.value == 4; }, std::nullopt},
    NearestCase{"BelowWinsThoughFarther", 5, [](Index r) { return r.value != 4; }, 1},
    NearestCase{"FromAGap", 3, [](Index) { return true; }, 1},
    NearestCase{"BeyondTheLast", 100, [](Index) { return true; }, 6}
), [](const auto& info) { return info.param.name; });

TEST(ColumnData, TextsSurviveManyReplacementsAndCopies)
{
    // Replacing texts leaves unused bytes behind that the storage reclaims now and then;
    // every text, also in copies taken along the way, must read back unchanged.
    ColumnModel expected;
    ColumnData column;
    std::vector<std::pair<ColumnData, ColumnModel>> copies;
    for (int round = 0; round < 60; ++round) {
        for (std::uint64_t row = 1; row <= 300; row += 1 + round % 3) {
            CellData value = (row + round) % 7 == 0 ? integer(std::int64_t(row))
                                                     : text(std::string(1 + (row * 31 + round * 17) % 90, char('a' + round % 26)));
            column.store(Index(row), value);
            expected[row] = value;
        }
        if (round % 10 == 0)
            copies.emplace_back(column, expected);
        if (round % 7 == 0) {
            column.erase(Index(5 + round));
            expected.erase(5 + round);
        }
    }
    EXPECT_EQ(modelOf(column), expected);
    for (const auto& [copy, cells] : copies)
        EXPECT_EQ(modelOf(copy), cells);
}

TEST(ColumnDataBuilder, BuildsTheSameColumnAsStoringEachCell)
{
    // Rows sparse and dense, across several chunks and a gap too wide for one chunk's offsets.
    ColumnModel expected;
    ColumnDataBuilder builder;
    std::uint64_t row = 1;
    for (int i = 0; i < 9000; ++i) {
        row += (i % 7 == 0) ? 3 : 1;
        if (i == 5000)
            row += 5'000'000'000ull;
        switch (i % 6) {
        case 0: builder.appendText(Index(row), "t" + std::to_string(i)); expected[row] = text("t" + std::to_string(i)); break;
        case 1: builder.appendInteger(Index(row), -i); expected[row] = integer(-i); break;
        case 2: builder.appendReal(Index(row), i / 4.0); expected[row] = CellData::real(i / 4.0); break;
        case 3: builder.appendBoolean(Index(row), i % 4 == 1); expected[row] = CellData::boolean(i % 4 == 1); break;
        case 4: builder.appendNull(Index(row)); expected[row] = CellData::null(); break;
        default: builder.append(Index(row), CellData::empty()); expected[row] = CellData::empty(); break;
        }
    }
    ColumnData built = builder.build();
    ColumnData stored = columnOf(expected);
    EXPECT_TRUE(built == stored);
    EXPECT_EQ(modelOf(built), expected);
    EXPECT_EQ(built.storedCount(), expected.size());
    EXPECT_EQ(built.lastStoredRow(), Index(expected.rbegin()->first));
    // A built column takes further edits like any other.
    built.shiftRows(Index(100), 2);
    stored.shiftRows(Index(100), 2);
    built.removeRow(Index(4000));
    stored.removeRow(Index(4000));
    EXPECT_TRUE(built == stored);
}

TEST(ColumnDataBuilder, JoinsPartsBuiltApartAndLeavesThemUnchanged)
{
    // Parts of several chunks, a part that ends mid-chunk, an empty part, and cells appended
    // after a shared chunk, which must start a chunk of their own.
    ColumnModel expected;
    std::vector<ColumnModel> partModels;
    std::vector<ColumnData> parts;
    ColumnDataBuilder joined;
    std::uint64_t rowsBefore = 0;
    for (std::uint64_t length : {5000, 3, 0, 2100}) {
        ColumnModel model;
        ColumnDataBuilder part;
        for (std::uint64_t row = 1; row <= length; ++row) {
            part.appendText(Index(row), "r" + std::to_string(rowsBefore + row));
            model[row] = text("r" + std::to_string(rowsBefore + row));
            expected[rowsBefore + row] = model[row];
        }
        parts.push_back(part.build());
        partModels.push_back(model);
        joined.appendShifted(parts.back(), rowsBefore);
        rowsBefore += length;
    }
    for (std::uint64_t row = rowsBefore + 1; row <= rowsBefore + 3; ++row) {
        joined.appendInteger(Index(row), std::int64_t(row));
        expected[row] = integer(std::int64_t(row));
    }
    ColumnData built = joined.build();
    EXPECT_EQ(modelOf(built), expected);
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(modelOf(parts[i]), partModels[i]);
    EXPECT_TRUE(built.sharesChunksWith(parts[0]));
    // Editing the joined column leaves the parts as they were.
    built.setCellData(CellData::text("edited"), Index(2));
    EXPECT_EQ(modelOf(parts[0]).at(2), text("r2"));
}

TEST(ColumnDataBuilder, BuildsAnEmptyColumnFromNothing)
{
    ColumnDataBuilder builder;
    EXPECT_TRUE(builder.build() == ColumnData());
}

} // namespace
