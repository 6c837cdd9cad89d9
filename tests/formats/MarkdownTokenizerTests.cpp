#include "formats/MarkdownTokenizer.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

// "text: a / b" or "table: rows / ... (separator S) [caption C]".
std::string describe(const MarkdownTokenizer::Token& token)
{
    std::string text = token.isTable() ? "table:" : "text:";
    for (std::size_t i = 0; i < token.lines.size(); ++i)
        text += (i == 0 ? " " : " / ") + std::string(token.lines[i]);
    if (token.headerSeparator)
        text += " (separator " + std::string(*token.headerSeparator) + ")";
    if (token.caption)
        text += " [caption " + std::string(*token.caption) + "]";
    return text;
}

std::vector<std::string> tokenize(const std::vector<std::string>& lines)
{
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    std::vector<std::string> tokens;
    for (const MarkdownTokenizer::Token& token : MarkdownTokenizer().tokenize(views))
        tokens.push_back(describe(token));
    return tokens;
}

struct TokenizeCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> tokens;
};

const TokenizeCase tokenizeCases[] = {
    {"no lines give no tokens", {}, {}},
    {"one empty line is text", {""}, {"text: "}},
    {"text lines stay together", {"Intro", "", "more"}, {"text: Intro /  / more"}},
    {"header, separator and row", {"| a | b |", "|---|---|", "| 1 | 2 |"},
     {"table: | a | b | / | 1 | 2 | (separator |---|---|)"}},
    {"text, table without separator, blank line and text", {"Intro", "| a | b |", "| 1 | 2 |", "", "End"},
     {"text: Intro", "table: | a | b | / | 1 | 2 |", "text:  / End"}},
    {"caption line directly after the last row", {"| a |", "[Sales]", "after"},
     {"table: | a | [caption Sales]", "text: after"}},
    {"caption line directly after the separator", {"| a |", "|---|", "[Sales]"},
     {"table: | a | (separator |---|) [caption Sales]"}},
    {"bracketed line after a blank line is text", {"| a |", "", "[Sales]"}, {"table: | a |", "text:  / [Sales]"}},
    {"caption with a pipe", {"| a |", "[Q1 | Q2]"}, {"table: | a | [caption Q1 | Q2]"}},
    {"caption followed by word characters", {"| a |", "[Q1]notes"}, {"table: | a | [caption Q1]"}},
    {"caption keeps its escapes", {"| a |", "[x \\[y\\]]"}, {"table: | a | [caption x \\[y\\]]"}},
    {"two tables separated by a caption line", {"| a |", "[First]", "| b |"},
     {"table: | a | [caption First]", "table: | b |"}},
    {"table right after text", {"Intro", "a|b"}, {"text: Intro", "table: a|b"}},
    {"pipe followed by a backtick starts no table", {"use `|` here", "a|b"}, {"text: use `|` here", "table: a|b"}},
    {"inside a table every line with a pipe is a row", {"a|b", "`|`"}, {"table: a|b / `|`"}},
    {"separator-like first line is a row", {"|---|---|", "|---|---|", "| 1 | 2 |"},
     {"table: |---|---| / | 1 | 2 | (separator |---|---|)"}},
    {"separator in the middle of the rows", {"| a |", "| 1 |", "|---|", "| 2 |"},
     {"table: | a | / | 1 | / | 2 | (separator |---|)"}},
    {"only the first separator-like line separates", {"| a | b |", "|---|---|", "| - | - |", "|:-:|--:|"},
     {"table: | a | b | / | - | - | / |:-:|--:| (separator |---|---|)"}},
    {"line of spaces ends a table", {"| a |", "   ", "x"}, {"table: | a |", "text:     / x"}},
    {"text line ends a table", {"| a |", "End"}, {"table: | a |", "text: End"}},
    {"link reference after a table is text", {"| a |", "[1]: https://example.org", "| b |"},
     {"table: | a |", "text: [1]: https://example.org", "table: | b |"}},
    {"bracketed text with a pipe after it is a row", {"| a |", "[x] | y"}, {"table: | a | / [x] | y"}},
    {"bracketed text with space after it is no caption", {"| a |", "[Q1] notes"}, {"table: | a |", "text: [Q1] notes"}},
    {"bracketed line alone is text", {"[Sales]"}, {"text: [Sales]"}},
    {"the line after a caption is judged afresh", {"| a |", "[c]", "text", "| b |"},
     {"table: | a | [caption c]", "text: text", "table: | b |"}},
    {"a fenced pipeline is text", {"Run:", "```sh", "ls | wc -l", "```", "| a |"},
     {"text: Run: / ```sh / ls | wc -l / ```", "table: | a |"}},
    {"a fence line starts text", {"~~~", "a | b", "~~~"}, {"text: ~~~ / a | b / ~~~"}},
    {"a fence ends a table", {"| a |", "```", "| b |", "```"}, {"table: | a |", "text: ``` / | b | / ```"}},
    {"a fence line with a pipe ends a table", {"| a |", "```sh | x", "b | c", "```"},
     {"table: | a |", "text: ```sh | x / b | c / ```"}},
    {"an unclosed fence runs to the end", {"```", "a | b", "", "c | d"}, {"text: ``` / a | b /  / c | d"}},
    {"only the same character closes", {"```", "~~~", "a | b", "```", "c | d"},
     {"text: ``` / ~~~ / a | b / ```", "table: c | d"}},
    {"a shorter run does not close", {"````", "```", "a | b", "`````", "c | d"},
     {"text: ```` / ``` / a | b / `````", "table: c | d"}},
    {"a closing fence holds nothing after its run but spaces", {"```", "``` x", "a | b", "```  ", "c | d"},
     {"text: ``` / ``` x / a | b / ```  ", "table: c | d"}},
    {"fences indented up to three spaces", {"   ```", "a | b", "   ```", "c | d"},
     {"text:    ``` / a | b /    ```", "table: c | d"}},
    {"four spaces make no fence", {"    ```", "a | b"}, {"text:     ```", "table: a | b"}},
    {"two backticks make no fence", {"``", "a | b"}, {"text: ``", "table: a | b"}},
    {"a backtick after a backtick fence makes inline code", {"```a` | b", "c | d"}, {"table: ```a` | b / c | d"}},
    {"a backtick after a tilde fence is allowed", {"~~~a`", "c | d", "~~~"}, {"text: ~~~a` / c | d / ~~~"}},
};

