#include "formats/NormalizeMarkdownTable.h"

#include "TableBuilders.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

Table fruitTable()
{
    Table table = tableOf({{"Apple", "3"}, {"Fig", "12"}}, {"Name", "Qty"}, {Alignment::unspecified, Alignment::right});
    table.setCaption("Fruit");
    return table;
}

Lines render(const Table& table, std::int64_t variant, bool skipPadding = false, bool ignoreCaption = false)
{
    return NormalizeMarkdownTable(table, MarkdownTableVariant{variant}, std::nullopt, ignoreCaption, skipPadding).lines();
}

std::string joinedLines(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (&line == &lines.front() ? "" : "\n") + line;
    return text;
}

// The whole text, written into a string sized up front, is the lines joined.
TEST(NormalizeMarkdownTable, theTextIsTheLinesJoined)
{
    Table multiLine = tableOf({{"a\nb", "\xE2\x82\xAC"}, {"", "c|d"}}, {"\xC3\x84", std::nullopt});
    multiLine.setCaption("[x]");
    const Table cases[] = {fruitTable(), multiLine, tableOf({{"one"}, {"column"}}, {}),
                           tableOf(TextRows{}, {"no", "rows"}), tableOf(TextRows{}, Headings{})};
    for (const Table& table : cases) {
        for (const std::int64_t variant : {3, 0}) {
            for (const bool ignoreCaption : {false, true}) {
                const NormalizeMarkdownTable normalizer(table, MarkdownTableVariant{variant}, std::nullopt, ignoreCaption);
                EXPECT_EQ(normalizer.text(), joinedLines(normalizer.lines()))
                    << joinedLines(normalizer.lines()) << ", style " << variant;
            }
        }
    }
}

TEST(NormalizeMarkdownTable, writesTheFruitTablePaddedAndUnpadded)
{
    EXPECT_EQ(render(fruitTable(), 3),
              (Lines{"| Name  | Qty |", "| ----- | --: |", "| Apple |   3 |", "| Fig   |  12 |", "[Fruit]"}));
    EXPECT_EQ(render(fruitTable(), 3, true),
              (Lines{"| Name | Qty |", "| ---- | --: |", "| Apple | 3 |", "| Fig | 12 |", "[Fruit]"}));
    EXPECT_EQ(NormalizeMarkdownTable(fruitTable(), MarkdownTableVariant::bothPipes()).text(),
              "| Name  | Qty |\n| ----- | --: |\n| Apple |   3 |\n| Fig   |  12 |\n[Fruit]");
}

struct VariantCase {
    std::int64_t variant;
    std::string firstLine;
};

const VariantCase variantCases[] = {
    {3, "| Name  | Qty |"},
    {-99, "| Name  | Qty |"},
    {1, "| Name  | Qty"},
    {2, "Name  | Qty |"},
    {0, "Name  | Qty"},
};

class NormalizeMarkdownVariants : public testing::TestWithParam<VariantCase> {};

TEST_P(NormalizeMarkdownVariants, wrapsEveryLineByThePipeStyle)
{
    Lines lines = render(fruitTable(), GetParam().variant);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], GetParam().firstLine);
    MarkdownTableVariant variant{GetParam().variant};
    EXPECT_EQ(lines[1], variant.wrapRow("----- | --:"));
    EXPECT_EQ(lines[3], variant.wrapRow("Fig   |  12"));
    EXPECT_EQ(lines[4], "[Fruit]");
}

INSTANTIATE_TEST_SUITE_P(NormalizeMarkdownTable, NormalizeMarkdownVariants, testing::ValuesIn(variantCases));

TEST(NormalizeMarkdownTable, theOverrideReplacesTheTablesOwnStyle)
{
    MarkdownTable markdown(MarkdownTableVariant::noPipes(), VersionableTable(fruitTable()));
    EXPECT_EQ(NormalizeMarkdownTable(markdown).variant(), MarkdownTableVariant::noPipes());
    NormalizeMarkdownTable overridden(markdown, MarkdownTableVariant::leadingPipe());
    EXPECT_EQ(overridden.variant(), MarkdownTableVariant::leadingPipe());
    EXPECT_EQ(overridden.lines().front(), "| Name  | Qty");
    EXPECT_EQ(NormalizeMarkdownTable(fruitTable(), MarkdownTableVariant::unspecified()).variant(),
              MarkdownTableVariant::unspecified());
}

