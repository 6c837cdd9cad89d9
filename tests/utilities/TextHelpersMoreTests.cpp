#include "model/MarkdownTable.h"
#include "utilities/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(TextHelpers, replacingSplitsAtEveryOccurrenceAndJoinsWithTheReplacement)
{
    EXPECT_EQ(text::replacing("a--b--c", "--", "+"), "a+b+c");
    EXPECT_EQ(text::replacing("--", "--", ""), "");
    EXPECT_EQ(text::replacing("abc", "", "x"), "abc");
}

TEST(TextHelpers, componentsSplitAtEveryMatchAndAnInvalidPatternGivesNothing)
{
    EXPECT_EQ(text::componentsSeparatedByPattern("a1b22c", "[0-9]+"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(text::componentsSeparatedByPattern("abc", "x"), (std::vector<std::string>{"abc"}));
    EXPECT_TRUE(text::componentsSeparatedByPattern("abc", "(").empty());
}

TEST(TableDescription, namesEveryFieldInOrder)
{
    Table table(TableSize(1, 1), {{{Index(1), Index(1)}, CellData::integer(5)}});
    table.setCaption("Cap");
    EXPECT_EQ(table.description(),
              "Table(tableData=Col[#1](#1:5i), tableSize=1x1, columnInformation=(empty), selectedCells=(empty), caption=Cap, metadata=nil)");
    MarkdownTable markdown(MarkdownTableVariant::noPipes(), VersionableTable(table));
    EXPECT_EQ(markdown.description().rfind("MarkdownTable(variant=0, implementation=VersionableTable(implementation=Table(", 0), 0u);
}

} // namespace
