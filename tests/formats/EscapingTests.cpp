#include "formats/EscapedCaptioned.h"
#include "formats/EscapedTableContents.h"
#include "formats/MarkdownEscaping.h"
#include "formats/NoEscaping.h"
#include "formats/UnescapedTableContents.h"
#include "formats/AlignmentPadding.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
    std::string text;
    EscapingPart part;
    std::string escaped;
};

// Each escaped text unescapes to its original (the sets list no character twice). A backslash
// is doubled only before a listed character, before another backslash and at the end.
const EscapeCase markdownCases[] = {
    {"a|b", EscapingPart::cell, "a\\|b"},
    {"a|b", EscapingPart::heading, "a\\|b"},
    {"a|b", EscapingPart::caption, "a|b"},
    {"x[y]", EscapingPart::caption, "x\\[y\\]"},
    {"x[y]", EscapingPart::cell, "x[y]"},
    {"a\\|", EscapingPart::cell, "a\\\\\\|"},
    {"a\\x", EscapingPart::cell, "a\\x"},
    {"trace\\_events", EscapingPart::cell, "trace\\_events"},
    {"trace\\_events", EscapingPart::caption, "trace\\_events"},
    {"\\\\x", EscapingPart::cell, "\\\\\\x"},
    {"a\\", EscapingPart::cell, "a\\\\"},
    {"\\", EscapingPart::cell, "\\\\"},
    {"\\[", EscapingPart::cell, "\\["},
    {"\\[", EscapingPart::caption, "\\\\\\["},
    {"x\\", EscapingPart::caption, "x\\\\"},
    {"\\ |", EscapingPart::cell, "\\ \\|"},
    {"||", EscapingPart::cell, "\\|\\|"},
    {"plain text", EscapingPart::cell, "plain text"},
    {"", EscapingPart::caption, ""},
    {"\xC3\xA9|\xE2\x9C\x93", EscapingPart::cell, "\xC3\xA9\\|\xE2\x9C\x93"},
    // A combining mark after the pipe does not hide it.
    {"a|\xCC\x81", EscapingPart::cell, "a\\|\xCC\x81"},
};

class MarkdownEscapingCases : public testing::TestWithParam<EscapeCase> {};

TEST_P(MarkdownEscapingCases, escapesAndUnescapesBack)
{
    const EscapeCase& c = GetParam();
    MarkdownEscaping escaping;
    EXPECT_EQ(escaping.escape(c.text, c.part), c.escaped);
    std::string appended = "<";
    escaping.appendEscaped(appended, c.text, c.part);
    EXPECT_EQ(appended, "<" + c.escaped);
    EXPECT_EQ(escaping.unescape(c.escaped, c.part), c.text);
}

INSTANTIATE_TEST_SUITE_P(Escaping, MarkdownEscapingCases, testing::ValuesIn(markdownCases));

struct UnescapeCase {
    std::string text;
    std::string unescaped;
};

const UnescapeCase unescapeCases[] = {
    {"a\\x", "a\\x"},
    {"a\\", "a\\"},
    {"\\\\|", "\\|"},
    {"\\|", "|"},
    {"a\\\\", "a\\"},
    {"\\[x\\]", "\\[x\\]"},
    {"<br>", "<br>"},
};

TEST(MarkdownEscaping, unescapesOnlyBackslashesBeforeListedCharacters)
{
    MarkdownEscaping escaping;
    for (const auto& c : unescapeCases)
        EXPECT_EQ(escaping.unescape(c.text, EscapingPart::cell), c.unescaped) << c.text;
}

TEST(MarkdownEscaping, writesEveryLineBreakAsBreakMarkup)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb", "a<br>b"},
        {"a\r\nb", "a<br>b"},
        {"a\rb", "a<br>b"},
        {"a\n\nb", "a<br><br>b"},
        {"\va\f", "<br>a<br>"},
        {"a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9", "a<br>b<br>c<br>"},
        {"\xE2\x80\xA6", "\xE2\x80\xA6"},
        {"x|\ny", "x\\|<br>y"},
    };
    MarkdownEscaping escaping;
    for (EscapingPart part : {EscapingPart::caption, EscapingPart::heading, EscapingPart::cell})
        for (const auto& [text, escaped] : cases) {
            std::string expected = escaped;
            if (part == EscapingPart::caption && text.find('|') != std::string::npos)
                expected = "x|<br>y";
            EXPECT_EQ(escaping.escape(text, part), expected) << text;
        }
}

TEST(MarkdownEscaping, usesTheCharacterSetsItIsGiven)
{
    MarkdownEscaping escaping("*", "#", "|*");
    EXPECT_EQ(escaping.escapeCharacters(EscapingPart::caption), "*");
    EXPECT_EQ(escaping.escape("[*]", EscapingPart::caption), "[\\*]");
    EXPECT_EQ(escaping.escape("#1", EscapingPart::heading), "\\#1");
    EXPECT_EQ(escaping.escape("a|*", EscapingPart::cell), "a\\|\\*");
    EXPECT_EQ(escaping.unescape("a\\|\\*\\#", EscapingPart::cell), "a|*\\#");
}

