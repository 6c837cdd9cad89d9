// The mutations that change a table as a whole: cutting out, padding, resizing and pasting
// another table's contents.

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using modeltest::area;
using modeltest::caseName;
using modeltest::expectSameTable;
using modeltest::integer;
using modeltest::MutationCase;
using modeltest::TableBuilder;
using modeltest::TableMutation;
using modeltest::text;
using T = TableBuilder;

const CellData a = text("a"), b = text("b"), c = text("c"), d = text("d");

// A 4 x 4 table: the letter of each cell names its column, the digit its row.
Table grid()
{
    std::vector<CellAt> cells;
    for (std::uint64_t column = 1; column <= 4; ++column)
        for (std::uint64_t row = 1; row <= 4; ++row)
            cells.push_back({column, row, text(std::string(1, char('a' + column - 1)) + std::to_string(row))});
    return T(4, 4, cells).heading(2, "B", Alignment::left).heading(3, "C").align(4, Alignment::right);
}

INSTANTIATE_TEST_SUITE_P(Cutout, TableMutation, testing::Values(
    MutationCase{"KeepsTheInnerBlock", T(grid()).select(2, 2).select(4, 4).selectHeading(2),
                 [](Table& t) { t.cutout(area(2, 2, 3, 3)); },
                 T(2, 2, {{1, 1, text("b2")}, {1, 2, text("b3")}, {2, 1, text("c2")}, {2, 2, text("c3")}})
                     .heading(1, "B", Alignment::left).heading(2, "C").select(1, 1)},
    MutationCase{"EndBeyondTheSize", grid(), [](Table& t) { t.cutout(area(2, 2, 5, 3)); }, grid()},
    MutationCase{"OriginBeyondTheSize", grid(), [](Table& t) { t.cutout(area(1, 5, 2, 5)); }, grid()},
    MutationCase{"OneCell", grid(), [](Table& t) { t.cutout(area(4, 4, 4, 4)); }, T(1, 1, {{1, 1, text("d4")}}).align(1, Alignment::right)}
), caseName);

INSTANTIATE_TEST_SUITE_P(Pad, TableMutation, testing::Values(
    MutationCase{"TopAndLeading", T(2, 2, {{1, 1, a}, {2, 2, b}}).heading(1, "A", Alignment::center).select(1, 1).selectHeading(1),
                 [](Table& t) { t.pad(Padding{1, 0, 2, 0}); },
                 T(4, 3, {{3, 2, a}, {4, 3, b}}).heading(3, "A", Alignment::center).select(3, 2)},
    MutationCase{"BottomAndTrailingAddNoCells", T(1, 1, {{1, 1, a}}), [](Table& t) { t.pad(Padding{0, 2, 0, 3}); },
                 T(4, 3, {{1, 1, a}})},
    MutationCase{"NewColumnsGetDefaultHeadingsLeadingFirst", T(1, 1).heading(1, "Heading 2").inferring(false, true),
                 [](Table& t) { t.pad(Padding{0, 0, 1, 2}); },
                 T(4, 1).heading(1, "Heading 1").heading(2, "Heading 2").heading(3, "Heading 3").heading(4, "Heading 4")},
    MutationCase{"Nothing", grid(), [](Table& t) { t.pad(Padding{}); }, grid()}
), caseName);

INSTANTIATE_TEST_SUITE_P(Resize, TableMutation, testing::Values(
    MutationCase{"ShrinkColumnsGrowRows", T(3, 4, {{1, 4, a}, {2, 1, b}, {3, 1, c}}).heading(3, "C").select(1, 1).select(3, 1).selectHeading(1),
                 [](Table& t) { t.resize(TableSize(2, 6)); }, T(2, 6, {{1, 4, a}, {2, 1, b}}).select(1, 1)},
    MutationCase{"ShrinkRows", T(2, 4, {{1, 4, a}, {2, 2, b}}), [](Table& t) { t.resize(TableSize(2, 3)); }, T(2, 3, {{2, 2, b}})},
    MutationCase{"GrowWithDefaultHeadings", T(1, 1, {{1, 1, a}}).inferring(false, true), [](Table& t) { t.resize(TableSize(3, 2)); },
                 T(3, 2, {{1, 1, a}}).heading(2, "Heading 1").heading(3, "Heading 2")},
    MutationCase{"ToNoColumnsChangesNothing", grid(), [](Table& t) { t.resize(TableSize(0, 5)); }, grid()},
    MutationCase{"ToNoRowsChangesNothing", grid(), [](Table& t) { t.resize(TableSize(3, 0)); }, grid()},
    // A table without rows or columns has nothing to cut; it is padded to the new size.
    MutationCase{"FromNoRows", T(3, 0).heading(1, "A").heading(3, "C"), [](Table& t) { t.resize(TableSize(2, 2)); },
                 T(2, 2).heading(1, "A")},
    MutationCase{"FromNoRowsGrowing", T(1, 0).heading(1, "A").inferring(false, true), [](Table& t) { t.resize(TableSize(2, 3)); },
                 T(2, 3).heading(1, "A").heading(2, "Heading 1")},
    MutationCase{"FromNoColumns", T(0, 4), [](Table& t) { t.resize(TableSize(2, 3)); }, T(2, 3)},
    MutationCase{"FromNothing", T(0, 0), [](Table& t) { t.resize(TableSize(1, 1)); }, T(1, 1)},
    MutationCase{"FromNoRowsKeepsHeadingSelection", T(3, 0).selectHeading(1).selectHeading(3), [](Table& t) { t.resize(TableSize(2, 1)); },
                 T(2, 1).selectHeading(1)},
    MutationCase{"FromNoRowsToNoColumns", T(3, 0).heading(1, "A"), [](Table& t) { t.resize(TableSize(0, 2)); }, T(3, 0).heading(1, "A")}
), caseName);

