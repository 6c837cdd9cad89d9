#include "formats/CSVRenderer.h"
#include "formats/CSVSerializer.h"
#include "formats/TabularSerializer.h"

#include "DelimitedTableSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace delimited;

const auto i = CellData::integer;
const auto t = CellData::text;
const std::optional<std::string> none;

const Table twoByTwo = makeTable({"A", "B"}, {{i(1), i(2)}, {i(3), i(4)}});
const Table twoByTwoWithoutHeadings = makeTable({none, none}, {{i(1), i(2)}, {i(3), i(4)}});

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (&line == &lines.front() ? "" : "\n") + line;
    return text;
}

struct RenderCase {
    const char* description;
    Table table;
    char delimiter;
    std::vector<std::string> lines;
};

const RenderCase renderCases[] = {
    {"headings and integers", twoByTwo, ',', {"A,B", "1,2", "3,4"}},
    {"no headings: a heading line of delimiters", twoByTwoWithoutHeadings, ',', {",", "1,2", "3,4"}},
    {"the semicolon", twoByTwo, ';', {"A;B", "1;2", "3;4"}},
    {"the tab", twoByTwo, '\t', {"A\tB", "1\t2", "3\t4"}},
    {"a cell with the delimiter", makeTable({"A", "B"}, {{t("a,b"), t("c")}}), ',', {"A,B", "\"a,b\",c"}},
    {"a cell with another delimiter", makeTable({"A", "B"}, {{t("a,b"), t("c")}}), ';', {"A;B", "a,b;c"}},
    {"a heading with the delimiter", makeTable({"x;y", "B"}, {}), ';', {"\"x;y\";B"}},
    {"values as their display texts",
     makeTable({"A", "B", "C", "D", "E"}, {{CellData::boolean(true), CellData::real(3), CellData::null(), {}, CellData::boolean(false)}}),
     ',', {"A,B,C,D,E", "\xE2\x98\x91\xEF\xB8\x8F true,3.0,null,,\xE2\xAC\x9C\xEF\xB8\x8F false"}},
    {"a table without rows", makeTable({"A", "B", "C"}, {}), ',', {"A,B,C"}},
    {"a table without rows or headings", makeTable({none, none, none}, {}), ',', {",,"}},
    {"a table without columns", Table(TableSize(0, 0), std::unordered_map<Coordinates, CellData>{}), ',', {""}},
    {"double quotes are doubled inside quotes", makeTable({"A", "B"}, {{t("say \"hi\""), t("x")}}), ',',
     {"A,B", "\"say \"\"hi\"\"\",x"}},
    {"line breaks stay inside quotes", makeTable({"A", "B"}, {{t("a\nb"), t("c\r\nd")}}), ',',
     {"A,B", "\"a\nb\",\"c\r\nd\""}},
    {"leading white space is quoted, trailing is not", makeTable({"A", "B"}, {{t(" a"), t("b ")}}), ',',
     {"A,B", "\" a\",b "}},
    // A blank line would read as a row of its own; the quotes keep an empty single cell apart.
    {"one column with empty cells", makeTable({none}, {{t("a")}, {}}), ',', {"\"\"", "a", "\"\""}},
    {"other delimiters in the heading line", makeTable({"a,b", "c"}, {{t("d,e"), t("f")}}), ';',
     {"\"a,b\";c", "d,e;f"}},
};

TEST(CSVRenderer, WritesAHeadingLineAndOneLinePerRow)
{
    for (const RenderCase& c : renderCases) {
        const CSVRenderer renderer(c.table, c.delimiter);
        EXPECT_EQ(renderer.lines(), c.lines) << c.description;
        EXPECT_EQ(renderer.render(), c.lines) << c.description;
        EXPECT_EQ(renderer.text(), joined(c.lines)) << c.description;
        EXPECT_EQ(CSVSerializer().serialize(&c.table, c.delimiter), c.lines) << c.description;
    }
}

