#include "StateTestSupport.h"
#include "formats/FragmentedMarkdownRowStream.h"

#include <gtest/gtest.h>

using namespace statetest;

namespace {

TEST(DocumentTest, TextFormsNameTheCaseOnly)
{
    EXPECT_EQ(singleTableDocument(tableOf({{"a"}})).text(), "SingleTable");
    EXPECT_EQ(markdownDocument({tableOf({{"a"}})}).text(), "TableSequence");
    EXPECT_EQ(noTableDocument().text(), "NoTable");
}

TEST(DocumentTest, DocumentWithoutTablesHasNoSelectedTableAndIgnoresUpdates)
{
    const DocumentState state(noTableDocument());
    EXPECT_FALSE(state.selectedTable());
    EXPECT_FALSE(state.selectedTableVersion());
    EXPECT_FALSE(state.selectedTableIndex());
    bool called = false;
    const DocumentState updated = state.updatingTable(0, [&](EditableTable t) { called = true; return t; });
    EXPECT_FALSE(called);
    EXPECT_EQ(updated.document.kind(), Document::Case::noTable);
    EXPECT_EQ(updated.document.existingContent()->contents().parts().size(), 1u);
}

TEST(DocumentTest, SingleTableIsTheTargetWhateverThePosition)
{
    const DocumentState state(singleTableDocument(tableOf({{"only"}})));
    EXPECT_EQ(cellText(state.selectedTable()->table(), 1, 1), "only");
    EXPECT_EQ(cellText(tableAt(state, 7), 1, 1), "only");
    const DocumentState updated = state.updatingTable(5, [](EditableTable t) {
        t.changeCell({{Index(1), Index(1)}, CellData::text("changed")});
        return t;
    });
    EXPECT_EQ(cellText(updated.selectedTable()->table(), 1, 1), "changed");
    EXPECT_EQ(cellText(state.selectedTable()->table(), 1, 1), "only") << "the earlier state is a value";
}

TEST(DocumentTest, SelectingOutsideTheTablesKeepsTheSelection)
{
    const DocumentState state(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}})}, 1));
    for (std::int64_t position : {-1, 2, 99})
        EXPECT_EQ(state.withSelectedTable(position).selectedTableIndex(), 1) << position;
    EXPECT_EQ(state.withSelectedTable(0).selectedTableIndex(), 0);
    EXPECT_EQ(cellText(state.withSelectedTable(0).selectedTable()->table(), 1, 1), "a");
}

TEST(DocumentTest, SelectingOnSingleAndNoTableDocumentsChangesNothing)
{
    DocumentState single(singleTableDocument(tableOf({{"a"}})));
    single.selectTable(3);
    EXPECT_EQ(single.document.kind(), Document::Case::singleTable);
    DocumentState none(noTableDocument());
    none.selectTable(0);
    EXPECT_EQ(none.document.kind(), Document::Case::noTable);
}

TEST(TableSequenceTest, ReplacingOutsideTheTablesNeverAppends)
{
    TableSequence tables = *markdownDocument({tableOf({{"a"}}), tableOf({{"b"}})}).tableSequence();
    for (std::int64_t position : {-1, 2}) {
        TableSequence copy = tables;
        copy.replaceTable(position, EditableTable(tableOf({{"x"}})));
        EXPECT_EQ(copy.tableCount(), 2u);
        EXPECT_EQ(cellText(copy.table(0)->table(), 1, 1), "a");
        EXPECT_EQ(cellText(copy.table(1)->table(), 1, 1), "b");
    }
}

TEST(TableSequenceTest, ReplacementKeepsAMarkdownTablesVariantAndGivesOthersTheUnspecifiedOne)
{
    TableSequence tables = *markdownDocument({tableOf({{"a"}}), tableOf({{"b"}})}).tableSequence();
    tables.replaceTable(0, EditableTable(tableOf({{"plain"}})));
    tables.replaceTable(1, EditableTable(markdownTable(tableOf({{"md"}}), MarkdownTableVariant::leadingPipe())));
    EXPECT_EQ(tables.table(0)->markdownVariant(), MarkdownTableVariant::unspecified());
    EXPECT_EQ(tables.table(1)->markdownVariant(), MarkdownTableVariant::leadingPipe());
    EXPECT_EQ(cellText(tables.table(0)->table(), 1, 1), "plain");
}

TEST(TableSequenceTest, UpdatingKeepsTheVariantOfAnEditedTable)
{
    TableSequence tables(MarkdownContents({MarkdownPart(markdownTable(tableOf({{"a"}}), MarkdownTableVariant::noPipes()))}));
    TableSequence updated = tables.updatingTable(0, [](EditableTable t) {
        t.appendRow(RowContents::empty());
        return t;
    });
    EXPECT_EQ(updated.table(0)->markdownVariant(), MarkdownTableVariant::noPipes());
    EXPECT_EQ(updated.table(0)->tableVersion().revision(), 1);
    EXPECT_EQ(tables.table(0)->tableSize(), TableSize(1, 1));
}

TEST(TableSequenceTest, MappingVisitsEveryTableInOrder)
{
    TableSequence tables = *markdownDocument({tableOf({{"a"}}), tableOf({{"b"}}), tableOf({{"c"}})}).tableSequence();
    std::vector<std::int64_t> visited;
    TableSequence mapped = tables.mappingTables([&](std::int64_t position, EditableTable t) {
        visited.push_back(position);
        t.setCaption("T" + std::to_string(position));
        return t;
    });
    EXPECT_EQ(visited, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(mapped.table(2)->caption(), "T2");
    EXPECT_EQ(mapped.contents().parts().size(), 6u) << "the text parts stay";
}

TEST(TableSequenceTest, MarkdownRowsWriteTextAndTablesInOrder)
{
    TableSequence tables = *markdownDocument({tableOf({{"a", "bb"}}, {"H", "I"})}).tableSequence();
    const std::vector<std::string> lines = markdownRows(tables, true).lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Text 0");
    EXPECT_EQ(lines[1], "| H | I |");
    EXPECT_EQ(lines[3], "| a | bb |");
}

TEST(DocumentStateTest, InitialStateHoldsOneEmptyTableAtRevisionZero)
{
    const DocumentState first = DocumentState::initial();
    ASSERT_EQ(first.document.kind(), Document::Case::tableSequence);
    EXPECT_EQ(first.selectedTableIndex(), 0);
    const EditableTableRef table = first.selectedTable().value();
    EXPECT_EQ(table.tableSize(), TableSize(1, 1));
    EXPECT_EQ(table.tableData().columnCount(), 0u);
    EXPECT_EQ(table.tableVersion().revision(), 0);
    EXPECT_EQ(table.markdownVariant(), MarkdownTableVariant::defaultVariant());
    EXPECT_FALSE(table.caption());
    EXPECT_NE(DocumentState::initial().selectedTableVersion()->identifier(), first.selectedTableVersion()->identifier());
}

} // namespace
