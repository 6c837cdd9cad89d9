#include "utilities/TextHelpers.h"
#include "utilities/UnicodeText.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

TEST(TextHelpers, NormalizingLineEndings)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\nb\rc\n", "a\nb\nc\n"},
        {"\r\r\n", "\n\n"},
        {"\n\r", "\n\n"},
        {"\r", "\n"},
        {"plain", "plain"},
        {"", ""},
        {"\xE2\x80\xA8", "\xE2\x80\xA8"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text::normalizingLineEndings(text), expected) << testing::PrintToString(text);
}

TEST(TextHelpers, RemovingEmptyLines)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\n\n  \nb\r\n", "a\n  \nb"},
        {"\r\n\r\n", ""},
        {"a\vb\fc\x0D" "d", "a\nb\nc\nd"},
        {"a\xC2\x85" "b\xE2\x80\xA8" "c\xE2\x80\xA9\xE2\x80\xA9" "d", "a\nb\nc\nd"},
        {"one", "one"},
        {"\t\n", "\t"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text::removingEmptyLines(text), expected) << testing::PrintToString(text);
}

TEST(TextHelpers, SurroundedAndTrimmed)
{
    EXPECT_EQ(text::surrounded("x", "**"), "**x**");
    EXPECT_EQ(text::surrounded("", "'"), "''");
    const std::pair<std::string, std::string> trimmed[] = {
        {"  a b \t", "a b"},
        {"\xC2\xA0" "a\xE2\x80\x83", "a"},
        {"\na\n", "\na\n"},
        {" \n ", "\n"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : trimmed)
        EXPECT_EQ(text::trimmed(text), expected) << testing::PrintToString(text);
}

struct MatchCase {
    std::string text;
    std::string pattern;
    Texts captured;
};

TEST(TextHelpers, JoinedLinesHaveNoLineFeedAfterTheLast)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, ""}, {{""}, ""}, {{"", ""}, "\n"}, {{"a"}, "a"}, {{"a", "", "b"}, "a\n\nb"}, {{"a", ""}, "a\n"},
    };
    for (const auto& [lines, joined] : cases) {
        EXPECT_EQ(text::joinedLines(lines), joined);
        const std::vector<std::string_view> views(lines.begin(), lines.end());
        EXPECT_EQ(text::joinedLines(views), joined);
    }
}

TEST(TextHelpers, MatchesGiveEveryCapturedGroupInOrder)
{
    const MatchCase cases[] = {
        {"  | a | b |", "^([ ]{0,3}\\|?)", {"  |"}},
        {"a1 b2 c3", "([a-z])\\d", {"a", "b", "c"}},
        {"a1 b2", "([a-z])(\\d)", {"a", "1", "b", "2"}},
        {"abc", "b", {}},
        {"abc", "(unbalanced", {}},
        {"abc", "[", {}},
        {"abc", "(x)?(b)", {"", "b"}},
        // Case-sensitive; "." stops at line breaks; "^" is the start of the whole text.
        {"ABC", "(b)", {}},
        {"a\nb", "(a.b)", {}},
        {"x\ny", "^(y)", {}},
        {"\xC3\xA9t\xC3\xA9", "(\\p{L})t", {"\xC3\xA9"}},
        {"\xF0\x9F\x98\x80x", "(.)x", {"\xF0\x9F\x98\x80"}},
        {"", "(a*)", {""}},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(text::matches(c.text, c.pattern), c.captured) << testing::PrintToString(c.text) << " ~ " << c.pattern;
}

TEST(UnicodeText, CountsAndWhitespace)
{
    EXPECT_EQ(unicode::scalarCount("e\xCC\x81"), 2u);
    EXPECT_EQ(unicode::graphemeCount("e\xCC\x81"), 1u);
    EXPECT_EQ(unicode::graphemeCount("a\r\nb"), 3u);
    EXPECT_EQ(unicode::graphemePrefixBytes("e\xCC\x81x", 1), 3u);
    EXPECT_TRUE(unicode::isBlank("\t \xC2\xA0\xE3\x80\x80"));
    EXPECT_FALSE(unicode::isBlank(" \n "));
    EXPECT_TRUE(unicode::isBlank(""));
    EXPECT_TRUE(unicode::canonicallyEqual("\xC3\xA9", "e\xCC\x81"));
    EXPECT_FALSE(unicode::canonicallyEqual("e", "E"));
}

} // namespace
