#include "formats/MarkdownSyntax.h"

#include "MarkdownTestSupport.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The regular expressions the line tests reproduce.
constexpr const char* tableLinePattern = "^([ ]{0,3}).*?(?!`)\\|(?!`).*$\\n?";
constexpr const char* tableEndPattern = "^(?!((.*\\|.*)|\\[.*\\]|$))";
constexpr const char* captionPattern = "^\\[(.*)\\]\\w*$";

struct LineCase {
    const char* name;
    std::string line;
    bool tableLine;
    bool tableEnd;
    std::optional<std::string> caption;
    bool separator;
};

const LineCase lineCases[] = {
    {"empty", "", false, false, std::nullopt, false},
    {"row with both pipes", "| a | b |", true, false, std::nullopt, false},
    {"pipe inside text", "a|b", true, false, std::nullopt, false},
    {"only pipe followed by a backtick", "`|`", false, false, std::nullopt, false},
    {"a second pipe without backtick", "`|` | x", true, false, std::nullopt, false},
    {"pipe at the end", "abc|", true, false, std::nullopt, false},
    {"plain text", "Intro", false, true, std::nullopt, false},
    {"spaces only", "   ", false, true, std::nullopt, false},
    {"caption", "[Sales]", false, false, "Sales", false},
    {"caption with a pipe", "[Q1 | Q2]", true, false, "Q1 | Q2", false},
    {"caption followed by word characters", "[Q1]notes", false, false, "Q1", false},
    {"caption followed by a space and text", "[Q1] notes", false, false, std::nullopt, false},
    {"empty caption", "[]", false, false, "", false},
    {"caption up to the last closing bracket", "[a] and [b]", false, false, "a] and [b", false},
    {"escaped brackets stay in the capture", "[x \\[y\\]]", false, false, "x \\[y\\]", false},
    {"link reference", "[1]: https://example.org", false, false, std::nullopt, false},
    {"bracket without closing bracket", "[abc", false, true, std::nullopt, false},
    {"closing bracket first", "]a[", false, true, std::nullopt, false},
    {"separator", "|---|---|", true, false, std::nullopt, true},
    {"separator with colons and spaces", " | :-- | --: | ", true, false, std::nullopt, true},
    {"separator without outer pipes", "--|--", true, false, std::nullopt, true},
    {"colon without dash is no separator", "| : |", true, false, std::nullopt, false},
    {"dashes without pipe are no separator", "---", false, true, std::nullopt, false},
    {"tab makes no separator", "|-\t-|", true, false, std::nullopt, false},
    {"non-breaking space makes no separator", "|-\xC2\xA0-|", true, false, std::nullopt, false},
    {"combining mark after the closing bracket is a word character", "[a]\xCC\x81", false, false, "a", false},
    {"digits of other scripts are word characters", "[a]\xD9\xA3", false, false, "a", false},
    {"underscore and joiner are word characters", "[a]_\xE2\x80\x8D", false, false, "a", false},
    {"punctuation after the bracket", "[a]!", false, false, std::nullopt, false},
    {"final line separator", "a|b\xE2\x80\xA8", true, false, std::nullopt, false},
    {"line separator before the pipe", "a\xE2\x80\xA8|b", false, true, std::nullopt, false},
    {"line separator after the pipe", "a|b\xE2\x80\xA8" "c", false, false, std::nullopt, false},
    {"next line before the only pipe", "\xC2\x85|", false, true, std::nullopt, false},
    {"caption before a final form feed", "[a]\f", false, false, "a", false},
    {"a lone vertical tab", "\v", false, false, std::nullopt, false},
    {"two line terminators", "\v\v", false, true, std::nullopt, false},
};

class MarkdownLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(MarkdownLineTest, ClassifiesTheLine)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(MarkdownSyntax::isTableLine(c.line), c.tableLine);
    EXPECT_EQ(MarkdownSyntax::isTableEnd(c.line), c.tableEnd);
    EXPECT_EQ(optionalString(MarkdownSyntax::caption(c.line)), c.caption);
    EXPECT_EQ(MarkdownSyntax::isHeaderSeparator(c.line), c.separator);
}

TEST_P(MarkdownLineTest, AgreesWithTheRegularExpressions)
{
    const std::string& line = GetParam().line;
    EXPECT_EQ(MarkdownSyntax::isTableLine(line), regexFind(line, tableLinePattern).has_value());
    EXPECT_EQ(MarkdownSyntax::isTableEnd(line), regexFind(line, tableEndPattern).has_value());
    EXPECT_EQ(optionalString(MarkdownSyntax::caption(line)), firstCapture(regexFind(line, captionPattern)));
}

INSTANTIATE_TEST_SUITE_P(Lines, MarkdownLineTest, testing::ValuesIn(lineCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Lines made of the characters that matter to the patterns, line terminators and word
// characters of other scripts among them.
std::string randomLine(std::mt19937_64& random)
{
    static const std::vector<std::string> pieces = {
        "|", "|", "`", "[", "]", " ", " ", "-", ":", "a", "_", "1", "\\", "\t", "!", "\v", "\f", "\r", "\n",
        "\r\n", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xC3\xA9", "\xCC\x81", "\xC2\xA0", "\xE2\x80\x8D",
        "\xD9\xA3", "\xE6\x9D\xB1", "\xF0\x9F\x99\x82"};
    std::string line;
    const std::size_t length = random() % 9;
    for (std::size_t i = 0; i < length; ++i)
        line += pieces[random() % pieces.size()];
    return line;
}

TEST(MarkdownSyntax, AgreesWithTheRegularExpressionsOnRandomLines)
{
    std::mt19937_64 random(20260101);
    for (int i = 0; i < 20000; ++i) {
        std::string line = randomLine(random);
        // Lines often open with a bracket, so that the caption test is reached.
        if (i % 3 == 0)
            line.insert(0, "[");
        SCOPED_TRACE(visible(line));
        ASSERT_EQ(MarkdownSyntax::isTableLine(line), regexFind(line, tableLinePattern).has_value());
        ASSERT_EQ(MarkdownSyntax::isTableEnd(line), regexFind(line, tableEndPattern).has_value());
        ASSERT_EQ(optionalString(MarkdownSyntax::caption(line)), firstCapture(regexFind(line, captionPattern)));
    }
}

} // namespace
