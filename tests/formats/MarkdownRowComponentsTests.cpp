#include "formats/MarkdownRowComponents.h"
#include "formats/MarkdownTableContentsFactory.h"

#include "MarkdownTestSupport.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The row patterns the splitting reproduces: the default one, and the one for a table with
// the trailing pipe alone.
constexpr const char* defaultRowPattern = "^([ ]{0,3}\\|?)([^\\|]*.*?)(\\|?)$";
constexpr const char* trailingPipeRowPattern = "^([^\\|]*?)([^\\|]*.*?)(\\|?)$";

struct SplitCase {
    const char* name;
    std::string row;
    std::int64_t variant;
    std::vector<std::string> components;
    std::vector<std::string> cells;
};

const SplitCase splitCases[] = {
    {"both pipes", "| a | b |", 3, {"|", " a | b ", "|"}, {"a", "b"}},
    {"no outer pipes", "a | b", 3, {"", "a | b", ""}, {"a", "b"}},
    {"up to three spaces before the opening pipe", "   | a |", 3, {"   |", " a ", "|"}, {"a"}},
    {"four spaces before the opening pipe", "    | a | b |", 3, {"    |", " a | b ", "|"}, {"a", "b"}},
    {"tab before the opening pipe", "\t| a |", 1, {"\t|", " a ", "|"}, {"a"}},
    {"space after the closing pipe", "| 1 | 2 | ", 3, {"|", " 1 | 2 | ", ""}, {"1", "2", ""}},
    {"single pipe", "|", 3, {"|", "", ""}, {""}},
    {"empty row", "", 3, {"", "", ""}, {""}},
    {"empty cells", "| | |", 3, {"|", " | ", "|"}, {"", ""}},
    {"escaped pipe inside a cell", "| a \\| b | c |", 3, {"|", " a \\| b | c ", "|"}, {"a | b", "c"}},
    {"escaped backslash before a pipe", "| a \\\\| b |", 3, {"|", " a \\\\| b ", "|"}, {"a \\", "b"}},
    {"other backslashes stay", "| a \\x b |", 3, {"|", " a \\x b ", "|"}, {"a \\x b"}},
    {"escaped last pipe is no closing pipe", "a | b\\|", 0, {"", "a | b\\|", ""}, {"a", "b|"}},
    {"escaped backslash before the last pipe", "a | b\\\\|", 0, {"", "a | b\\\\", "|"}, {"a", "b\\"}},
    {"trailing pipe alone takes no opening pipe", "| 1 | 2 |", 2, {"", "| 1 | 2 ", "|"}, {"", "1", "2"}},
    {"no pipes takes no opening pipe", " | b", 0, {"", " | b", ""}, {"", "b"}},
    {"no pipes still takes a closing pipe", "a | b |", 0, {"", "a | b ", "|"}, {"a", "b"}},
    {"leading pipe alone keeps an empty last cell", "| a |  ", 1, {"|", " a |  ", ""}, {"a", ""}},
    {"unspecified variant splits as both pipes", "| a |", -99, {"|", " a ", "|"}, {"a"}},
    {"cells lose horizontal white space", "|\ta\xC2\xA0| b  |", 3, {"|", "\ta\xC2\xA0| b  ", "|"}, {"a", "b"}},
    {"final line separator belongs to no component", "| a |\xE2\x80\xA8", 3, {"|", " a ", "|"}, {"a"}},
    {"line separator inside a cell stays", "| a\xE2\x80\xA8 | b |", 3, {"|", " a\xE2\x80\xA8 | b ", "|"},
     {"a\xE2\x80\xA8", "b"}},
    {"cells stay text", "| 42 | true | 3.5 |", 3, {"|", " 42 | true | 3.5 ", "|"}, {"42", "true", "3.5"}},
};

class MarkdownRowSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(MarkdownRowSplitTest, SplitsAroundOuterPipesAndIntoCells)
{
    const SplitCase& c = GetParam();
    const MarkdownRowComponents components = MarkdownRowComponents::split(c.row, {c.variant});
    EXPECT_EQ((std::vector<std::string>{std::string(components.leading), std::string(components.body),
                                        std::string(components.trailing)}),
              c.components);
    EXPECT_EQ(MarkdownTableContentsFactory::cellTexts(c.row, {c.variant}), c.cells);
}

INSTANTIATE_TEST_SUITE_P(Rows, MarkdownRowSplitTest, testing::ValuesIn(splitCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

std::string randomRow(std::mt19937_64& random)
{
    static const std::vector<std::string> pieces = {"|", "|", "|", " ", " ", " ", "a", "b", "\\", "-", "\t",
                                                    "\xE2\x80\xA8", "\xC3\xA9", "\v"};
    std::string row;
    const std::size_t length = random() % 10;
    for (std::size_t i = 0; i < length; ++i)
        row += pieces[random() % pieces.size()];
    return row;
}

// Where the splitting deliberately differs from the patterns: white space before the opening
// pipe that the pattern does not take (more than three spaces, or other white space), and a
// closing pipe that a backslash escapes.
bool differsOnPurpose(std::string_view row, bool leadingPipe)
{
    const std::size_t firstPipe = row.find('|');
    if (leadingPipe && firstPipe != std::string_view::npos && firstPipe > 0
        && row.find_first_not_of(" \t") == firstPipe && (firstPipe > 3 || row.substr(0, firstPipe).find('\t') != std::string_view::npos))
        return true;
    const std::string_view body = row.ends_with("\xE2\x80\xA8") ? row.substr(0, row.size() - 3)
                                : row.ends_with("\v") ? row.substr(0, row.size() - 1) : row;
    return body.ends_with("\\|");
}

TEST(MarkdownRowComponents, AgreesWithThePatternsWhereTheyMatch)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 8000; ++i) {
        const std::string row = randomRow(random);
        for (const auto& [variant, pattern] : {std::pair{3, defaultRowPattern}, std::pair{1, defaultRowPattern},
                                                 std::pair{0, defaultRowPattern}, std::pair{2, trailingPipeRowPattern}}) {
            auto expected = regexFind(row, pattern);
            if (!expected || differsOnPurpose(row, variant % 2 == 1))
                continue;
            std::string& leading = (*expected)[0];
            // Without a leading pipe, the pattern's opening pipe is the first cell's end.
            if (variant % 2 == 0 && leading.find('|') != std::string::npos)
                continue;
            // Spaces without a pipe after them are part of the first cell, trimmed either way.
            if (leading.find('|') == std::string::npos) {
                (*expected)[1].insert(0, leading);
                leading.clear();
            }
            SCOPED_TRACE(visible(row) + " variant " + std::to_string(variant));
            const MarkdownRowComponents components = MarkdownRowComponents::split(row, {variant});
            ASSERT_EQ((std::vector<std::string>{std::string(components.leading), std::string(components.body),
                                                std::string(components.trailing)}),
                      *expected);
        }
    }
}

} // namespace
