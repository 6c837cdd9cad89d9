// The row, column and cell mutations of a table: each case gives a table, one mutation and
// the table expected afterwards (size, cells, headings and alignments, selected cells).

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using modeltest::caseName;
using modeltest::columnOf;
using modeltest::expectSameTable;
using modeltest::heading;
using modeltest::integer;
using modeltest::MutationCase;
using modeltest::TableBuilder;
using modeltest::TableMutation;
using modeltest::text;
using T = TableBuilder;

const CellData a = text("a"), b = text("b"), c = text("c"), d = text("d");

NewCell cellAt(std::uint64_t column, std::uint64_t row, CellData value) { return {{Index(column), Index(row)}, std::move(value)}; }
RowContents rowOf(std::map<Index, CellData> cells) { return RowContents::filled(Row(std::move(cells))); }
ColumnContents columnOf(ColumnData cells, ColumnHeading h, Alignment alignment)
{
    return ColumnContents::filled(Column(std::move(cells), std::move(h), alignment));
}

TEST_P(TableMutation, GivesTheExpectedTable)
{
    Table table = GetParam().before;
    GetParam().mutate(table);
    expectSameTable(table, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(ChangeCell, TableMutation, testing::Values(
    MutationCase{"GrowsToTheCell", T(3, 4), [](Table& t) { t.changeCell(cellAt(5, 7, a)); }, T(5, 7, {{5, 7, a}})},
    MutationCase{"GrowsWithDefaultHeadings", T(3, 4).inferring(false, true), [](Table& t) { t.changeCell(cellAt(5, 7, a)); },
                 T(5, 7, {{5, 7, a}}).heading(4, "Heading 1").heading(5, "Heading 2")},
    MutationCase{"DefaultHeadingsSkipUsedTexts", T(2, 1).heading(1, "Heading 1").inferring(false, true),
                 [](Table& t) { t.changeCell(cellAt(3, 1, a)); }, T(3, 1, {{3, 1, a}}).heading(1, "Heading 1").heading(3, "Heading 2")},
    MutationCase{"InsideKeepsSizeAndHeadings", T(3, 4).heading(1, "H").select(1, 1).inferring(true, true),
                 [](Table& t) { t.changeCell(cellAt(2, 2, CellData::null())); },
                 T(3, 4, {{2, 2, CellData::null()}}).heading(1, "H").select(1, 1)},
    MutationCase{"StoresEmptyAsACell", T(2, 2, {{1, 1, a}}), [](Table& t) { t.changeCell(cellAt(1, 1, CellData::empty())); },
                 T(2, 2, {{1, 1, CellData::empty()}})},
    MutationCase{"OnlyRowsGrow", T(3, 1), [](Table& t) { t.changeCell(cellAt(2, 5, a)); }, T(3, 5, {{2, 5, a}})}
), caseName);

INSTANTIATE_TEST_SUITE_P(Rows, TableMutation, testing::Values(
    MutationCase{"AppendToNoRows", T(3, 0), [](Table& t) { t.appendRow(rowOf({{Index(2), a}})); }, T(3, 1, {{2, 1, a}})},
    MutationCase{"AppendAfterTheLast", T(3, 2, {{1, 1, b}}), [](Table& t) { t.appendRow(rowOf({{Index(1), a}})); },
                 T(3, 3, {{1, 1, b}, {1, 3, a}})},
    MutationCase{"AppendEmptyInfersZeros", T(2, 2, {{1, 1, a}, {2, 2, integer(4)}}).inferring(true, false),
                 [](Table& t) { t.appendRow(RowContents::empty()); },
                 T(2, 3, {{1, 1, a}, {1, 3, text("")}, {2, 2, integer(4)}, {2, 3, integer(0)}})},
    MutationCase{"AppendFilledInfersNothing", T(2, 2, {{1, 1, a}, {2, 2, integer(4)}}).inferring(true, false),
                 [](Table& t) { t.appendRow(rowOf({{Index(1), b}})); },
                 T(2, 3, {{1, 1, a}, {1, 3, b}, {2, 2, integer(4)}})},
    MutationCase{"InsertWithoutInferenceStaysEmpty", T(2, 2, {{1, 1, a}, {1, 2, b}}).inferring(false, true),
                 [](Table& t) { t.insertRowBefore(Index(2), RowContents::empty()); }, T(2, 3, {{1, 1, a}, {1, 3, b}})},
    MutationCase{"InsertBeforeMovesSelectionBelow", T(1, 3).select(1, 2).select(1, 3).selectHeading(1),
                 [](Table& t) { t.insertRowBefore(Index(2), RowContents::empty()); }, T(1, 4).select(1, 2).select(1, 4).selectHeading(1)},
    MutationCase{"InsertAfterIsBeforeTheNext", T(1, 3, {{1, 1, a}, {1, 2, b}, {1, 3, c}}),
                 [](Table& t) { t.insertRowAfter(Index(2), rowOf({{Index(1), d}})); },
                 T(1, 4, {{1, 1, a}, {1, 2, b}, {1, 3, d}, {1, 4, c}})},
    MutationCase{"InsertInfersFromTheRowAbove", T(1, 3, {{1, 1, CellData::boolean(true)}, {1, 3, CellData::real(2.0)}}).inferring(true, false),
                 [](Table& t) { t.insertRowBefore(Index(2), RowContents::empty()); },
                 T(1, 4, {{1, 1, CellData::boolean(true)}, {1, 2, CellData::boolean(false)}, {1, 4, CellData::real(2.0)}})},
    MutationCase{"InsertInferringNothingDropsEmptyColumns", T(2, 1, {{1, 1, CellData::null()}, {2, 1, CellData::empty()}}).inferring(true, false),
                 [](Table& t) { t.insertRowBefore(Index(1), RowContents::empty()); }, T(2, 2, {{1, 2, CellData::null()}})},
    MutationCase{"RemoveBeyondTheLast", T(2, 4, {{1, 4, a}}).select(1, 4), [](Table& t) { t.removeRow(Index(5)); },
                 T(2, 4, {{1, 4, a}}).select(1, 4)},
    MutationCase{"RemoveMovesCellsAndSelection", T(2, 4, {{1, 1, a}, {1, 2, b}, {2, 4, c}}).select(1, 2).select(2, 4),
                 [](Table& t) { t.removeRow(Index(2)); }, T(2, 3, {{1, 1, a}, {2, 3, c}}).select(2, 3)},
    MutationCase{"RemoveTheOnlyRow", T(2, 1, {{1, 1, a}}), [](Table& t) { t.removeRow(Index(1)); }, T(2, 0)},
    MutationCase{"ChangeReplacesTheRow", T(3, 2, {{1, 2, a}, {2, 2, b}, {3, 1, c}}).select(1, 1),
                 [](Table& t) { t.changeRow(Index(2), rowOf({{Index(3), d}})); }, T(3, 2, {{3, 1, c}, {3, 2, d}}).select(1, 1)},
    MutationCase{"ChangeToEmptyClearsIt", T(3, 2, {{1, 2, a}, {2, 1, b}}), [](Table& t) { t.changeRow(Index(2), RowContents::empty()); },
                 T(3, 2, {{2, 1, b}})},
    MutationCase{"ChangeBeyondTheLast", T(1, 2, {{1, 2, a}}), [](Table& t) { t.changeRow(Index(3), rowOf({{Index(1), b}})); },
                 T(1, 2, {{1, 2, a}})}
), caseName);

INSTANTIATE_TEST_SUITE_P(Columns, TableMutation, testing::Values(
    MutationCase{"AppendKeepsSelection", T(2, 2).select(2, 2), [](Table& t) { t.appendColumn(columnOf(columnOf({{1, a}}), heading("C"), Alignment::left)); },
                 T(3, 2, {{3, 1, a}}).heading(3, "C", Alignment::left).select(2, 2)},
    MutationCase{"AppendEmptyWithDefaultHeading", T(1, 1).heading(1, "Heading 1").inferring(false, true),
                 [](Table& t) { t.appendColumn(ColumnContents::empty()); }, T(2, 1).heading(1, "Heading 1").heading(2, "Heading 2")},
    MutationCase{"AppendKeepsItsOwnHeading", T(1, 1).inferring(false, true),
                 [](Table& t) { t.appendColumn(columnOf(ColumnData(), heading("Own"), Alignment::right)); },
                 T(2, 1).heading(2, "Own", Alignment::right)},
    MutationCase{"AppendEmptyHeadingTextStays", T(1, 1).inferring(false, true),
                 [](Table& t) { t.appendColumn(columnOf(ColumnData(), heading(""), Alignment::right)); },
                 T(2, 1).heading(2, "", Alignment::right)},
    MutationCase{"InsertBeforeMovesEverythingRight", T(2, 1, {{1, 1, a}, {2, 1, b}}).heading(2, "B", Alignment::center).select(2, 1),
                 [](Table& t) { t.insertColumnBefore(Index(2), columnOf(columnOf({{1, c}}), heading("N"), Alignment::left)); },
                 T(3, 1, {{1, 1, a}, {2, 1, c}, {3, 1, b}}).heading(2, "N", Alignment::left).heading(3, "B", Alignment::center).select(3, 1)},
    MutationCase{"InsertAfterIsBeforeTheNext", T(2, 1, {{1, 1, a}, {2, 1, b}}),
                 [](Table& t) { t.insertColumnAfter(Index(1), ColumnContents::empty()); }, T(3, 1, {{1, 1, a}, {3, 1, b}})},
    MutationCase{"InsertWithDefaultHeading", T(1, 1).heading(1, "Heading 1").inferring(false, true),
                 [](Table& t) { t.insertColumnBefore(Index(1), ColumnContents::empty()); },
                 T(2, 1).heading(1, "Heading 2").heading(2, "Heading 1")},
    MutationCase{"RemoveBeyondTheLast", T(3, 1, {{3, 1, a}}), [](Table& t) { t.removeColumn(Index(4)); }, T(3, 1, {{3, 1, a}})},
    MutationCase{"RemoveTheOnlyColumn", T(1, 3, {{1, 2, a}}).heading(1, "H"), [](Table& t) { t.removeColumn(Index(1)); }, T(0, 3)},
    MutationCase{"RemoveMovesCellsHeadingsAndSelection",
                 T(3, 2, {{1, 1, a}, {2, 1, b}, {3, 2, c}}).heading(2, "B").align(3, Alignment::right).select(2, 1).select(3, 2),
                 [](Table& t) { t.removeColumn(Index(2)); },
                 T(2, 2, {{1, 1, a}, {2, 2, c}}).align(2, Alignment::right).select(2, 2)},
    MutationCase{"ChangeToEmptyClearsCellsAndMetadata", T(2, 2, {{1, 1, a}, {2, 2, b}}).heading(2, "B", Alignment::left).select(2, 2),
                 [](Table& t) { t.changeColumn(Index(2), ColumnContents::empty()); }, T(2, 2, {{1, 1, a}}).select(2, 2)},
    MutationCase{"ChangeReplacesCellsAndMetadata", T(2, 2, {{2, 1, a}, {2, 2, b}}).heading(2, "B").inferring(false, true),
                 [](Table& t) { t.changeColumn(Index(2), columnOf(columnOf({{2, c}}), ColumnHeading::none(), Alignment::center)); },
                 T(2, 2, {{2, 2, c}}).align(2, Alignment::center)},
    MutationCase{"ChangeBeyondTheLast", T(1, 1), [](Table& t) { t.changeColumn(Index(2), columnOf(columnOf({{1, a}}), heading("X"), Alignment::left)); },
                 T(1, 1)}
), caseName);

INSTANTIATE_TEST_SUITE_P(Headings, TableMutation, testing::Values(
    MutationCase{"RenameBeyondGrowsToOneRow", T(3, 0), [](Table& t) { t.renameColumn(Index(6), heading("F")); }, T(6, 1).heading(6, "F")},
    MutationCase{"AlignBeyondGrowsToOneRow", T(3, 0), [](Table& t) { t.alignColumn(Index(6), Alignment::center); }, T(6, 1).align(6, Alignment::center)},
    MutationCase{"RenameKeepsAlignment", T(2, 2).align(1, Alignment::right), [](Table& t) { t.renameColumn(Index(1), heading("R")); },
                 T(2, 2).heading(1, "R", Alignment::right)},
    MutationCase{"AlignKeepsHeading", T(2, 2).heading(2, "H"), [](Table& t) { t.alignColumn(Index(2), Alignment::left); },
                 T(2, 2).heading(2, "H", Alignment::left)},
    MutationCase{"RenameToNone", T(2, 2).heading(2, "H", Alignment::left), [](Table& t) { t.renameColumn(Index(2), ColumnHeading::none()); },
                 T(2, 2).align(2, Alignment::left)},
    MutationCase{"RenameInsideKeepsSize", T(4, 4), [](Table& t) { t.renameColumn(Index(2), heading("")); }, T(4, 4).heading(2, "")}
), caseName);

TEST(TableMutations, ChangeCellWithEmptyDiffersFromNeverSettingIt)
{
    Table changed = T(2, 2);
    changed.changeCell(cellAt(1, 1, CellData::empty()));
    const Table untouched = T(2, 2);
    EXPECT_EQ(changed.cellData(Index(1), Index(1)), untouched.cellData(Index(1), Index(1)));
    EXPECT_FALSE(changed == untouched);
    EXPECT_FALSE(tableContentsEqual(changed, untouched));
}

TEST(TableMutations, HeadingInferenceNeedsFormatMetadata)
{
    // Metadata of another kind switches both inferences off.
    struct OtherMetadata : TableMetadata {};
    Table table = T(1, 2, {{1, 1, a}});
    table.setMetadata(std::make_shared<OtherMetadata>());
    table.changeCell(cellAt(2, 1, b));
    table.appendRow(RowContents::empty());
    EXPECT_FALSE(table.hasHeadings());
    EXPECT_EQ(table.row(Index(3)), Row());
}

} // namespace