struct DelimiterCase {
    Alignment alignment;
    std::string padded;   // a column three wide
    std::string unpadded; // a heading of one character
};

const DelimiterCase delimiterCases[] = {
    {Alignment::unspecified, "---", "-"},
    {Alignment::left, ":--", ":-"},
    {Alignment::right, "--:", "-:"},
    {Alignment::center, ":-:", ":-:"},
};

TEST(NormalizeMarkdownTable, delimiterCellsShowTheAlignment)
{
    for (const DelimiterCase& c : delimiterCases) {
        Table table = tableOf({{"abc"}}, {"h"}, {c.alignment});
        EXPECT_EQ(render(table, 3)[1], "| " + c.padded + " |") << debugText(c.alignment);
        EXPECT_EQ(render(table, 3, true)[1], "| " + c.unpadded + " |") << debugText(c.alignment);
    }
}

TEST(NormalizeMarkdownTable, padsCellsByTheirColumnsAlignment)
{
    Table table = tableOf({{"ab", "ab", "ab", "ab"}, {"abcde", "abcde", "abcde", "abcde"}}, {"L", "R", "C", "U"},
                            {Alignment::left, Alignment::right, Alignment::center, Alignment::unspecified});
    EXPECT_EQ(render(table, 3),
              (Lines{"| L     | R     | C     | U     |", "| :---- | ----: | :---: | ----- |",
                     "| ab    |    ab |  ab   | ab    |", "| abcde | abcde | abcde | abcde |"}));
}

TEST(NormalizeMarkdownTable, theLongerOfHeadingAndCellsSetsTheWidth)
{
    Table table = tableOf({{"x", "a long cell"}}, {"Long heading", "h"});
    EXPECT_EQ(render(table, 3),
              (Lines{"| Long heading | h           |", "| ------------ | ----------- |", "| x            | a long cell |"}));
}

TEST(NormalizeMarkdownTable, countsCharactersNotBytes)
{
    Table table = tableOf({{"\xC3\xA9t\xC3\xA9"}, {"e\xCC\x81"}}, {"h"});
    EXPECT_EQ(render(table, 3), (Lines{"| h   |", "| --- |", "| \xC3\xA9t\xC3\xA9 |", "| e\xCC\x81  |"}));
    EXPECT_EQ(NormalizeMarkdownTable(table, MarkdownTableVariant::bothPipes()).columnWidths(),
              RenderedColumnWidths({3}));
}

TEST(NormalizeMarkdownTable, blankCellsAreASpacePaddedToTheWidth)
{
    Table table = tableOf({{"a", "", "c"}, {"aaa", "bbb", "ccc"}});
    EXPECT_EQ(render(table, 3, true), (Lines{"| a |   | c |", "| aaa | bbb | ccc |"}));
    EXPECT_EQ(render(table, 3), (Lines{"| a   |     | c   |", "| aaa | bbb | ccc |"}));
}

TEST(NormalizeMarkdownTable, escapesPipesInCellsAndHeadingsAndBracketsInTheCaption)
{
    Table table = tableOf({{"a|b"}}, {"x|"});
    table.setCaption("see [1]");
    EXPECT_EQ(render(table, 3), (Lines{"| x\\|  |", "| ---- |", "| a\\|b |", "[see \\[1\\]]"}));
}

TEST(NormalizeMarkdownTable, writesLineBreaksAsBreakMarkup)
{
    Table table = tableOf({{"one\ntwo"}}, {"a\r\nb"});
    table.setCaption("first\nsecond");
    EXPECT_EQ(render(table, 3, true), (Lines{"| a<br>b |", "| ------ |", "| one<br>two |", "[first<br>second]"}));
}

