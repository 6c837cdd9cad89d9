#include "formats/TabularImporter.h"

#include "DelimitedTableSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace delimited;

struct PasteCase {
    const char* description;
    std::string text;
    // The rows as texts; the headings are all none.
    TextRows rows;
    std::size_t storedCells;
};

const PasteCase pasteCases[] = {
    {"a short line leaves its row empty", "a\tb\nc", {{"a", "b"}, {"c", ""}}, 3},
    {"a final line feed ends the last row", "a\tb\n1\t2\n", {{"a", "b"}, {"1", "2"}}, 4},
    {"a final CR LF ends the last row", "a\tb\r\n1\t2\r\n", {{"a", "b"}, {"1", "2"}}, 4},
    {"a final line separator ends the last row", "a\xE2\x80\xA8", {{"a"}}, 1},
    {"an empty line before the final line feed is an empty row", "a\tb\n\n", {{"a", "b"}, {"", ""}}, 2},
    {"a line feed alone is one empty row", "\n", {{""}}, 0},
    {"a final tab ends a field, not the row", "a\t", {{"a", ""}}, 1},
    {"CR LF ends a line once", "a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}, 4},
    {"a lone CR ends a line", "a\tb\rc\td", {{"a", "b"}, {"c", "d"}}, 4},
    {"every line break character ends a line", "a\vb\fc\xC2\x85" "d\xE2\x80\xA8" "e\xE2\x80\xA9" "f",
     {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}}, 6},
    {"the empty text is one empty cell", "", {{""}}, 0},
    {"tabs only", "\t\t", {{"", "", ""}}, 0},
    {"the longest line sets the width", "a\nb\tc\td\n\te", {{"a", "", ""}, {"b", "c", "d"}, {"", "e", ""}}, 5},
    {"nothing is unquoted or trimmed", "\"a\tb\" \t c ", {{"\"a", "b\" ", " c "}}, 3},
    {"non-ASCII text", "\xC3\xA9t\xC3\xA9\t\xE2\x82\xAC" "1", {{"\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC" "1"}}, 2},
};

TEST_F(ImportTest, PastedTextIsReadAsRowsOfTabSeparatedCellsWithoutHeadings)
{
    for (const PasteCase& c : pasteCases) {
        const Table table = TabularImporter().importTable(c.text, TableFactory(), options_);
        TextRows expected = c.rows;
        expected.insert(expected.begin(), std::vector<std::string>(c.rows.front().size()));
        EXPECT_EQ(tableTexts(table), expected) << c.description;
        EXPECT_FALSE(table.hasHeadings()) << c.description;
        EXPECT_EQ(storedCellsAndColumns(table).first, c.storedCells) << c.description;
        EXPECT_EQ(table.selectedCells(), TableSelections::firstCell()) << c.description;
    }
}

TEST_F(ImportTest, PastedCellsAreText)
{
    const Table table = TabularImporter().importTable("1\ttrue", TableFactory(), options_);
    EXPECT_EQ(table.cellData(Index(1), Index(1)), CellData::text("1"));
    EXPECT_EQ(table.cellData(Index(2), Index(1)), CellData::text("true"));
    EXPECT_TRUE(table.heading(Index(1)).isNone());
}

} // namespace