Row headingsRow(std::map<Index, CellData> cells) { return Row(std::move(cells)); }

INSTANTIATE_TEST_SUITE_P(InsertTableContents, TableMutation, testing::Values(
    MutationCase{"GrowsToTheInsertedCells", T(3, 3, {{1, 1, a}}),
                 [](Table& t) { t.insertTableContents(T(2, 2, {{1, 1, text("w")}, {2, 1, text("x")}, {1, 2, text("y")}, {2, 2, text("z")}}),
                                                      {Index(3), Index(4)}, std::nullopt); },
                 T(4, 5, {{1, 1, a}, {3, 4, text("w")}, {4, 4, text("x")}, {3, 5, text("y")}, {4, 5, text("z")}})},
    MutationCase{"EmptyClearsAndOtherKindsKeep", T(3, 3, {{1, 1, a}, {2, 1, b}, {1, 2, c}, {2, 2, d}}),
                 [](Table& t) { t.insertTableContents(T(2, 2, {{1, 1, text("n")}, {2, 1, integer(5)}, {2, 2, CellData::null()}}),
                                                      {Index(1), Index(1)}, std::nullopt); },
                 T(3, 3, {{1, 1, text("n")}, {2, 1, b}, {1, 2, CellData::empty()}, {2, 2, d}})},
    MutationCase{"OnlyTheSourcesContentAreaCounts", T(3, 3, {{1, 1, a}, {3, 3, c}}),
                 [](Table& t) { t.insertTableContents(T(3, 3, {{2, 2, text("m")}}), {Index(1), Index(1)}, std::nullopt); },
                 T(3, 3, {{1, 1, a}, {2, 2, text("m")}, {3, 3, c}})},
    MutationCase{"NewColumnsGetDefaultHeadings", T(1, 1).inferring(false, true),
                 [](Table& t) { t.insertTableContents(T(1, 1, {{1, 1, a}}), {Index(3), Index(1)}, std::nullopt); },
                 T(3, 1, {{3, 1, a}}).heading(2, "Heading 1").heading(3, "Heading 2")},
    MutationCase{"ReplacementHeadings", T(3, 3).heading(3, "Old", Alignment::right),
                 [](Table& t) { t.insertTableContents(T(2, 1, {{1, 1, a}}), {Index(3), Index(1)},
                                                      headingsRow({{Index(1), CellData::boolean(true)}, {Index(2), CellData::empty()}})); },
                 T(4, 3, {{3, 1, a}}).heading(3, "true", Alignment::right)},
    MutationCase{"ReplacementHeadingsGiveARow", T(3, 0),
                 [](Table& t) { t.insertTableContents(T(1, 1), {Index(4), Index(1)},
                                                      headingsRow({{Index(1), integer(42)}, {Index(2), CellData::real(2.5)},
                                                                   {Index(3), CellData::null()}, {Index(4), text("t")},
                                                                   {Index(5), CellData::boolean(false)}})); },
                 T(8, 1).heading(4, "42").heading(5, "2.5").heading(6, "null").heading(7, "t").heading(8, "false")},
    // A source without any cell content changes no cell of the target.
    MutationCase{"SourceWithoutContent", T(3, 3, {{1, 1, a}, {2, 2, b}}),
                 [](Table& t) { t.insertTableContents(T(2, 2), {Index(2), Index(2)}, std::nullopt); },
                 T(3, 3, {{1, 1, a}, {2, 2, b}})},
    MutationCase{"SourceWithOnlyHeadingsAndEmptyCells", T(3, 3, {{1, 1, a}, {2, 1, b}}),
                 [](Table& t) { t.insertTableContents(T(2, 2, {{1, 1, CellData::empty()}}).heading(1, "H"), {Index(2), Index(3)}, std::nullopt); },
                 T(3, 3, {{1, 1, a}, {2, 1, b}})},
    MutationCase{"SourceWithoutRows", T(2, 2, {{1, 1, a}}),
                 [](Table& t) { t.insertTableContents(T(2, 0), {Index(1), Index(1)}, std::nullopt); }, T(2, 2, {{1, 1, a}})},
    MutationCase{"KeepsSelection", T(2, 2, {{1, 1, a}}).select(2, 2),
                 [](Table& t) { t.insertTableContents(T(1, 1, {{1, 1, b}}), {Index(3), Index(3)}, std::nullopt); },
                 T(3, 3, {{1, 1, a}, {3, 3, b}}).select(2, 2)}
), caseName);

TEST(TableAreaMutations, InsertingATableIntoItselfReadsTheOldCells)
{
    Table table = T(2, 2, {{1, 1, a}, {2, 2, b}});
    table.insertTableContents(table, {Index(2), Index(2)}, std::nullopt);
    expectSameTable(table, T(3, 3, {{1, 1, a}, {2, 2, a}, {3, 3, b}}));
}

} // namespace
