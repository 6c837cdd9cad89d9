#include "formats/MarkdownCodeFence.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

struct OpeningCase {
    const char* name;
    std::string line;
    std::optional<std::pair<char, std::size_t>> fence;
};

const OpeningCase openingCases[] = {
    {"three backticks", "```", std::pair{'`', std::size_t(3)}},
    {"three tildes", "~~~", std::pair{'~', std::size_t(3)}},
    {"a longer run", "`````", std::pair{'`', std::size_t(5)}},
    {"an info text", "```sh", std::pair{'`', std::size_t(3)}},
    {"an info text with a pipe", "``` sh | x", std::pair{'`', std::size_t(3)}},
    {"three spaces before", "   ~~~~", std::pair{'~', std::size_t(4)}},
    {"a backtick after a tilde fence", "~~~ a`b", std::pair{'~', std::size_t(3)}},
    {"two backticks", "``", std::nullopt},
    {"four spaces before", "    ```", std::nullopt},
    {"a tab before", "\t```", std::nullopt},
    {"a backtick after a backtick fence", "```a`", std::nullopt},
    {"mixed characters", "``~", std::nullopt},
    {"text before", "a ```", std::nullopt},
    {"empty", "", std::nullopt},
    {"spaces only", "   ", std::nullopt},
};

class MarkdownCodeFenceOpening : public testing::TestWithParam<OpeningCase> {};

TEST_P(MarkdownCodeFenceOpening, TellsTheFenceALineOpens)
{
    const std::optional<MarkdownCodeFence> fence = MarkdownCodeFence::opening(GetParam().line);
    ASSERT_EQ(fence.has_value(), GetParam().fence.has_value());
    if (fence) {
        EXPECT_EQ(fence->character, GetParam().fence->first);
        EXPECT_EQ(fence->length, GetParam().fence->second);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, MarkdownCodeFenceOpening, testing::ValuesIn(openingCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

struct ClosingCase {
    const char* name;
    MarkdownCodeFence fence;
    std::string line;
    bool closes;
};

const ClosingCase closingCases[] = {
    {"the same run", {'`', 3}, "```", true},
    {"a longer run", {'`', 3}, "`````", true},
    {"a shorter run", {'`', 4}, "```", false},
    {"the other character", {'`', 3}, "~~~", false},
    {"spaces and a tab after", {'~', 3}, "~~~ \t", true},
    {"text after", {'`', 3}, "``` x", false},
    {"three spaces before", {'`', 3}, "   ```", true},
    {"four spaces before", {'`', 3}, "    ```", false},
    {"a line of code", {'`', 3}, "ls | wc -l", false},
};

class MarkdownCodeFenceClosing : public testing::TestWithParam<ClosingCase> {};

TEST_P(MarkdownCodeFenceClosing, ClosesOnlyOnARunAtLeastAsLong)
{
    EXPECT_EQ(GetParam().fence.isClosedBy(GetParam().line), GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(Lines, MarkdownCodeFenceClosing, testing::ValuesIn(closingCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
