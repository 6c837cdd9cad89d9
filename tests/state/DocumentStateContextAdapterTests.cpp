#include "StateTestSupport.h"
#include "state/DocumentStateContextAdapter.h"

#include <gtest/gtest.h>

using namespace statetest;

namespace {

DocumentStateContextAdapter contextOf(const Document& document, std::optional<Locator> target = std::nullopt)
{
    return DocumentStateContextAdapter::make(DocumentState(document), target).value();
}

TEST(DocumentStateContextAdapterTest, SingleTableHasNoLocator)
{
    const auto context = contextOf(singleTableDocument(tableOf({{"a", "b"}})), Locator{4});
    EXPECT_EQ(context.tableSize(), TableSize(2, 1));
    EXPECT_FALSE(context.tableLocator());
    EXPECT_EQ(context.document().kind(), Document::Case::singleTable);
}

TEST(DocumentStateContextAdapterTest, SequenceSpeaksOfTheSelectedTableWithoutATarget)
{
    const auto context = contextOf(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}}), tableOf({{"c"}})}, 2));
    EXPECT_EQ(cellText(context.table().table(), 1, 1), "c");
    EXPECT_EQ(context.tableLocator(), Locator{2});
}

TEST(DocumentStateContextAdapterTest, SequenceSpeaksOfTheTargetedTable)
{
    const auto context = contextOf(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}}), tableOf({{"c"}})}, 0), Locator{1});
    EXPECT_EQ(cellText(context.table().table(), 1, 1), "b");
    EXPECT_EQ(context.tableLocator(), Locator{1});
}

TEST(DocumentStateContextAdapterTest, NoContextWithoutTheTable)
{
    EXPECT_FALSE(DocumentStateContextAdapter::make(DocumentState(noTableDocument())));
    const DocumentState sequence(markdownDocument({tableOf({{"a"}})}));
    EXPECT_FALSE(DocumentStateContextAdapter::make(sequence, Locator{1}));
    EXPECT_FALSE(DocumentStateContextAdapter::make(sequence, Locator{-1}));
    EXPECT_FALSE(DocumentStateContextAdapter::make(DocumentState(Document::tableSequence(TableSequence()))))
        << "a sequence without tables names no selected table";
}

TEST(DocumentStateContextAdapterTest, SelectionIsTheFirstSelectedCell)
{
    Table table = tableOf({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
    EXPECT_FALSE(contextOf(singleTableDocument(table)).selection());
    for (auto cell : {CellSelection(Index(2), Index(2)), CellSelection(Index(3), Index(2)),
                      CellSelection(Index(2), Index(3)), CellSelection(Index(3), Index(3))})
        table.select(cell);
    EXPECT_EQ(contextOf(singleTableDocument(table)).selection(), CellSelection(Index(2), Index(2)));
    table.deselectAll();
    table.select(CellSelection(Index(2), Index(1)));
    table.select(CellSelection(Index(2), RowSelection::heading()));
    EXPECT_EQ(contextOf(singleTableDocument(table)).selection(), CellSelection(Index(2), RowSelection::heading()));
}

TEST(DocumentStateContextAdapterTest, CellsHeadingsAndAlignmentsReadAsDefaultsWhereNothingIsStored)
{
    const auto context = contextOf(singleTableDocument(tableOf({{"a"}})));
    EXPECT_EQ(context.cellData({Index(9), Index(9)}), CellData::empty());
    EXPECT_EQ(context.columnHeading(Index(1)), ColumnHeading::none());
    EXPECT_EQ(context.alignment(Index(1)), Alignment::unspecified);
}

TEST(DocumentStateContextAdapterTest, ColumnAndRowAreAlwaysFilled)
{
    Table table = tableOf({{"a", ""}, {"b", ""}});
    table.setColumnMetadata(Index(1), ColumnHeading::text("Name"), Alignment::right);
    const auto context = contextOf(singleTableDocument(table));
    const ColumnContents column = context.column(Index(1));
    ASSERT_TRUE(column.isFilled());
    EXPECT_EQ(column.column()->heading(), ColumnHeading::text("Name"));
    EXPECT_EQ(column.column()->alignment(), Alignment::right);
    EXPECT_EQ(column.column()->columnData().storedCount(), 2u);
    EXPECT_TRUE(column.column()->columnData().sharesStorageWith(*table.columnData(Index(1))))
        << "the column shares the table's cells";
    EXPECT_TRUE(context.column(Index(2)).isFilled());
    const RowContents row = context.row(Index(2));
    ASSERT_TRUE(row.isFilled());
    EXPECT_EQ(row.cellData(Index(1)), CellData::text("b"));
}

TEST(DocumentStateContextAdapterTest, CaptionOfTheTableAtTheLocator)
{
    const auto sequence = contextOf(markdownDocument({captioned(tableOf({{"a"}}), "First"), tableOf({{"b"}})}));
    EXPECT_EQ(sequence.tableCaption(Locator{0}), "First");
    EXPECT_EQ(sequence.tableCaption(Locator{1}), std::nullopt);
    EXPECT_EQ(sequence.tableCaption(Locator{5}), std::nullopt);
    // A caption change of a single-table document goes to the single table, whatever the
    // locator, so its caption is the one to restore.
    const auto single = contextOf(singleTableDocument(captioned(tableOf({{"a"}}), "Only")));
    EXPECT_EQ(single.tableCaption(Locator{3}), "Only");
}

} // namespace
