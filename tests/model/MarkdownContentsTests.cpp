#include "ModelTestSupport.h"

#include "model/MarkdownContents.h"

#include <gtest/gtest.h>

namespace {

MarkdownTable tableWith(std::string text, MarkdownTableVariant variant = MarkdownTableVariant::bothPipes())
{
    Table table;
    table.changeCell(NewCell{Coordinates::first(), CellData::text(std::move(text))});
    return MarkdownTable(variant, VersionableTable(table));
}

std::string firstCell(const MarkdownTable* table) { return table ? table->cellData(Index(1), Index(1)).textValue() : "(none)"; }

// Text, table "one", text, table "two".
MarkdownContents twoTables()
{
    return MarkdownContents({MarkdownPart(MarkdownPart::Lines{"intro"}), MarkdownPart(tableWith("one")),
                             MarkdownPart(MarkdownPart::Lines{"middle", ""}), MarkdownPart(tableWith("two"))});
}

TEST(MarkdownContents, NumbersTablesAmongTheParts)
{
    MarkdownContents contents = twoTables();
    EXPECT_EQ(contents.tables().size(), 2u);
    EXPECT_EQ(contents.tableCount(), 2u);
    EXPECT_EQ(firstCell(contents.table(0)), "one");
    EXPECT_EQ(firstCell(contents.table(1)), "two");
    EXPECT_EQ(contents.table(1), &contents.parts()[3].table());
    EXPECT_EQ(firstCell(contents.table(Locator{1})), "two");
    EXPECT_EQ(contents.selectedTableIndex(), 0);
}

TEST(MarkdownContents, ANumberThatNamesNoTableGivesNothing)
{
    MarkdownContents contents = twoTables();
    const MarkdownContents& readOnly = contents;
    for (std::int64_t number : {-1, 2, 5, -99}) {
        EXPECT_EQ(contents.table(number), nullptr) << number;
        EXPECT_EQ(readOnly.table(number), nullptr) << number;
        EXPECT_EQ(contents.table(Locator{number}), nullptr) << number;
    }
    MarkdownContents textOnly({MarkdownPart(MarkdownPart::Lines{"just text"})});
    EXPECT_EQ(textOnly.table(0), nullptr);
    EXPECT_EQ(MarkdownContents().table(0), nullptr);
    // Looking never changes the document.
    EXPECT_EQ(contents.parts().size(), 4u);
    EXPECT_EQ(firstCell(contents.table(1)), "two");
}

TEST(MarkdownContents, SelectingIgnoresNumbersOutsideTheTables)
{
    MarkdownContents contents = twoTables();
    const std::pair<std::int64_t, std::int64_t> cases[] = {{-1, 0}, {2, 0}, {1, 1}, {5, 1}, {0, 0}};
    for (const auto& [select, selected] : cases) {
        contents.selectTable(select);
        EXPECT_EQ(contents.selectedTableIndex(), selected) << "after selecting " << select;
    }
    MarkdownContents noTables({MarkdownPart(MarkdownPart::Lines{"text"})});
    noTables.selectTable(0);
    EXPECT_EQ(noTables.selectedTableIndex(), 0);
}

TEST(MarkdownContents, ReplacingATableChangesOnlyThatPart)
{
    MarkdownContents contents = twoTables();
    contents.selectTable(1);
    contents.replaceTable(5, tableWith("never"));
    contents.replaceTable(-1, tableWith("never"));
    EXPECT_EQ(firstCell(contents.table(0)), "one");
    EXPECT_EQ(firstCell(contents.table(1)), "two");

    contents.replaceTable(0, tableWith("new", MarkdownTableVariant::noPipes()));
    ASSERT_EQ(contents.parts().size(), 4u);
    EXPECT_EQ(contents.parts()[0].lines(), MarkdownPart::Lines{"intro"});
    EXPECT_EQ(contents.parts()[2].lines(), (MarkdownPart::Lines{"middle", ""}));
    EXPECT_EQ(firstCell(contents.table(0)), "new");
    EXPECT_EQ(contents.table(0)->variant(), MarkdownTableVariant::noPipes());
    EXPECT_EQ(contents.table(1)->variant(), MarkdownTableVariant::bothPipes());
    EXPECT_EQ(contents.selectedTableIndex(), 1);
}

TEST(MarkdownContents, ChangingATableInPlaceCountsARevision)
{
    MarkdownContents contents = twoTables();
    MarkdownTable* table = contents.table(Locator{1});
    ASSERT_NE(table, nullptr);
    table->changeCell(NewCell{{Index(2), Index(1)}, CellData::integer(3)});
    EXPECT_EQ(contents.table(1)->implementation().cellData(Index(2), Index(1)), CellData::integer(3));
    EXPECT_EQ(contents.table(1)->implementation().tableVersion().revision(), 1);
}

// Copies share their tables until one of them changes a table: the change is its own, and the
// copy it was made from, as any other copy, keeps the table it had.
TEST(MarkdownContents, ACopyChangesItsOwnTableAlone)
{
    const MarkdownContents original = twoTables();
    MarkdownContents copy = original;
    const MarkdownContents sibling = copy;
    EXPECT_TRUE(copy.parts()[1].sharesTableWith(original.parts()[1]));
    EXPECT_TRUE(copy.parts()[3].sharesTableWith(original.parts()[3]));

    copy.table(1)->changeCell(NewCell{Coordinates::first(), CellData::text("changed")});
    EXPECT_EQ(firstCell(copy.table(1)), "changed");
    EXPECT_EQ(firstCell(original.table(1)), "two");
    EXPECT_EQ(firstCell(sibling.table(1)), "two");
    EXPECT_FALSE(copy.parts()[3].sharesTableWith(original.parts()[3]));
    EXPECT_TRUE(copy.parts()[1].sharesTableWith(original.parts()[1])) << "the other table is still shared";

    // A table already its own is changed in place.
    const MarkdownTable* own = copy.table(1);
    copy.table(1)->changeCell(NewCell{Coordinates::first(), CellData::text("again")});
    EXPECT_EQ(copy.table(1), own);

    copy.replaceTable(0, tableWith("replaced"));
    EXPECT_EQ(firstCell(original.table(0)), "one");
    EXPECT_EQ(firstCell(copy.table(0)), "replaced");
}

TEST(MarkdownTableVariant, WrapsRowsInItsPipes)
{
    const std::pair<MarkdownTableVariant, std::string> cases[] = {
        {MarkdownTableVariant::bothPipes(), "| a | b |"},
        {MarkdownTableVariant::unspecified(), "| a | b |"},
        {MarkdownTableVariant::leadingPipe(), "| a | b"},
        {MarkdownTableVariant::trailingPipe(), "a | b |"},
        {MarkdownTableVariant::noPipes(), "a | b"},
    };
    for (const auto& [variant, wrapped] : cases)
        EXPECT_EQ(variant.wrapRow("a | b"), wrapped) << variant.rawValue;
}

TEST(MarkdownTableVariant, PipeCountsAndSetOperations)
{
    for (std::int64_t raw = 0; raw <= 3; ++raw)
        EXPECT_EQ(MarkdownTableVariant{raw}.pipeCount(), int((raw & 1) + (raw >> 1))) << raw;
    const auto leading = MarkdownTableVariant::leadingPipe(), trailing = MarkdownTableVariant::trailingPipe();
    EXPECT_EQ(leading.unionWith(trailing), MarkdownTableVariant::bothPipes());
    EXPECT_EQ(MarkdownTableVariant::bothPipes().subtracting(leading), trailing);
    EXPECT_EQ(MarkdownTableVariant::bothPipes().intersection(leading), leading);
    EXPECT_EQ(leading.symmetricDifference(MarkdownTableVariant::bothPipes()), trailing);
    EXPECT_TRUE(MarkdownTableVariant::noPipes().isEmpty());
    EXPECT_TRUE(leading.isSubset(MarkdownTableVariant::bothPipes()));
    EXPECT_TRUE(MarkdownTableVariant::bothPipes().isSuperset(trailing));
    EXPECT_FALSE(leading.contains(trailing));
    EXPECT_EQ(MarkdownTableVariant::defaultVariant(), MarkdownTableVariant::bothPipes());
    EXPECT_EQ(MarkdownTableVariant::unspecified().rawValue, -99);
    MarkdownTableVariant variant = MarkdownTableVariant::noPipes();
    variant.insert(trailing);
    EXPECT_EQ(variant, trailing);
    variant.remove(trailing);
    EXPECT_TRUE(variant.isEmpty());
}

TEST(MarkdownTableVariant, APlainTableReportsTheUnspecifiedVariant)
{
    EXPECT_EQ(Table().markdownVariant().rawValue, -99);
    EXPECT_EQ(VersionableTable(Table()).markdownVariant().rawValue, -99);
    EXPECT_EQ(MarkdownTable().markdownVariant(), MarkdownTableVariant::defaultVariant());
}

} // namespace