// Long enough for its lines and widths to be made on several threads: every line in its place,
// each as the row on its own gives it, padded to the widest cell wherever that lies.
TEST(NormalizeMarkdownTable, writesEveryRowOfALongTableInItsPlace)
{
    const std::uint64_t rowCount = 60000;
    ColumnDataBuilder columns[3];
    for (std::uint64_t r = 1; r <= rowCount; ++r) {
        columns[0].appendText(Index(r), std::to_string(r));
        if (r % 3)
            columns[1].appendText(Index(r), "a|b");
        columns[2].appendText(Index(r), r == 45678 ? "the widest cell of all" : "c");
    }
    Table table(TableSize(3, rowCount), TableData());
    for (std::size_t c = 0; c < 3; ++c)
        table.setColumnStorage(Index(c + 1), columns[c].build());
    for (const bool headings : {true, false}) {
        for (std::size_t c = 0; c < 3; ++c)
            table.setColumnMetadata(Index(c + 1), headings ? ColumnHeading::text("h") : ColumnHeading::none(),
                                    Alignment::unspecified);
        const NormalizeMarkdownTable normalizer(table, MarkdownTableVariant::bothPipes());
        EXPECT_EQ(normalizer.columnWidths().columnWidths(), (std::vector<std::int64_t>{5, 4, 22}));
        const Lines body = normalizer.bodyLines();
        ASSERT_EQ(body.size(), rowCount);
        for (std::uint64_t r = 1; r <= rowCount; ++r) {
            std::string number = std::to_string(r);
            number.resize(5, ' ');
            const std::string expected = "| " + number + " | " + (r % 3 ? "a\\|b" : "    ") + " | "
                + (r == 45678 ? "the widest cell of all" : "c                     ") + " |";
            ASSERT_EQ(body[r - 1], expected) << r;
        }
        EXPECT_EQ(body[4096], normalizer.rowLine(Index(4097)));
        EXPECT_EQ(normalizer.text(), joinedLines(normalizer.lines()));
    }
}

TEST(NormalizeMarkdownTable, numbersAndBooleansAreTheirDisplayTexts)
{
    Table table(TableSize(3, 1), {{{Index(1), Index(1)}, CellData::integer(42)},
                                  {{Index(2), Index(1)}, CellData::real(2.5)},
                                  {{Index(3), Index(1)}, CellData::null()}});
    EXPECT_EQ(render(table, 3), (Lines{"| 42 | 2.5 | null |"}));
}

TEST(NormalizeMarkdownTable, captionLines)
{
    Table table = tableOf({{"a"}}, {"h"});
    EXPECT_EQ(render(table, 3).size(), 3u);
    table.setCaption(std::string());
    EXPECT_EQ(render(table, 3).back(), "[]");
    table.setCaption("c");
    EXPECT_EQ(render(table, 3, false, true), (Lines{"| h |", "| - |", "| a |"}));
    EXPECT_EQ(NormalizeMarkdownTable(table, MarkdownTableVariant::bothPipes(), std::nullopt, true).caption(), std::nullopt);
}

TEST(NormalizeMarkdownTable, headerLinesOnlyWithSomeHeadingText)
{
    EXPECT_EQ(render(tableOf({{"a", "b"}}, {"", std::nullopt}), 3), (Lines{"| a | b |"}));
    EXPECT_EQ(render(tableOf({{"a", "b"}}, {std::nullopt, "H"}), 3), (Lines{"|   | H |", "| - | - |", "| a | b |"}));
}

TEST(NormalizeMarkdownTable, aTableWithoutRowsGivesItsHeaderAndCaption)
{
    Table table = tableOf(TextRows{}, {"a", "b"});
    table.setCaption("c");
    EXPECT_EQ(render(table, 3), (Lines{"| a | b |", "| - | - |", "[c]"}));
    EXPECT_TRUE(render(Table(TableSize(0, 0), TableData()), 3).empty());
}