// Sets of characters beyond ASCII double a backslash in the same places.
TEST(MarkdownEscaping, doublesBackslashesOnlyWhereNeededForAnySet)
{
    MarkdownEscaping escaping("", "", "\xC3\xA9");
    const std::pair<std::string, std::string> cases[] = {
        {"\\\xC3\xA9\\x", "\\\\\\\xC3\xA9\\x"},
        {"a\\", "a\\\\"},
        {"\\\\", "\\\\\\\\"},
        {"a|\\b", "a|\\b"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(escaping.escape(text, EscapingPart::cell), escaped) << text;
        EXPECT_EQ(escaping.unescape(escaped, EscapingPart::cell), text) << text;
    }
}

TEST(Escaping, aCharacterListedTwiceIsEscapedTwice)
{
    MarkdownEscaping escaping("", "", "||");
    EXPECT_EQ(escaping.escape("a|", EscapingPart::cell), "a\\\\|");
}

// Every character of the set in turn, over the whole text: a listed backslash doubles the
// backslashes added before it.
TEST(Escaping, escapesCharacterByCharacterInTheSetsOrder)
{
    MarkdownEscaping escaping("", "", "\xC3\xA9\\");
    EXPECT_EQ(escaping.escape("\xC3\xA9\\", EscapingPart::cell), "\\\\\xC3\xA9\\\\\\\\");
}

TEST(NoEscaping, leavesEveryTextUnchanged)
{
    const NoEscaping& escaping = NoEscaping::shared();
    for (EscapingPart part : {EscapingPart::caption, EscapingPart::heading, EscapingPart::cell}) {
        for (std::string text : {"a|b\\c[d]", "\\", "", "a\nb"}) {
            EXPECT_EQ(escaping.escape(text, part), text);
            EXPECT_EQ(escaping.unescape(text, part), text);
        }
        EXPECT_EQ(escaping.escapeCharacters(part), "");
    }
}

Table sampleTable()
{
    Table table(TableSize{Dimension(3), Dimension(3)},
                {{{Index(1), Index(1)}, CellData::text("a|b")},
                 {{Index(2), Index(1)}, CellData::integer(42)},
                 {{Index(3), Index(1)}, CellData::boolean(true)},
                 {{Index(1), Index(3)}, CellData::real(2.5)},
                 {{Index(2), Index(3)}, CellData::null()},
                 {{Index(3), Index(3)}, CellData::text("[x]")}});
    table.setColumnMetadata(Index(1), ColumnHeading::text("H|1"), Alignment::left);
    table.setColumnMetadata(Index(2), ColumnHeading::none(), Alignment::right);
    table.setCaption("Cap [1] | x");
    return table;
}

TEST(EscapedTableContents, escapesTextCellsAndHeadingsOnly)
{
    Table table = sampleTable();
    EscapedTableContents contents(table);
    MarkdownEscaping escaping;
    EXPECT_EQ(contents.escapedHeading(Index(1), escaping), "H\\|1");
    EXPECT_EQ(contents.escapedHeading(Index(2), escaping), "");
    EXPECT_EQ(contents.escapedHeading(Index(9), escaping), "");

    const std::pair<Coordinates, std::string> cells[] = {
        {{Index(1), Index(1)}, "a\\|b"},
        {{Index(2), Index(1)}, "42"},
        {{Index(3), Index(1)}, std::string(celltext::trueText)},
        {{Index(1), Index(2)}, ""},
        {{Index(1), Index(3)}, "2.5"},
        {{Index(2), Index(3)}, "null"},
        {{Index(3), Index(3)}, "[x]"},
    };
    for (const auto& [at, text] : cells)
        EXPECT_EQ(contents.escapedCellText(at, escaping), text) << at.text();
}

TEST(EscapedTableContents, escapedRowsHoldEveryRowWithTextCellsEscaped)
{
    Table table = sampleTable();
    std::vector<Row> rows = EscapedTableContents(table).escapedRows(MarkdownEscaping());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cellData(Index(1)), CellData::text("a\\|b"));
    EXPECT_EQ(rows[0].cellData(Index(2)), CellData::integer(42));
    EXPECT_EQ(rows[1].cellCount(), 0u);
    EXPECT_EQ(rows[2].cellData(Index(2)), CellData::null());
    EXPECT_EQ(rows[2].cellData(Index(3)), CellData::text("[x]"));
}

TEST(EscapedCaptioned, escapesThePresentCaptionOnly)
{
    Table table = sampleTable();
    EXPECT_EQ(EscapedCaptioned(table).escapedCaption(MarkdownEscaping()), "Cap \\[1\\] | x");
    EXPECT_EQ(EscapedCaptioned(table).escapedCaption(NoEscaping::shared()), "Cap [1] | x");
    table.setCaption(std::string());
    EXPECT_EQ(EscapedCaptioned(table).escapedCaption(MarkdownEscaping()), "");
    table.setCaption(std::nullopt);
    EXPECT_EQ(EscapedCaptioned(table).escapedCaption(MarkdownEscaping()), std::nullopt);
}

TEST(UnescapedTableContents, readsHeadingsAndStoredValues)
{
    Table table = sampleTable();
    UnescapedTableContents contents(table);
    EXPECT_EQ(contents.headingText(Index(1)), "H|1");
    EXPECT_EQ(contents.headingText(Index(2)), "");
    EXPECT_EQ(contents.cellText({Index(1), Index(1)}), CellData::text("a|b"));
    EXPECT_EQ(contents.cellText({Index(2), Index(3)}), CellData::null());
    EXPECT_EQ(contents.cellText({Index(1), Index(2)}), CellData::empty());
}

TEST(AlignmentPadding, leftAndUnspecifiedKeepTheTextAtTheLeft)
{
    EXPECT_EQ(paddingForAlignment(Alignment::unspecified), StringPadding::right);
    EXPECT_EQ(paddingForAlignment(Alignment::left), StringPadding::right);
    EXPECT_EQ(paddingForAlignment(Alignment::right), StringPadding::left);
    EXPECT_EQ(paddingForAlignment(Alignment::center), StringPadding::center);
}

} // namespace