class MarkdownTokenizerTest : public testing::TestWithParam<TokenizeCase> {};

TEST_P(MarkdownTokenizerTest, GroupsLinesIntoTokens)
{
    EXPECT_EQ(tokenize(GetParam().lines), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(Documents, MarkdownTokenizerTest, testing::ValuesIn(tokenizeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A table token tells every line it was made of, its separator and caption line included; a
// text token its lines.
TEST(MarkdownTokenizer, TokensTellTheLinesTheyWereMadeOf)
{
    const std::vector<std::string_view> lines = {"Intro", "| a |", "|---|", "| 1 |", "[Cap]", "", "x | y", "End"};
    const std::vector<MarkdownTokenizer::Token> tokens = MarkdownTokenizer().tokenize(lines);
    ASSERT_EQ(tokens.size(), 5u);
    const auto source = [&](std::size_t token) {
        return std::vector<std::string_view>(tokens[token].sourceLines.begin(), tokens[token].sourceLines.end());
    };
    EXPECT_EQ(source(0), (std::vector<std::string_view>{"Intro"}));
    EXPECT_EQ(source(1), (std::vector<std::string_view>{"| a |", "|---|", "| 1 |", "[Cap]"}));
    EXPECT_EQ(source(2), (std::vector<std::string_view>{""}));
    EXPECT_EQ(source(3), (std::vector<std::string_view>{"x | y"}));
    EXPECT_EQ(source(4), (std::vector<std::string_view>{"End"}));
    EXPECT_EQ(tokens[1].sourceLines.data(), lines.data() + 1);
}

} // namespace
