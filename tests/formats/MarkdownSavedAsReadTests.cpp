// A Markdown document saved in its own format without edits keeps its bytes: every table that
// is still as it was read is written as the lines it was read from, whatever the writer would
// make of it (list items that hold a pipe, irregular padding, escapes). Edited tables, exports
// with explicit options and copies are rendered.
#include "formats/MarkdownImporter.h"
#include "formats/NormalizeMarkdownTable.h"
#include "formats/serializers/MarkdownSerializer.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

std::string fixture(const std::string& name)
{
    std::ifstream file(std::string(TEST_DATA_DIR) + "/formats/markdown/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string withLineEnding(std::string_view text, std::string_view ending)
{
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += ending;
        else
            result += c;
    }
    return result;
}

ImportedMarkdown read(std::string_view text)
{
    return MarkdownImporter().importContents(text, TableFactory(), ImportOptions());
}

std::string saved(const ImportedMarkdown& imported, bool skipPadding = false,
                  std::optional<MarkdownSerializer::RenderOptions> renderOptions = std::nullopt)
{
    const Document document = Document::tableSequence(TableSequence(imported.contents));
    std::string text;
    bool first = true;
    MarkdownSerializer(renderOptions).writeDocument(document, skipPadding, [&](std::string_view line) {
        text.append(first ? "" : lineEndingText(imported.lineEnding)).append(line);
        first = false;
    });
    return text;
}

const std::string readme = fixture("program-readme.md");

TEST(MarkdownSavedAsRead, TheFixtureIsThere)
{
    ASSERT_NE(readme.find("trace\\_events"), std::string::npos);
}

// The list items with a pipe, the table of options and the captioned table are tables; the
// fenced pipeline and the fenced table-like lines are text.
TEST(MarkdownSavedAsRead, TheReadmeHoldsThreeTablesAndFencedCodeAsText)
{
    const ImportedMarkdown imported = read(readme);
    ASSERT_EQ(imported.contents.tableCount(), 3u);
    const MarkdownTable& options = *imported.contents.table(1);
    EXPECT_EQ(options.cellData(Index(2), Index(2)), CellData::text("writes `trace\\_events`"));
    EXPECT_EQ(imported.contents.table(2)->caption(), "Limits [soft]");
    const auto isText = [&](const std::string& line) {
        for (const MarkdownPart& part : imported.contents.parts())
            if (!part.isTable() && std::find(part.lines().begin(), part.lines().end(), line) != part.lines().end())
                return true;
        return false;
    };
    EXPECT_TRUE(isText("tabletool convert --from csv --to md data.csv | less"));
    EXPECT_TRUE(isText("cat data.csv | tabletool convert --from csv --to json"));
    EXPECT_TRUE(isText("a | b"));
    EXPECT_TRUE(isText("---|---"));
}

struct FileShape {
    const char* name;
    std::function<std::string(const std::string&)> make;
};

const FileShape fileShapes[] = {
    {"line feeds", [](const std::string& text) { return text; }},
    {"carriage returns and line feeds", [](const std::string& text) { return withLineEnding(text, "\r\n"); }},
    {"carriage returns", [](const std::string& text) { return withLineEnding(text, "\r"); }},
    {"no final line end", [](const std::string& text) { return text.substr(0, text.size() - 1); }},
    {"carriage returns and line feeds, no final line end",
     [](const std::string& text) { return withLineEnding(text.substr(0, text.size() - 1), "\r\n"); }},
};

class MarkdownSavedAsReadShapes : public testing::TestWithParam<FileShape> {};

TEST_P(MarkdownSavedAsReadShapes, SavingWithoutEditsGivesTheSameBytes)
{
    const std::string text = GetParam().make(readme);
    const ImportedMarkdown imported = read(text);
    EXPECT_EQ(saved(imported, false), text);
    EXPECT_EQ(saved(imported, true), text);
}

INSTANTIATE_TEST_SUITE_P(Readme, MarkdownSavedAsReadShapes, testing::ValuesIn(fileShapes),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The lines a table was read from.
std::string sourceLines(const std::string& text, const MarkdownTable& table)
{
    const SourceSpan& span = table.table().rowOrigins().span();
    return text.substr(span.offset, span.length);
}

// The file with the lines of one table replaced.
std::string withTableLines(const std::string& text, const MarkdownTable& before, const std::string& lines)
{
    const std::string was = sourceLines(text, before);
    const std::size_t at = text.find(was);
    EXPECT_NE(at, std::string::npos);
    std::string result = text;
    result.replace(at, was.size(), lines);
    return result;
}

struct TableChange {
    const char* name;
    std::function<void(MarkdownTable&)> apply;
    // The table's lines after the change, from the lines it was read from and the changed table.
    std::function<std::string(const std::string& read, const MarkdownTable& after)> lines;
};

std::string rendered(const std::string&, const MarkdownTable& after) { return NormalizeMarkdownTable(after).text(); }

const TableChange tableChanges[] = {
    // The cell fits the width its column was written to: only its row is written anew.
    {"a cell edit", [](MarkdownTable& t) { t.changeCell({{Index(2), Index(3)}, CellData::text("pipe style | 0 to 3")}); },
     [](const std::string& read, const MarkdownTable&) {
         const std::string was = "| `--variant` | pipe style, 0 to 3      |";
         std::string lines = read;
         return lines.replace(lines.find(was), was.size(), "| `--variant` | pipe style \\| 0 to 3    |");
     }},
    // A wider cell widens its column: the padded table is written anew.
    {"a wider cell", [](MarkdownTable& t) { t.changeCell({{Index(2), Index(3)}, CellData::text("pipe style, from 0 to 3 and more")}); },
     rendered},
    {"a row removed", [](MarkdownTable& t) { t.removeRow(Index(1)); },
     [](const std::string& read, const MarkdownTable&) {
         const std::size_t row = read.find("| `--from`");
         return read.substr(0, row) + read.substr(read.find('\n', row) + 1);
     }},
    {"a mutation that changes nothing", [](MarkdownTable& t) { t.removeRow(Index(99)); },
     [](const std::string& read, const MarkdownTable&) { return read; }},
    {"a caption given", [](MarkdownTable& t) { t.setCaption("Options"); },
     [](const std::string& read, const MarkdownTable&) { return read + "\n[Options]"; }},
    {"another pipe style", [](MarkdownTable& t) { t.setVariant(MarkdownTableVariant::noPipes()); }, rendered},
};

class MarkdownSavedAsReadChanges : public testing::TestWithParam<TableChange> {};

// Only the changed table is written anew, in its own style and keeping the lines the change left;
// the list items read as a table, the fenced code, the other tables and the text keep their bytes.
TEST_P(MarkdownSavedAsReadChanges, ChangingOneTableRewritesOnlyThatTable)
{
    ImportedMarkdown imported = read(readme);
    const MarkdownTable before = *imported.contents.table(1);
    MarkdownTable& table = *imported.contents.table(1);
    GetParam().apply(table);
    EXPECT_EQ(table.unchangedSource(), nullptr);
    EXPECT_EQ(saved(imported), withTableLines(readme, before, GetParam().lines(sourceLines(readme, before), table)));
}

INSTANTIATE_TEST_SUITE_P(Readme, MarkdownSavedAsReadChanges, testing::ValuesIn(tableChanges),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(MarkdownSavedAsRead, SelectingCellsLeavesATableAsRead)
{
    ImportedMarkdown imported = read(readme);
    imported.contents.table(1)->select(CellSelection::first());
    EXPECT_EQ(saved(imported), readme);
}

// A copy shares what was read; a change to one copy leaves the other as read.
TEST(MarkdownSavedAsRead, ACopyOfAnUnchangedTableStaysAsRead)
{
    ImportedMarkdown imported = read(readme);
    MarkdownTable copy = *imported.contents.table(0);
    copy.changeCell({{Index(1), Index(1)}, CellData::text("x")});
    EXPECT_EQ(copy.unchangedSource(), nullptr);
    EXPECT_NE(imported.contents.table(0)->unchangedSource(), nullptr);
    EXPECT_EQ(saved(imported), readme);
}

// Explicit render options are an export: every table is rendered.
TEST(MarkdownSavedAsRead, ExportsWithRenderOptionsRenderEveryTable)
{
    const ImportedMarkdown imported = read("| name  |  b |\n|--|--|\n|1|2|\n");
    EXPECT_EQ(saved(imported, false, MarkdownSerializer::RenderOptions{MarkdownTableVariant::bothPipes(), true, true}),
              "| name | b |\n| ---- | - |\n| 1    | 2 |\n");
    EXPECT_EQ(saved(imported, true, MarkdownSerializer::RenderOptions{MarkdownTableVariant::bothPipes(), true, false}),
              "| name | b |\n| ---- | - |\n| 1 | 2 |\n");
}

TEST(MarkdownSavedAsRead, CopiesOfATableAreRendered)
{
    const ImportedMarkdown imported = read("| a  |  b |\n|--|--|\n|1|2|");
    const EditableTable table(*imported.contents.table(0));
    EXPECT_EQ(MarkdownSerializer().serializeTable(table, std::nullopt, false, true),
              (std::vector<std::string>{"| a | b |", "| - | - |", "| 1 | 2 |"}));
}

} // namespace
