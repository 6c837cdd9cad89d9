#include "formats/MarkdownTableContentsFactory.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

// One column as "heading alignment cell,cell,...": "(none)" for no heading, an empty text
// for an empty cell.
std::string describe(const BuiltColumn& column)
{
    std::string text = column.heading.isText() ? column.heading.string() : "(none)";
    text += " " + std::string(alignmentSymbol(column.alignment)) + " ";
    for (std::uint64_t row = 1; row <= column.rowCount; ++row) {
        if (row > 1)
            text += ",";
        const CellData cell = column.data.cellData(Index(row));
        EXPECT_TRUE(cell.kind() == CellData::Kind::text || cell.kind() == CellData::Kind::empty);
        text += cell.displayText();
    }
    return text;
}

struct ContentsCase {
    const char* name;
    std::vector<std::string> lines;
    std::optional<std::string> separator;
    std::int64_t variant;
    std::vector<std::string> columns;
};

const ContentsCase contentsCases[] = {
    {"no lines", {}, std::nullopt, -99, {}},
    {"headings and alignments", {"| Name | Qty |", "| Apple | 3 |"}, "|:---|---:|", 3,
     {"Name <-- Apple", "Qty --> 3"}},
    {"no outer pipes", {"Name | Qty"}, "---|---", 0, {"Name <?> ", "Qty <?> "}},
    {"trailing pipe alone", {"Name | Qty |"}, "---|---|", 2, {"Name <?> ", "Qty <?> "}},
    {"leading pipe alone", {"| Name | Qty"}, "|---|---", 1, {"Name <?> ", "Qty <?> "}},
    {"header of a single pipe", {"|"}, "|-", 1, {"(none) <?> "}},
    {"header line is trimmed", {" \t| a | b |  "}, "|---|---|", 3, {"a <?> ", "b <?> "}},
    {"centred column", {"| a |"}, "|:-:|", 3, {"a <-> "}},
    {"short data row gets empty cells, long one loses its extra cells", {"| a | b |", "| 1 |", "| 1 | 2 | 3 |"},
     "|---|---|", 3, {"a <?> 1,1", "b <?> ,2"}},
    {"without separator every line is a data row", {"| a | b |", "| 1 | 2 |"}, std::nullopt, 3,
     {"(none) <?> a,1", "(none) <?> b,2"}},
    {"escaped pipe in a heading", {"| a \\| b | c |"}, "|---|---|", 3, {"a | b <?> ", "c <?> "}},
    {"empty header cell is no heading", {"| | b |"}, "|---|---|", 3, {"(none) <?> ", "b <?> "}},
    {"separator with fewer cells", {"| a | b | c |"}, "|:--|", 3, {"a <-- ", "b <?> ", "c <?> "}},
    {"separator with more cells", {"| a |"}, "|--:|:--|", 3, {"a --> "}},
    {"space after the closing pipe of a data row", {"| a | b |", "| 1 | 2 | "}, "|---|---|", 3,
     {"a <?> 1", "b <?> 2"}},
    {"data row indented by four spaces keeps its columns", {"| a | b |", "    | 1 | 2 |"}, "|---|---|", 3,
     {"a <?> 1", "b <?> 2"}},
    {"opening pipe in a table with the trailing pipe alone shifts", {"a | b |", "| 1 | 2 |"}, "--|--|", 2,
     {"a <?> ", "b <?> 1"}},
    {"cells stay text", {"| a | b | c |", "| 42 | true | 3.5 |"}, "|-|-|-|", 3,
     {"a <?> 42", "b <?> true", "c <?> 3.5"}},
    {"escaped pipes and backslashes in cells", {"| a |", "| x \\| y |", "| x \\\\ y |", "| x \\y |"}, "|-|", 3,
     {"a <?> x | y,x \\ y,x \\y"}},
    // An empty heading at an end of the header row: the separator row's pipes settle the style.
    {"no pipes, first heading none", {"  | b", "1 | 2"}, "- | -", 0, {"(none) <?> 1", "b <?> 2"}},
    {"no pipes, last heading none", {"a |  ", "1 | "}, "- | -", 0, {"a <?> 1", "(none) <?> "}},
    {"leading pipe alone, last heading none", {"| a |  ", "| 1 | 2"}, "| - | -", 1, {"a <?> 1", "(none) <?> 2"}},
    {"trailing pipe alone, first heading none", {"  | b |", "  | 2 |"}, "- | - |", 2, {"(none) <?> ", "b <?> 2"}},
    {"trailing pipe alone, one column without heading", {"  |", "1 |"}, "- |", 2, {"(none) <?> 1"}},
    {"header pipes stay when the separator's do not fit", {"| a | b |"}, "--- | --- |", 3, {"a <?> ", "b <?> "}},
    {"one column without pipes", {"| Name |", "Fig |", "  |", "| x |"}, "---- |", 0, {"Name <?> Fig,,x"}},
    {"separator pipes that fit the header row win", {"a | b |", "| 1 | 2 |"}, "| --- | --- |", 3,
     {"a <?> 1", "b <?> 2"}},
};