TEST(NormalizeMarkdownTable, partsOfTheLines)
{
    NormalizeMarkdownTable normalizer(fruitTable(), MarkdownTableVariant::bothPipes());
    EXPECT_EQ(normalizer.headerLines(), (Lines{"| Name  | Qty |", "| ----- | --: |"}));
    EXPECT_EQ(normalizer.bodyLines(), (Lines{"| Apple |   3 |", "| Fig   |  12 |"}));
    EXPECT_EQ(normalizer.captionLines(), (Lines{"[Fruit]"}));
    EXPECT_EQ(normalizer.headingCell(Index(2)), "Qty");
    EXPECT_EQ(normalizer.rowLine(Index(2)), "| Fig   |  12 |");
    EXPECT_EQ(normalizer.render(), normalizer.lines());
    EXPECT_EQ(normalizer.columnIndexes().value, 2u);
}

TEST(NormalizeMarkdownTable, assignedWidthsAreUsed)
{
    NormalizeMarkdownTable normalizer(fruitTable(), MarkdownTableVariant::bothPipes());
    normalizer.setColumnWidths(RenderedColumnWidths({6, 4}));
    EXPECT_EQ(normalizer.lines()[2], "| Apple  |    3 |");
}

// Without a leading pipe the first delimiter cell has at least three hyphens besides its colons,
// and a padded first column is as wide: "- | -" would be a list item to GitHub-flavoured readers.
TEST(NormalizeMarkdownTable, theFirstDelimiterCellWithoutLeadingPipeHasThreeHyphens)
{
    for (const DelimiterCase& c : delimiterCases) {
        const std::string colonsAndThreeHyphens =
            c.unpadded == "-" ? "---" : c.unpadded == ":-" ? ":---" : c.unpadded == "-:" ? "---:" : ":---:";
        Table table = tableOf({{"a", "b"}}, {"h", "i"}, {c.alignment});
        for (const std::int64_t variant : {0, 2}) {
            const MarkdownTableVariant style{variant};
            EXPECT_EQ(render(table, variant, true)[1], style.wrapRow(colonsAndThreeHyphens + " | -")) << debugText(c.alignment);
            const Lines padded = render(table, variant);
            const std::string gap(colonsAndThreeHyphens.size() - 1, ' ');
            EXPECT_EQ(padded[1], style.wrapRow(colonsAndThreeHyphens + " | -")) << debugText(c.alignment);
            EXPECT_EQ(padded[0], style.wrapRow("h" + gap + " | i")) << debugText(c.alignment);
        }
        EXPECT_EQ(render(table, 1, true)[1], "| " + c.unpadded + " | -") << debugText(c.alignment);
    }
}

// Lines a reader would misread get what they need to read back as written.
struct MendCase {
    std::string name;
    std::int64_t variant;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::optional<std::string>> headings;
    Lines lines; // unpadded
};