// Long enough to be written in blocks on several threads: the same text as its lines joined,
// kept whole or handed on a block at a time.
TEST(CSVRenderer, WritesALongTableAsItsLinesJoined)
{
    CellRows rows;
    for (int r = 1; r <= 20000; ++r)
        rows.push_back({CellData::integer(r), r % 3 ? t("a,b") : CellData(), t("line\nbreak \"q\"")});
    const CSVRenderer renderer(makeTable({"n", "text", "more"}, rows), ',');
    const std::string expected = joined(renderer.lines());
    EXPECT_EQ(renderer.text(), expected);
    std::string handedOn;
    TextOutput out([&](std::string_view piece) { handedOn += piece; });
    renderer.write(out);
    EXPECT_EQ(handedOn, expected);
}

TEST(CSVRenderer, QuotesCellsThatHoldTheDelimiter)
{
    const CSVRenderer renderer(twoByTwo, ',');
    EXPECT_EQ(renderer.quotedCell("a,b"), "\"a,b\"");
    EXPECT_EQ(renderer.quotedCell("a;b"), "a;b");
    EXPECT_EQ(renderer.quotedCell("a;b", CSVLine::header), "\"a;b\"");
    EXPECT_EQ(renderer.quotedCells({"1", "x,y", ""}), (std::vector<std::string>{"1", "\"x,y\"", ""}));
    EXPECT_EQ(renderer.headerLine(), "A,B");
}

TEST(CSVSerializer, WritesNoLinesForNoTable)
{
    EXPECT_TRUE(CSVSerializer().serialize(nullptr, ',').empty());
}

struct TabularCase {
    const char* description;
    Table table;
    std::string text;
};

const TabularCase tabularCases[] = {
    {"headings and integers", twoByTwo, "A\tB\n1\t2\n3\t4"},
    {"no heading line without headings", twoByTwoWithoutHeadings, "1\t2\n3\t4"},
    {"one heading brings the heading line", makeTable({none, "B"}, {{i(1), i(2)}}), "\tB\n1\t2"},
    {"values as their display texts",
     makeTable({none, none, none, none}, {{CellData::boolean(true), CellData::real(3), CellData::null(), {}}}),
     "\xE2\x98\x91\xEF\xB8\x8F true\t3.0\tnull\t"},
    {"nothing is quoted", makeTable({none, none}, {{t("a\tb"), t("say \"hi\"\nthere")}}), "a\tb\tsay \"hi\"\nthere"},
    {"a table without rows or headings", makeTable({none, none, none}, {}), ""},
    {"a table without rows", makeTable({"A", none, "C"}, {}), "A\t\tC"},
    {"empty rows", makeTable({none, none}, {{}, {{}, t("x")}, {}}), "\t\n\tx\n\t"},
    {"one column", makeTable({"A"}, {{t("x")}, {}, {i(-7)}}), "A\nx\n\n-7"},
    {"UTF-8 texts as they are", makeTable({"\xC3\x84"}, {{t("\xE2\x82\xAC 5")}}), "\xC3\x84\n\xE2\x82\xAC 5"},
};

TEST(TabularSerializer, WritesTabSeparatedRowsAndHeadingsOnlyWhenThereAreAny)
{
    for (const TabularCase& c : tabularCases)
        EXPECT_EQ(TabularSerializer().serialize(&c.table), c.text) << c.description;
    EXPECT_EQ(TabularSerializer().serialize(nullptr), "");
}

// Long enough to be written a block of rows at a time on several threads: every row in its place.
TEST(TabularSerializer, WritesEveryRowOfALongTableInItsPlace)
{
    std::vector<std::vector<CellData>> rows;
    std::string expected = "A\tB\tC";
    for (int row = 1; row <= 9000; ++row) {
        const std::string text = row % 5 ? "r" + std::to_string(row) : "";
        rows.push_back({i(row), t(text), row % 3 ? CellData() : t("line\nbreak")});
        expected += "\n" + std::to_string(row) + "\t" + text + "\t" + (row % 3 ? "" : "line\nbreak");
    }
    const Table table = makeTable({"A", "B", "C"}, rows);
    EXPECT_EQ(TabularSerializer().serialize(&table), expected);
}

} // namespace
