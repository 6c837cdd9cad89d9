#include "urlcommands/URLSchemeBasedSelection.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

struct SelectionCase {
    const char* name;
    Payload queryItems;
    URLSchemeBasedSelection selection;
};

using S = URLSchemeBasedSelection;
constexpr std::nullopt_t none = std::nullopt;

const SelectionCase selectionCases[] = {
    {"all three", {{"table", "1"}, {"row", "3"}, {"column", "2"}}, S{1, 2, 3}},
    {"none of them", {{"path", "/tmp/a"}}, S{}},
    {"empty payload", {}, S{}},
    {"table alone", {{"table", "2"}}, S{2, none, none}},
    {"row alone", {{"row", "3"}}, S{none, none, 3}},
    {"column alone", {{"column", "4"}}, S{none, 4, none}},
    {"zero and negative kept as read", {{"table", "-1"}, {"row", "0"}, {"column", "-7"}}, S{-1, -7, 0}},
    {"leading plus", {{"row", "+5"}}, S{none, none, 5}},
    {"leading zeros", {{"row", "007"}}, S{none, none, 7}},
    {"largest 64-bit number", {{"row", "9223372036854775807"}}, S{none, none, INT64_MAX}},
    {"smallest 64-bit number", {{"row", "-9223372036854775808"}}, S{none, none, INT64_MIN}},
    {"beyond 64 bits", {{"row", "9223372036854775808"}}, S{}},
    {"below 64 bits", {{"row", "-9223372036854775809"}}, S{}},
    {"no value", {{"row", none}}, S{}},
    {"empty value", {{"row", ""}}, S{}},
    {"leading space", {{"row", " 3"}}, S{}},
    {"trailing space", {{"row", "3 "}}, S{}},
    {"decimal point", {{"row", "3.0"}}, S{}},
    {"letters", {{"row", "3a"}}, S{}},
    {"hexadecimal", {{"row", "0x10"}}, S{}},
    {"only a sign", {{"row", "-"}}, S{}},
    {"two signs", {{"row", "+-3"}}, S{}},
    {"Arabic-Indic digits", {{"row", "\xD9\xA3"}}, S{}},
    {"names in capitals are not read", {{"TABLE", "1"}, {"Row", "2"}, {"COLUMN", "3"}}, S{}},
};

class URLSchemeBasedSelectionTest : public testing::TestWithParam<SelectionCase> {};

TEST_P(URLSchemeBasedSelectionTest, ReadsTheNumbersAsGiven)
{
    EXPECT_EQ(URLSchemeBasedSelection::fromQueryItems(GetParam().queryItems), GetParam().selection);
}

INSTANTIATE_TEST_SUITE_P(QueryItems, URLSchemeBasedSelectionTest, testing::ValuesIn(selectionCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
