// A first cell that would open a block at the start of its row line (a heading, a code fence, a
// block quote, a list item, an HTML block) stays in its table: written with a backslash before
// the block's marker, read back here and by GitHub-flavoured readers as the same rows.
#include "formats/MarkdownBlockStart.h"

#include "CmarkGfm.h"
#include "TableBuilders.h"
#include "TestCaseNames.h"
#include "formats/MarkdownEscaping.h"
#include "formats/MarkdownImporter.h"
#include "formats/MarkdownRowComponents.h"
#include "formats/NormalizeMarkdownTable.h"
#include "formats/serializers/MarkdownSerializer.h"

#include <gtest/gtest.h>

namespace {

struct MarkerCase {
    const char* name;
    std::string text;
    std::optional<std::size_t> marker;
};

const MarkerCase markerCases[] = {
    {"fence of backticks", "```", 0},
    {"fence with an info string", "```js", 0},
    {"info string with a backtick is inline code", "```a`", std::nullopt},
    {"two backticks", "``", std::nullopt},
    {"fence of tildes with a backtick after", "~~~ `x`", 0},
    {"heading", "# h", 0},
    {"heading marker alone", "#", 0},
    {"heading with a tab", "##\th", 0},
    {"six hashes", "###### h", 0},
    {"seven hashes", "####### h", std::nullopt},
    {"hash tag", "#x", std::nullopt},
    {"block quote", ">q", 0},
    {"list item", "- x", 0},
    {"list marker alone", "-", 0},
    {"plus item", "+ x", 0},
    {"star item", "* x", 0},
    {"negative number", "-5", std::nullopt},
    {"hyphens", "---", std::nullopt},
    {"emphasis", "*x*", std::nullopt},
    {"ordered item", "1. x", 1},
    {"ordered item with a parenthesis", "12) x", 2},
    {"ordered marker alone", "1.", 1},
    {"nine digits", "123456789. x", 9},
    {"ten digits", "1234567890. x", std::nullopt},
    {"decimal number", "1.5", std::nullopt},
    {"date", "2024-01-01", std::nullopt},
    {"block tag", "<div>", 0},
    {"block tag in capitals with attributes", "<DIV class=\"a\">", 0},
    {"block tag unclosed", "<div", 0},
    {"closing block tag", "</table>", 0},
    {"self-closing block tag", "<hr/>", 0},
    {"tag that only starts a block as a start tag", "</pre>", std::nullopt},
    {"preformatted", "<pre>", 0},
    {"comment", "<!--", 0},
    {"processing instruction", "<?php", 0},
    {"declaration", "<!DOCTYPE html>", 0},
    {"character data", "<![CDATA[x]]>", 0},
    {"inline tag", "<span>", std::nullopt},
    {"line break markup", "<br>x", std::nullopt},
    {"block tag name as a prefix", "<divx>", std::nullopt},
    {"spaces in front", "  # h", 2},
    {"equals signs", "= x", std::nullopt},
    {"link reference", "[a]: /u", std::nullopt},
    {"empty", "", std::nullopt},
    {"blank", "   ", std::nullopt},
};

class MarkdownBlockStartMarker : public testing::TestWithParam<MarkerCase> {};

TEST_P(MarkdownBlockStartMarker, FindsTheMarkerOfTheBlockTheTextOpens)
{
    const MarkerCase& c = GetParam();
    EXPECT_EQ(markdownBlockStart::markerAt(c.text), c.marker);
    // Escaped, the text opens no block, and reading takes the backslash off again.
    std::string escaped = c.text;
    markdownBlockStart::escapeMarker(escaped);
    EXPECT_EQ(markdownBlockStart::markerAt(escaped), std::nullopt) << escaped;
    EXPECT_EQ(escaped, c.marker ? std::string(c.text).insert(*c.marker, 1, '\\') : c.text);
    std::string scratch;
    EXPECT_EQ(markdownBlockStart::withoutEscapingBackslash(escaped, scratch), c.text) << escaped;
}

INSTANTIATE_TEST_SUITE_P(Texts, MarkdownBlockStartMarker, testing::ValuesIn(markerCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A backslash of the (escaped) text itself where the writer's would stand gets a second one, so
// that reading does not take it off.
struct BackslashCase {
    const char* name;
    std::string text;
    std::string escaped;
};

const BackslashCase backslashCases[] = {
    {"before a heading marker", "\\# h", "\\\\# h"},
    {"before the dot of an ordered item", "1\\. x", "1\\\\. x"},
    {"before a fence", "\\```", "\\\\```"},
    {"before what opens nothing", "\\#x", "\\#x"},
    {"after spaces", "  \\> q", "  \\\\> q"},
};

class MarkdownBlockStartBackslash : public testing::TestWithParam<BackslashCase> {};

TEST_P(MarkdownBlockStartBackslash, IsKeptThroughWritingAndReading)
{
    const BackslashCase& c = GetParam();
    std::string escaped = c.text;
    markdownBlockStart::escapeMarker(escaped);
    EXPECT_EQ(escaped, c.escaped);
    std::string scratch;
    EXPECT_EQ(MarkdownEscaping().unescape(markdownBlockStart::withoutEscapingBackslash(escaped, scratch), EscapingPart::cell), c.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, MarkdownBlockStartBackslash, testing::ValuesIn(backslashCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Rows read from lines written by hand: the backslash is taken off the first cell of a row
// without an opening pipe where it keeps that cell from opening a block, and nowhere else.
struct ReadCase {
    const char* name;
    std::string table;
    std::string firstCell;
};

const ReadCase readCases[] = {
    {"escaped heading marker", "a | b\n--- | ---\n\\# x | y", "# x"},
    {"escaped fence", "a | b |\n--- | --- |\n\\```js | y |", "```js"},
    {"escaped ordered item", "a | b\n--- | ---\n1\\. x | y", "1. x"},
    {"escaped block tag", "a | b\n--- | ---\n\\<div> | y", "<div>"},
    {"escaped backslash before a marker", "a | b\n--- | ---\n\\\\# x | y", "\\# x"},
    {"backslash before what opens nothing", "a | b\n--- | ---\n\\#x | y", "\\#x"},
    {"backslash in a decimal number", "a | b\n--- | ---\n1\\.5 | y", "1\\.5"},
    {"row with an opening pipe", "| a | b |\n| --- | --- |\n| \\# x | y |", "\\# x"},
    {"second cell", "a | b\n--- | ---\nx | \\# y", "x"},
};

class MarkdownBlockStartReading : public testing::TestWithParam<ReadCase> {};

TEST_P(MarkdownBlockStartReading, TakesOffTheBackslashBeforeAMarker)
{
    const ImportedMarkdown imported = MarkdownImporter().importContents(GetParam().table, TableFactory(), ImportOptions());
    const MarkdownTable* table = imported.contents.table(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellData(Index(1), Index(1)), CellData::text(GetParam().firstCell));
}

INSTANTIATE_TEST_SUITE_P(Rows, MarkdownBlockStartReading, testing::ValuesIn(readCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(MarkdownBlockStart, AnEscapedHeadingReadsBackInItsPipeStyle)
{
    const ImportedMarkdown imported = MarkdownImporter().importContents("\\# a | b\n--- | ---\nx | y", TableFactory(), ImportOptions());
    const MarkdownTable* table = imported.contents.table(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->heading(Index(1)), ColumnHeading::text("# a"));
    EXPECT_EQ(table->variant(), MarkdownTableVariant::noPipes());
}

// The texts that open a block at the start of a line, and some beside them that open none.
const std::vector<std::string> blockStartTexts = {
    "```", "```js", "~~~", "~~~~ x", "#", "# h", "###### h", ">", "> q", "-", "- x", "+ x", "* x", "1.",
    "1. x", "2) x", "123456789. x", "<div>", "<DIV class=\"a\">", "</div>", "<!--", "<!-- c -->", "<?php",
    "<!DOCTYPE", "<![CDATA[", "<pre", "<script>", "#x", "####### h", "-5", "*x", "1.5", "1234567890. x",
    "<span>", "<br>x", "```a`", "= x", "[a]: /u",
};
// Texts with a backslash before a marker: read back here as written. GitHub-flavoured readers
// show such a backslash only in the first cell of a row without an opening pipe, where the
// writer doubles it.
const std::vector<std::string> backslashTexts = {"\\# h", "\\```", "1\\. x", "\\\\# h", "\\<div>"};

// Where the text stands in the table written: as the first heading, in the first cell of the
// last-but-one row, or in a table of one column.
enum class Place { heading, row, oneColumn };

struct WrittenCase {
    std::string name;
    cmarkgfm::Cells rows; // the heading row first
    std::string markdown;
    bool comparedByCmark;
};

cmarkgfm::Cells expectedRows(const std::string& text, Place place)
{
    switch (place) {
    case Place::heading:
        return {{text, "b"}, {"x", "y"}, {"z", "w"}};
    case Place::row:
        return {{"a", "b"}, {text, "y"}, {"z", "w"}};
    case Place::oneColumn:
        break;
    }
    return {{"a"}, {text}, {"z"}};
}

std::vector<WrittenCase> writtenCases()
{
    std::vector<WrittenCase> cases;
    const auto add = [&](const std::string& text, bool comparedByCmark) {
        for (const Place place : {Place::heading, Place::row, Place::oneColumn}) {
            const cmarkgfm::Cells rows = expectedRows(text, place);
            const Table table = tableOf(TextRows(rows.begin() + 1, rows.end()), Headings(rows.front().begin(), rows.front().end()));
            for (const std::int64_t variant : {0, 1, 2, 3}) {
                for (const bool skipPadding : {false, true}) {
                    const char* placeName = place == Place::heading ? "heading" : place == Place::row ? "row" : "one column";
                    cases.push_back({"\"" + text + "\" as " + placeName + ", variant " + std::to_string(variant)
                                         + (skipPadding ? ", unpadded" : ", padded"),
                                     rows,
                                     NormalizeMarkdownTable(table, MarkdownTableVariant{variant}, std::nullopt, false, skipPadding).text(),
                                     comparedByCmark});
                }
            }
        }
    };
    for (const std::string& text : blockStartTexts)
        add(text, true);
    for (const std::string& text : backslashTexts)
        add(text, false);
    return cases;
}

cmarkgfm::Cells rowsReadHere(const std::string& markdown, std::string& problem)
{
    const ImportedMarkdown imported = MarkdownImporter().importContents(markdown, TableFactory(), ImportOptions());
    if (imported.contents.parts().size() != 1 || imported.contents.tableCount() != 1) {
        problem = std::to_string(imported.contents.parts().size()) + " parts";
        return {};
    }
    const MarkdownTable& table = *imported.contents.table(0);
    cmarkgfm::Cells rows(table.tableSize().rows.value + 1);
    for (std::uint64_t c = 1; c <= table.tableSize().columns.value; ++c) {
        rows[0].push_back(table.heading(Index(c)).string());
        for (std::uint64_t r = 1; r <= table.tableSize().rows.value; ++r)
            rows[r].push_back(table.cellData(Index(c), Index(r)).displayText());
    }
    return rows;
}

TEST(MarkdownBlockStart, EveryTableWrittenReadsBackAsTheSameRowsHere)
{
    for (const WrittenCase& c : writtenCases()) {
        std::string problem;
        EXPECT_EQ(rowsReadHere(c.markdown, problem), c.rows) << c.name << " " << problem << "\n" << c.markdown;
    }
}

TEST(MarkdownBlockStart, EveryTableWrittenReadsBackAsTheSameRowsToGitHubFlavouredReaders)
{
    if (!cmarkgfm::installed())
        GTEST_SKIP() << "cmark-gfm is not installed";
    std::vector<WrittenCase> cases = writtenCases();
    std::erase_if(cases, [](const WrittenCase& c) { return !c.comparedByCmark; });
    std::string markdown;
    for (std::size_t i = 0; i < cases.size(); ++i)
        markdown += cmarkgfm::caseHeading(i + 1) + cases[i].markdown + "\n\n";
    const std::string html = cmarkgfm::renderedHTML(markdown);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string part = cmarkgfm::casePart(html, i + 1);
        const std::vector<cmarkgfm::Cells> tables = cmarkgfm::tablesIn(part);
        ASSERT_EQ(tables.size(), 1u) << cases[i].name << "\n" << cases[i].markdown << "\n" << part;
        cmarkgfm::Cells rows = tables.front();
        for (auto& row : rows)
            for (std::string& cell : row)
                cell = cmarkgfm::cellText(cell);
        EXPECT_EQ(rows, cases[i].rows) << cases[i].name << "\n" << cases[i].markdown << "\n" << part;
    }
}

// Four spaces or a tab in front of a row line make it indented code to GitHub-flavoured readers:
// a first cell is never padded in front by more than three spaces, and loses blanks of its own
// there (which readers trim anyway).
struct IndentCase {
    const char* name;
    Alignment alignment;
    std::string firstCell;
};

const IndentCase indentCases[] = {
    {"right-aligned first column", Alignment::right, "x"},
    {"centred first column", Alignment::center, "x"},
    {"spaces of its own", Alignment::unspecified, "     x"},
    {"a tab of its own", Alignment::left, "\tx"},
    {"spaces of its own before a marker", Alignment::right, "  # h"},
};

TEST(MarkdownBlockStart, NoFirstCellIsIndentedAsCode)
{
    std::vector<WrittenCase> cases;
    for (const IndentCase& c : indentCases) {
        const Table table = tableOf({{c.firstCell, "y"}, {"z", "w"}}, {"A wide heading", "b"}, {c.alignment});
        for (const std::int64_t variant : {0, 2}) {
            for (const bool skipPadding : {false, true}) {
                const std::string name = std::string(c.name) + ", variant " + std::to_string(variant) + (skipPadding ? ", unpadded" : ", padded");
                const std::string firstCell(trimmedHorizontalSpace(c.firstCell));
                cases.push_back({name, {{"A wide heading", "b"}, {firstCell, "y"}, {"z", "w"}},
                                 NormalizeMarkdownTable(table, MarkdownTableVariant{variant}, std::nullopt, false, skipPadding).text(),
                                 true});
            }
        }
    }
    std::string markdown;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string problem;
        EXPECT_EQ(rowsReadHere(cases[i].markdown, problem), cases[i].rows) << cases[i].name << " " << problem << "\n" << cases[i].markdown;
        markdown += cmarkgfm::caseHeading(i + 1) + cases[i].markdown + "\n\n";
    }
    if (!cmarkgfm::installed())
        GTEST_SKIP() << "cmark-gfm is not installed";
    const std::string html = cmarkgfm::renderedHTML(markdown);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::vector<cmarkgfm::Cells> tables = cmarkgfm::tablesIn(cmarkgfm::casePart(html, i + 1));
        ASSERT_EQ(tables.size(), 1u) << cases[i].name << "\n" << cases[i].markdown;
        EXPECT_EQ(tables.front(), cases[i].rows) << cases[i].name << "\n" << cases[i].markdown;
    }
}

// The last-but-one row of a table as read gets a fence in its first cell: saving rewrites that
// line alone, and the table reads back whole here and to GitHub-flavoured readers.
struct EditCase {
    const char* name;
    std::string document;
    std::string editedLine;
};

const EditCase editCases[] = {
    {"spaced", "a | b\n--- | ---\nx | y\nz | w", "\\``` | y"},
    {"tight", "a|b\n---|---\nx|y\nz|w", "\\```|y"},
    {"trailing pipe", "a | b |\n--- | --- |\nx | y |\nz | w |", "\\``` | y |"},
    {"padded", "aaaa | b\n---- | ---\nx    | y\nz    | w", "\\``` | y"},
};

class MarkdownBlockStartEdit : public testing::TestWithParam<EditCase> {};

TEST_P(MarkdownBlockStartEdit, SavingRewritesTheEditedRowAlone)
{
    const EditCase& c = GetParam();
    ImportedMarkdown imported = MarkdownImporter().importContents(c.document, TableFactory(), ImportOptions());
    imported.contents.table(0)->changeCell({{Index(1), Index(1)}, CellData::text("```")});
    std::string saved;
    bool first = true;
    MarkdownSerializer().writeDocument(Document::tableSequence(TableSequence(imported.contents)), false,
                                       [&](std::string_view line) {
                                           saved.append(first ? "" : "\n").append(line);
                                           first = false;
                                       });

    std::string expected = c.document;
    const std::size_t row = expected.find('\n', expected.find('\n') + 1) + 1;
    expected.replace(row, expected.find('\n', row) - row, c.editedLine);
    EXPECT_EQ(saved, expected);

    std::string problem;
    const cmarkgfm::Cells rows = rowsReadHere(saved, problem);
    ASSERT_EQ(rows.size(), 3u) << problem << "\n" << saved;
    EXPECT_EQ(rows[1][0], "```") << saved;
    if (cmarkgfm::installed()) {
        const std::vector<cmarkgfm::Cells> tables = cmarkgfm::tablesIn(cmarkgfm::renderedHTML(saved));
        ASSERT_EQ(tables.size(), 1u) << saved;
        EXPECT_EQ(tables.front(), rows) << saved;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, MarkdownBlockStartEdit, testing::ValuesIn(editCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