const MendCase mendCases[] = {
    // Blank outer headings: the delimiter row settles the style.
    {"emptyLastHeadingNoPipes", 0, {{"a", "b"}}, {"x", ""}, {"x |  ", "--- | -", "a | b"}},
    {"emptyLastHeadingLeadingPipe", 1, {{"a", "b"}}, {"x", std::nullopt}, {"| x |  ", "| - | -", "| a | b"}},
    {"emptyFirstHeadingNoPipes", 0, {{"a", "b"}}, {std::nullopt, "y"}, {"  | y", "--- | -", "a | b"}},
    {"emptyFirstHeadingTrailingPipe", 2, {{"a", "b"}}, {std::nullopt, "y"}, {"  | y |", "--- | - |", "a | b |"}},
    {"emptyOuterHeadingsBothPipes", 3, {{"a", "b", "c"}}, {std::nullopt, "y", std::nullopt}, {"|   | y |   |", "| - | - | - |", "| a | b | c |"}},
    // One column without pipes.
    {"oneColumnNoPipes", 0, {{"a"}, {""}}, {"x"}, {"| x |", "--- |", "a |", "  |"}},
    {"oneColumnNoPipesNoHeading", 0, {{"a"}}, {}, {"|   |", "--- |", "a |"}},
    {"oneColumnNoPipesBlankHeading", 0, {{"a"}}, {""}, {"|   |", "--- |", "a |"}},
    // "-" opens a list item at the start of a line: the backslash keeps it a cell, and the row no
    // longer looks like a delimiter row.
    {"oneColumnNoPipesDelimiterLikeRow", 0, {{"a"}, {"-"}}, {"x"}, {"| x |", "--- |", "a |", "\\- |"}},
    // Tables without heading text whose first row would not show their style.
    {"oneColumnTrailingPipeBlankFirstRow", 2, {{""}, {"a"}}, {}, {"  |", "--- |", "  |", "a |"}},
    {"oneColumnLeadingPipeBlankFirstRow", 1, {{""}, {"a"}}, {}, {"|  ", "| a"}},
    {"emptyFirstRowCellNoPipes", 0, {{"", "b"}, {"c", "d"}}, {}, {"  |  ", "--- | -", "  | b", "c | d"}},
    {"emptyLastRowCellNoPipes", 0, {{"a", ""}}, {}, {"  |  ", "--- | -", "a |  "}},
    {"emptyFirstRowCellTrailingPipe", 2, {{"", "b"}}, {}, {"  |   |", "--- | - |", "  | b |"}},
    {"emptyLastRowCellLeadingPipe", 1, {{"a", ""}}, {}, {"|   |  ", "| - | -", "| a |  "}},
    {"emptyFirstRowCellBothPipes", 3, {{"", ""}}, {}, {"|   |   |"}},
    {"noRowsNoHeadings", 3, {}, {std::nullopt, std::nullopt}, {"|   |   |", "| - | - |"}},
    // Blank cells of later rows need nothing.
    {"emptyFirstCellNoPipes", 0, {{"a", "b"}, {"", "d"}}, {"x", "y"}, {"x | y", "--- | -", "a | b", "  | d"}},
    {"emptyRowNoPipes", 0, {{"a", "b"}, {"", ""}}, {}, {"a | b", "  |  "}},
    {"emptyLastCellLaterRowNoPipes", 0, {{"a", "b"}, {"c", ""}}, {}, {"a | b", "c |  "}},
    // Rows a reader would take for a caption or a delimiter row.
    {"captionLikeRowNoPipes", 0, {{"a", "b"}, {"[c", "d]"}}, {}, {"a | b", "[c | d]\t"}},
    {"captionLikeRowWithWordCharacters", 0, {{"a", "b"}, {"[c", "d]x_1"}}, {}, {"a | b", "[c | d]x_1\t"}},
    {"bracketedRowThatIsNoCaption", 0, {{"a", "b"}, {"[c", "d] x"}}, {}, {"a | b", "[c | d] x"}},
    {"captionLikeFirstRowNoPipes", 0, {{"[a", "b]"}}, {}, {"[a | b]"}},
    {"delimiterLikeRow", 3, {{"a", "b"}, {"-", ":-:"}}, {"x", "y"}, {"| x | y |", "| - | - |", "| a | b |", "| - | :-:\t |"}},
    {"delimiterLikeRowNoPipes", 0, {{"a", "b"}, {"--", ":"}}, {}, {"a | b", "-- | :\t"}},
    {"colonsOnlyRowIsNoDelimiter", 3, {{"a", "b"}, {":", ":"}}, {}, {"| a | b |", "| : | : |"}},
    {"delimiterLikeFirstRow", 0, {{"-", "-"}}, {}, {"\\- | -"}},
};

class NormalizeMarkdownMends : public testing::TestWithParam<MendCase> {};

TEST_P(NormalizeMarkdownMends, writesLinesThatReadBackAsWritten)
{
    const MendCase& c = GetParam();
    EXPECT_EQ(render(tableOf(c.rows, c.headings), c.variant, true), c.lines);
    for (const bool skipPadding : {false, true}) {
        const NormalizeMarkdownTable normalizer(tableOf(c.rows, c.headings), MarkdownTableVariant{c.variant}, std::nullopt,
                                                false, skipPadding);
        EXPECT_EQ(normalizer.text(), joinedLines(normalizer.lines())) << "skip padding: " << skipPadding;
    }
}

INSTANTIATE_TEST_SUITE_P(NormalizeMarkdownTable, NormalizeMarkdownMends, testing::ValuesIn(mendCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