class MarkdownTableContentsTest : public testing::TestWithParam<ContentsCase> {};

TEST_P(MarkdownTableContentsTest, ReadsVariantAndColumns)
{
    const ContentsCase& c = GetParam();
    const std::vector<std::string_view> lines(c.lines.begin(), c.lines.end());
    const MarkdownTableContents contents = MarkdownTableContentsFactory().makeContents(lines, c.separator);
    EXPECT_EQ(contents.variant.rawValue, c.variant);
    std::vector<std::string> columns;
    for (const BuiltColumn& column : contents.columns)
        columns.push_back(describe(column));
    EXPECT_EQ(columns, c.columns);
}

INSTANTIATE_TEST_SUITE_P(Tables, MarkdownTableContentsTest, testing::ValuesIn(contentsCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(MarkdownTableContents, EmptyCellsAreNotStored)
{
    const std::vector<std::string_view> lines = {"| a | b |", "| 1 |  |", "|  | 2 |"};
    const MarkdownTableContents contents = MarkdownTableContentsFactory().makeContents(lines, "|-|-|");
    ASSERT_EQ(contents.columns.size(), 2u);
    EXPECT_EQ(contents.columns[0].data.storedCount(), 1u);
    EXPECT_EQ(contents.columns[1].data.storedCount(), 1u);
    EXPECT_EQ(contents.columns[0].rowCount, 2u);
}

// Long enough to be read in parts on several threads: rows with missing, empty, escaped and
// extra cells keep their places.
TEST(MarkdownTableContents, ReadsEveryRowOfALongTableInItsPlace)
{
    std::vector<std::string> texts = {"| n | text |"};
    for (int row = 1; row <= 70000; ++row) {
        switch (row % 4) {
        case 0: texts.push_back("| " + std::to_string(row) + " | t" + std::to_string(row) + " |"); break;
        case 1: texts.push_back("| " + std::to_string(row) + " |"); break;
        case 2: texts.push_back("|  | a \\| b | extra |"); break;
        default: texts.push_back("| " + std::to_string(row) + " |  |"); break;
        }
    }
    const std::vector<std::string_view> lines(texts.begin(), texts.end());
    const MarkdownTableContents contents = MarkdownTableContentsFactory().makeContents(lines, "|-|-|");
    ASSERT_EQ(contents.columns.size(), 2u);
    EXPECT_EQ(contents.columns[0].rowCount, 70000u);
    EXPECT_EQ(contents.columns[0].data.storedCount(), 70000u * 3 / 4);
    EXPECT_EQ(contents.columns[1].data.storedCount(), 70000u / 2);
    for (std::uint64_t row = 1; row <= 70000; ++row) {
        const CellData n = contents.columns[0].data.cellData(Index(row));
        const CellData text = contents.columns[1].data.cellData(Index(row));
        ASSERT_EQ(n, row % 4 == 2 ? CellData() : CellData::text(std::to_string(row))) << row;
        const CellData expected = row % 4 == 0 ? CellData::text("t" + std::to_string(row))
                                 : row % 4 == 2 ? CellData::text("a | b") : CellData();
        ASSERT_EQ(text, expected) << row;
    }
}

} // namespace
