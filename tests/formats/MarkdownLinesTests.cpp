#include "formats/MarkdownLines.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
    LineEnding lineEnding;
};

const SplitCase splitCases[] = {
    {"empty text is one empty line", "", {""}, LineEnding::lf},
    {"text without line end", "abc", {"abc"}, LineEnding::lf},
    {"line feeds", "a\nb", {"a", "b"}, LineEnding::lf},
    {"final line feed gives a last empty line", "a\n", {"a", ""}, LineEnding::lf},
    {"empty lines stay", "a\n\n\nb", {"a", "", "", "b"}, LineEnding::lf},
    {"CR LF pairs", "a\r\nb\r\n", {"a", "b", ""}, LineEnding::crlf},
    {"lone CRs", "a\rb\r", {"a", "b", ""}, LineEnding::cr},
    {"CR CR LF is an empty line between", "a\r\r\nb", {"a", "", "b"}, LineEnding::cr},
    {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}, LineEnding::lf},
    {"the first line end is recorded", "a\r\nb\nc\rd", {"a", "b", "c", "d"}, LineEnding::crlf},
    {"a lone line end", "\r\n", {"", ""}, LineEnding::crlf},
    {"other terminators stay in the line", "a\vb\fc\xE2\x80\xA8" "d", {"a\vb\fc\xE2\x80\xA8" "d"}, LineEnding::lf},
    {"lines are not trimmed", "  a\t \n\tb ", {"  a\t ", "\tb "}, LineEnding::lf},
};

class MarkdownLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(MarkdownLinesTest, SplitsAtEveryLineEnd)
{
    const SplitCase& c = GetParam();
    const MarkdownLines split = MarkdownLines::split(c.text);
    EXPECT_EQ(std::vector<std::string>(split.lines.begin(), split.lines.end()), c.lines);
    EXPECT_EQ(split.lineEnding, c.lineEnding);
}

INSTANTIATE_TEST_SUITE_P(Texts, MarkdownLinesTest, testing::ValuesIn(splitCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(MarkdownLines, JoinedWithTheRecordedLineEndTheyGiveTheTextBack)
{
    for (const std::string text : {"a\r\nb\r\n\r\nc", "a\rb\r", "x\ny\n", ""}) {
        const MarkdownLines split = MarkdownLines::split(text);
        std::string joined;
        for (std::size_t i = 0; i < split.lines.size(); ++i) {
            if (i > 0)
                joined += lineEndingText(split.lineEnding);
            joined += split.lines[i];
        }
        EXPECT_EQ(joined, text);
    }
}

// A long text is split in parts on several threads: lines of every ending, empty ones and runs
// of carriage returns keep their order and their bounds wherever the parts meet.
TEST(MarkdownLines, SplitsALongTextOfMixedLineEndsAsShortOnes)
{
    const char* const endings[] = {"\n", "\r\n", "\r", "\n\n", "\r\r\n"};
    std::string text = "\r";
    std::vector<std::string> expected = {""};
    for (std::size_t i = 0; text.size() < (std::size_t(6) << 20); ++i) {
        const std::string line = "| " + std::to_string(i) + " | " + std::string(i % 37, 'x') + " |";
        text += line;
        text += endings[i % 5];
        expected.push_back(line);
        if (i % 5 == 3 || i % 5 == 4)
            expected.push_back("");
    }
    expected.push_back("");
    const MarkdownLines split = MarkdownLines::split(text);
    EXPECT_EQ(split.lineEnding, LineEnding::cr);
    ASSERT_EQ(split.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(split.lines[i], expected[i]) << i;
}

} // namespace
