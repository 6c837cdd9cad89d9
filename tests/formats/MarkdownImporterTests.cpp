#include "formats/MarkdownImporter.h"

#include "DelimitedTableSupport.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

// A part as one text: "text: line / line" or "table v3 [caption] | heading <-- | ... || cell | cell || ...".
std::string describe(const MarkdownPart& part)
{
    if (!part.isTable()) {
        std::string text = "text:";
        for (std::size_t i = 0; i < part.lines().size(); ++i)
            text += (i == 0 ? " " : " / ") + part.lines()[i];
        return text;
    }
    const MarkdownTable& table = part.table();
    std::string text = "table v" + std::to_string(table.variant().rawValue);
    if (table.caption())
        text += " [" + *table.caption() + "]";
    const TableSize size = table.tableSize();
    for (std::uint64_t c = 1; c <= size.columns.value; ++c) {
        const ColumnHeading heading = table.heading(Index(c));
        text += " | " + (heading.isText() ? heading.string() : "(none)") + " " + std::string(alignmentSymbol(table.alignment(Index(c))));
    }
    for (std::uint64_t r = 1; r <= size.rows.value; ++r) {
        text += " ||";
        for (std::uint64_t c = 1; c <= size.columns.value; ++c)
            text += " " + table.cellData(Index(c), Index(r)).displayText() + (c < size.columns.value ? " |" : "");
    }
    return text;
}

std::vector<std::string> describe(const MarkdownContents& contents)
{
    std::vector<std::string> parts;
    for (const MarkdownPart& part : contents.parts())
        parts.push_back(describe(part));
    return parts;
}

struct ImportCase {
    const char* name;
    std::string text;
    std::vector<std::string> parts;
    LineEnding lineEnding = LineEnding::lf;
};

const ImportCase importCases[] = {
    {"empty text", "", {"text: "}},
    {"text only, byte for byte", "# Title \t\n\n  indented\xC2\xA0text  \n\t\n", {"text: # Title \t /  /   indented\xC2\xA0text   / \t / "}},
    {"text, table with caption, text",
     "Intro\n\n| a | b |\n|:--|--:|\n| 1 | 2 |\n[Sales \\[Q1\\] \\x]\n\nEnd\n",
     {"text: Intro / ", "table v3 [Sales [Q1] \\x] | a <-- | b --> || 1 | 2", "text:  / End / "}},
    {"CR LF line ends", "Intro\r\n| a | b |\r\n|---|---|\r\n| 1 | 2 |\r\n\r\nEnd",
     {"text: Intro", "table v3 | a <?> | b <?> || 1 | 2", "text:  / End"}, LineEnding::crlf},
    {"lone CR line ends", "| a |\r|---|\r| 1 |\r", {"table v3 | a <?> || 1", "text: "}, LineEnding::cr},
    {"every pipe variant", "| a | b |\n|---|---|\n\n| a | b\n|---|---\n\na | b |\n---|---|\n\na | b\n---|---\n",
     {"table v3 | a <?> | b <?>", "text: ", "table v1 | a <?> | b <?>", "text: ", "table v2 | a <?> | b <?>", "text: ",
      "table v0 | a <?> | b <?>", "text: "}},
    {"tables separated by a caption line", "| a |\n[First]\n| b |\n", {"table v3 [First] | (none) <?> || a", "table v3 | (none) <?> || b", "text: "}},
    {"line breaks written as markup stay markup", "| a |\n|---|\n| x<br>y |\n| z |", {"table v3 | a <?> || x<br>y || z"}},
    {"escaped pipes", "| a \\| b |\n|---|\n| \\|x\\| |", {"table v3 | a | b <?> || |x|"}},
    {"separator-like rows after the separator", "| a |\n|---|\n| - |\n| :-: |", {"table v3 | a <?> || - || :-:"}},
    {"link reference after a table", "| a |\n[1]: https://example.org", {"table v3 | (none) <?> || a", "text: [1]: https://example.org"}},
};

class MarkdownImporterTest : public delimited::ImportTest, public testing::WithParamInterface<ImportCase> {};

TEST_P(MarkdownImporterTest, ReadsTheDocument)
{
    const ImportCase& c = GetParam();
    const ImportedMarkdown imported = MarkdownImporter().importContents(c.text, TableFactory(), ImportOptions());
    EXPECT_EQ(describe(imported.contents), c.parts);
    EXPECT_EQ(imported.lineEnding, c.lineEnding);
}

INSTANTIATE_TEST_SUITE_P(Documents, MarkdownImporterTest, testing::ValuesIn(importCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

class MarkdownImporterTables : public delimited::ImportTest {};

TEST_F(MarkdownImporterTables, TablesStartAtRevisionZeroWithTheirFirstCellSelected)
{
    ImportOptions options;
    options.autoselectFirstCell = true;
    const ImportedMarkdown imported = MarkdownImporter().importContents("| a |\n|---|\n| 1 |\n[c]", TableFactory(), options);
    const MarkdownTable* table = imported.contents.table(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->tableVersion().revision(), 0);
    EXPECT_EQ(table->selectedCells(), TableSelections::firstCell());
    EXPECT_EQ(imported.contents.selectedTableIndex(), 0);
}

TEST_F(MarkdownImporterTables, EachTableHasAVersionOfItsOwn)
{
    const ImportedMarkdown imported = MarkdownImporter().importContents("| a |\n\n| b |", TableFactory(), ImportOptions());
    ASSERT_EQ(imported.contents.tableCount(), 2u);
    EXPECT_NE(imported.contents.table(0)->tableVersion().identifier(), imported.contents.table(1)->tableVersion().identifier());
}

} // namespace

namespace {

TEST(MarkdownImporterLargeTables, EveryRowOfALongTableKeepsItsCells)
{
    std::string text = "| n | half |\n|---|---|\n";
    const int rows = 10000;
    for (int r = 1; r <= rows; ++r)
        text += "| " + std::to_string(r) + " | " + (r % 2 == 0 ? std::to_string(r / 2) : "") + " |\n";
    const ImportedMarkdown imported = MarkdownImporter().importContents(text, TableFactory(), ImportOptions());
    const MarkdownTable* table = imported.contents.table(0);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->tableSize(), TableSize(2, rows));
    for (int r = 1; r <= rows; ++r) {
        ASSERT_EQ(table->cellData(Index(1), Index(r)), CellData::text(std::to_string(r)));
        ASSERT_EQ(table->cellData(Index(2), Index(r)), r % 2 == 0 ? CellData::text(std::to_string(r / 2)) : CellData::empty());
    }
    EXPECT_EQ(table->columnData(Index(2))->storedCount(), std::size_t(rows / 2));
}

} // namespace
