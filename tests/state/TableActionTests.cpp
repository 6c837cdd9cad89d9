#include "StateTestSupport.h"
#include "state/DocumentStateContextAdapter.h"
#include "state/TableTargetingAction.h"
#include "state/TableActionInversionError.h"

#include <gtest/gtest.h>

using namespace statetest;

namespace {

// 3 x 3; headings H1, H2 and none; column 2 right-aligned; (2, 2) selected.
Table baseTable()
{
    Table table = tableOf({{"a1", "b1", "c1"}, {"a2", "b2", "c2"}, {"a3", "b3", "c3"}}, {"H1", "H2", std::nullopt});
    table.alignColumn(Index(2), Alignment::right);
    table.select(CellSelection(Index(2), Index(2)));
    return table;
}

Column columnOf(const Table& table, std::uint64_t index)
{
    return Column(*table.columnData(Index(index)), table.heading(Index(index)), table.alignment(Index(index)));
}

Table oneCell() { return tableOf({{"x"}}, {"Only"}); }

struct InverseCase {
    std::string name;
    Table before;
    TableAction action;
    TableAction inverse;
    std::string title;
};

void PrintTo(const InverseCase& c, std::ostream* os) { *os << c.name; }

std::vector<InverseCase> inverseCases()
{
    const Table base = baseTable();
    const Coordinates c12{Index(1), Index(2)};
    return {
        {"AlignColumn", base, AlignColumn{Index(2), Alignment::center}, AlignColumn{Index(2), Alignment::right},
         "Align Column #2"},
        {"AlignColumnBeyondTheTable", base, AlignColumn{Index(6), Alignment::center}, ReplaceTable{EditableTable(base)},
         "Align Column #6"},
        {"ChangeCell", base, ChangeCell{c12, CellData::integer(4)}, ChangeCell{c12, CellData::text("a2")}, "Change Cell"},
        {"ChangeCellBeyondTheTable", base, ChangeCell{{Index(5), Index(7)}, CellData::text("far")},
         ReplaceTable{EditableTable(base)}, "Change Cell"},
        {"RenameColumn", base, RenameColumn{Index(1), ColumnHeading::text("New")},
         RenameColumn{Index(1), ColumnHeading::text("H1")}, "Rename Column #1"},
        {"RenameColumnWithoutHeading", base, RenameColumn{Index(3), ColumnHeading::text("New")},
         RenameColumn{Index(3), ColumnHeading::none()}, "Rename Column #3"},
        {"RenameColumnBeyondTheTable", base, RenameColumn{Index(9), ColumnHeading::text("New")},
         ReplaceTable{EditableTable(base)}, "Rename Column #9"},
        {"InsertColumnBefore", base, InsertColumn{InsertionPosition::before(Index(1)), ColumnContents::empty()},
         RemoveColumn{Index(1)}, "Insert Column Before #1"},
        {"InsertColumnAtEnd", base, InsertColumn{InsertionPosition::end(), ColumnContents::filled(columnOf(base, 1))},
         RemoveColumn{Index(4)}, "Insert Column At End"},
        {"InsertRowAfter", base, InsertRow{InsertionPosition::after(Index(3)), RowContents::empty()}, RemoveRow{Index(4)},
         "Insert Row After #3"},
        {"InsertRowAtEnd", base, InsertRow{InsertionPosition::end(), RowContents::filled(base.row(Index(1)))},
         RemoveRow{Index(4)}, "Insert Row At End"},
        {"InsertRowFarBeyondTheTable", base, InsertRow{InsertionPosition::before(Index(9)), RowContents::empty()},
         ReplaceTable{EditableTable(base)}, "Insert Row Before #9"},
        {"RemoveColumn", base, RemoveColumn{Index(2)},
         InsertColumn{InsertionPosition::before(Index(2)), ColumnContents::filled(columnOf(base, 2))},
         "Remove Column #2"},
        {"RemoveOnlyColumn", oneCell(), RemoveColumn{Index(1)},
         InsertColumn{InsertionPosition::end(), ColumnContents::filled(columnOf(oneCell(), 1))}, "Remove Column #1"},
        {"RemoveRow", base, RemoveRow{Index(2)},
         InsertRow{InsertionPosition::before(Index(2)), RowContents::filled(base.row(Index(2)))}, "Remove Row #2"},
        {"RemoveOnlyRow", oneCell(), RemoveRow{Index(1)},
         InsertRow{InsertionPosition::end(), RowContents::filled(oneCell().row(Index(1)))}, "Remove Row #1"},
        {"ChangeColumn", base, ChangeColumn{Index(2), ColumnContents::empty()},
         ChangeColumn{Index(2), ColumnContents::filled(columnOf(base, 2))}, "Replace Column #2"},
        {"ChangeRow", base, ChangeRow{Index(2), RowContents::empty()},
         ChangeRow{Index(2), RowContents::filled(base.row(Index(2)))}, "Replace Row #2"},
        {"CutoutTableArea", base, CutoutTableArea{{{Index(2), Index(2)}, {Index(3), Index(3)}}},
         ReplaceTable{EditableTable(base)}, "Cutout Table Area"},
        {"CutoutBeyondTheTable", base, CutoutTableArea{{{Index(2), Index(2)}, {Index(5), Index(5)}}},
         ReplaceTable{EditableTable(base)}, "Cutout Table Area"},
        {"InsertTableContents", base,
         InsertTableContents{tableOf({{"p", "q"}, {"r", "s"}}), {Index(3), Index(4)}, std::nullopt},
         ReplaceTable{EditableTable(base)}, "Insert Table Contents"},
        {"PadTableContents", base, PadTableContents{Padding{1, 0, 2, 0}}, ReplaceTable{EditableTable(base)},
         "Pad Table Contents"},
        {"ReplaceTable", base, ReplaceTable{EditableTable(oneCell())}, ReplaceTable{EditableTable(base)},
         "Replace Table"},
        {"ResizeTable", base, ResizeTable{TableSize(2, 6)}, ReplaceTable{EditableTable(base)}, "Resize Table"},
    };
}

class TableActionInverseTest : public ::testing::TestWithParam<InverseCase> {};

TEST_P(TableActionInverseTest, InverseTitleAndRoundTrip)
{
    const InverseCase& c = GetParam();
    const DocumentState state(singleTableDocument(c.before));
    const auto context = DocumentStateContextAdapter::make(state).value();

    const TableAction inverse = c.action.inverse(context);
    EXPECT_EQ(inverse, c.inverse) << inverse.text();
    EXPECT_TRUE(c.action.isUndoable());

    EXPECT_EQ(c.action.undoTitle(), c.title);

    // Applying the action and then its inverse gives back what a file would show.
    EditableTable table(*state.selectedTable());
    c.action.apply(table);
    inverse.apply(table);
    EXPECT_EQ(contentsText(table.table()), contentsText(c.before));
}

INSTANTIATE_TEST_SUITE_P(Actions, TableActionInverseTest, ::testing::ValuesIn(inverseCases()),
                         [](const auto& info) { return info.param.name; });

TEST(TableActionTest, GrowingActionsAreUndoneToTheSizeBefore)
{
    const Table before = tableOf({{"a", "b", "c"}, {"d", "e", "f"}});
    for (const TableAction& action : {TableAction(AlignColumn{Index(6), Alignment::center}),
                                      TableAction(ChangeCell{{Index(5), Index(7)}, CellData::text("x")}),
                                      TableAction(RenameColumn{Index(4), ColumnHeading::text("H")})}) {
        const DocumentState state(singleTableDocument(before));
        EditableTable table(*state.selectedTable());
        const TableAction inverse = action.inverse(DocumentStateContextAdapter::make(state).value());
        action.apply(table);
        EXPECT_NE(table.tableSize(), before.tableSize()) << action.text();
        inverse.apply(table);
        EXPECT_EQ(table.tableSize(), TableSize(3, 2)) << action.text();
        EXPECT_EQ(table.tableVersion(), state.selectedTable()->tableVersion()) << "the earlier version is back";
    }
}

TEST(TableActionTest, RemovingOutsideTheTableCannotBeInverted)
{
    const DocumentState state(singleTableDocument(tableOf({{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}, {"i", "j"}})));
    const auto context = DocumentStateContextAdapter::make(state).value();
    const std::pair<TableAction, std::string> cases[] = {
        {RemoveRow{Index(7)}, ".removeRow(7) inversion index out of bounds (5)"},
        {RemoveColumn{Index(3)}, ".removeColumn(3) inversion index out of bounds (2)"},
    };
    for (const auto& [action, message] : cases) {
        try {
            (void)action.inverse(context);
            ADD_FAILURE() << "no error for " << action.text();
        } catch (const TableActionInversionError& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

TEST(TableActionTest, SelectionActionsReplaceTheSelectionWithoutARevision)
{
    Table table = baseTable();
    table.select(CellSelection(Index(1), Index(1)));
    EditableTable editable(table);
    SelectionAction::selectCell(CellSelection(Index(2), Index(3))).apply(editable);
    EXPECT_EQ(editable.selectedCells(), TableSelections(CellSelection(Index(2), Index(3))));
    SelectionAction::selectCell(CellSelection(Index(3), RowSelection::heading())).apply(editable);
    EXPECT_EQ(editable.selectedCells(), TableSelections(CellSelection(Index(3), RowSelection::heading())));
    SelectionAction::deselectCells().apply(editable);
    EXPECT_TRUE(editable.selectedCells().isEmpty());
    EXPECT_EQ(editable.tableVersion().revision(), 0);
}

TEST(TableActionTest, SelectionActionsAreNotUndoableAndInvertToTheFirstSelectedCell)
{
    const auto selectCell = SelectionAction::selectCell(CellSelection(Index(1), Index(1)));
    const auto deselect = SelectionAction::deselectCells();
    EXPECT_FALSE(TableAction(selectCell).isUndoable());
    EXPECT_FALSE(TableAction(deselect).isUndoable());
    EXPECT_EQ(selectCell.undoTitle(), "Selection Change");
    EXPECT_EQ(deselect.undoTitle(), "Deselecting");

    Table table = baseTable();
    table.select(CellSelection(Index(3), Index(3)));
    const DocumentState selected(singleTableDocument(table));
    EXPECT_EQ(TableAction(deselect).inverse(DocumentStateContextAdapter::make(selected).value()),
              TableAction(SelectionAction::selectCell(CellSelection(Index(2), Index(2)))));
    table.deselectAll();
    const DocumentState none(singleTableDocument(table));
    EXPECT_EQ(TableAction(selectCell).inverse(DocumentStateContextAdapter::make(none).value()), TableAction(deselect));
}

TEST(TableActionTest, UndoingRemoveColumnRestoresItInPlace)
{
    const DocumentState state(singleTableDocument(baseTable()));
    EditableTable table(*state.selectedTable());
    const TableAction remove = RemoveColumn{Index(2)};
    const TableAction inverse = remove.inverse(DocumentStateContextAdapter::make(state).value());
    remove.apply(table);
    EXPECT_EQ(table.heading(Index(2)), ColumnHeading::none());
    inverse.apply(table);
    EXPECT_EQ(table.heading(Index(2)), ColumnHeading::text("H2"));
    EXPECT_EQ(table.alignment(Index(2)), Alignment::right);
    EXPECT_EQ(cellText(table.table(), 2, 3), "b3");
}

TEST(TableActionTest, AlignmentUndoTitles)
{
    EXPECT_EQ(alignmentUndoTitle(Alignment::unspecified), "Remove Alignment");
    EXPECT_EQ(alignmentUndoTitle(Alignment::left), "Align Left");
    EXPECT_EQ(alignmentUndoTitle(Alignment::right), "Align Right");
    EXPECT_EQ(alignmentUndoTitle(Alignment::center), "Center");
}

TEST(TableActionTest, Equality)
{
    const Coordinates c{Index(1), Index(1)};
    EXPECT_NE(TableAction(ChangeCell{c, CellData::text("42")}), TableAction(ChangeCell{c, CellData::integer(42)}));
    EXPECT_NE(TableAction(RemoveRow{Index(1)}), TableAction(RemoveColumn{Index(1)}));
    Table pasted = tableOf({{"p"}});
    Table decorated = captioned(pasted, "Caption");
    decorated.select(CellSelection::first());
    EXPECT_EQ(TableAction(InsertTableContents{pasted, c, std::nullopt}),
              TableAction(InsertTableContents{decorated, c, std::nullopt}));
    EXPECT_NE(TableAction(InsertTableContents{pasted, c, std::nullopt}),
              TableAction(InsertTableContents{pasted, c, Row({{Index(1), CellData::text("H")}})}));
    EXPECT_EQ(TableAction(ReplaceTable{EditableTable(pasted)}), TableAction(ReplaceTable{EditableTable(decorated)}));
}

TEST(InsertionPositionTest, EqualityAndText)
{
    EXPECT_NE(InsertionPosition::before(Index(2)), InsertionPosition::after(Index(2)));
    EXPECT_NE(InsertionPosition::before(Index(2)), InsertionPosition::before(Index(3)));
    EXPECT_EQ(InsertionPosition::end(), InsertionPosition::end());
    EXPECT_EQ(InsertionPosition::before(Index(3)).text(), "Before #3");
    EXPECT_EQ(InsertionPosition::after(Index(3)).text(), "After #3");
    EXPECT_EQ(InsertionPosition::end().text(), "At End");
}

TEST(TableActionTest, TextForms)
{
    const std::pair<TableAction, std::string> cases[] = {
        {ChangeCell{{Index(2), Index(5)}, CellData::text("abc")}, "ChangeCell(coordinates: (#2, #5), newValue: 'abc')"},
        {ChangeCell{{Index(1), Index(1)}, CellData::integer(42)}, "ChangeCell(coordinates: (#1, #1), newValue: 42i)"},
        {AlignColumn{Index(3), Alignment::left}, "AlignColumn(index: #3, alignment: Alignment.left)"},
        {RenameColumn{Index(1), ColumnHeading::text("Name")}, "RenameColumn(index: #1, columnHeading: ColumnHeading(Name))"},
        {InsertRow{InsertionPosition::after(Index(2)), RowContents::filled(Row())},
         "InsertRow(position: After #2, contents: (<No Cells>))"},
        {InsertColumn{InsertionPosition::end(), ColumnContents::empty()}, "InsertColumn(position: At End, contents: (empty))"},
        {RemoveRow{Index(7)}, "RemoveRow(index: #7)"},
        {ChangeColumn{Index(1), ColumnContents::filled(columnOf(baseTable(), 2))},
         "ChangeColumn(index: #1, newValue: filled(ColumnHeading(H2), -->, 3 cells))"},
        {ResizeTable{TableSize(3, 4)}, "ResizeTable(tableSize: 3x4)"},
        {ReplaceTable{EditableTable(baseTable())}, "ReplaceTable(table: 3x3 table)"},
        {CutoutTableArea{{{Index(1), Index(2)}, {Index(3), Index(4)}}},
         "CutoutTableArea(area: Area(origin: (#1, #2), end: (#3, #4)))"},
        {SelectionAction::selectCell(CellSelection(Index(2), Index(5))), "selectCell(Selection(2, 5))"},
        {SelectionAction::deselectCells(), "deselectCells"},
    };
    for (const auto& [action, text] : cases)
        EXPECT_EQ(action.text(), text);
}

TEST(TableTargetingActionTest, InverseTargetsTheSameTable)
{
    const DocumentState state(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}}), tableOf({{"c"}})}));
    const auto context = DocumentStateContextAdapter::make(state, Locator{2}).value();
    const TableTargetingAction withLocator{InsertRow{InsertionPosition::end(), RowContents::empty()}, Locator{2}};
    EXPECT_EQ(withLocator.inverse(context).locator, Locator{2});
    EXPECT_EQ(withLocator.inverse(context).action, TableAction(RemoveRow{Index(2)}));
    const TableTargetingAction withoutLocator{withLocator.action, std::nullopt};
    EXPECT_FALSE(withoutLocator.inverse(context).locator);
    EXPECT_EQ(withoutLocator.text(), "InsertRow(position: At End, contents: (empty)) @ N/A");
}

TEST(TableTargetingActionTest, ReportsTheWrappedActionsUndoAndPassesItsErrorOn)
{
    const TableTargetingAction select{SelectionAction::deselectCells(), Locator{0}};
    EXPECT_FALSE(select.isUndoable());
    EXPECT_EQ(select.undoTitle(), "Deselecting");
    const TableTargetingAction remove{RemoveRow{Index(7)}, Locator{0}};
    EXPECT_TRUE(remove.isUndoable());
    EXPECT_EQ(remove.undoTitle(), "Remove Row #7");
    const DocumentState state(markdownDocument({tableOf({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}})}));
    try {
        (void)remove.inverse(DocumentStateContextAdapter::make(state, Locator{0}).value());
        ADD_FAILURE() << "no error";
    } catch (const TableActionInversionError& error) {
        EXPECT_EQ(error.message(), ".removeRow(7) inversion index out of bounds (5)");
    }
}

} // namespace
