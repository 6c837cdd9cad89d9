#include "formats/json/JSONIntParser.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace json {
namespace {

using Error = JSONIntParser::Error;

struct Case {
    std::string input;
    std::optional<std::int64_t> value;
    std::optional<Error> error;
    std::string rest;
};

TEST(JSONIntParser, readsSignAndDigitsAndGivesWayToFractions)
{
    const Case cases[] = {
        {"42", 42, {}, ""},
        {"-42", -42, {}, ""},
        {"007", 7, {}, ""},
        {"+5", 5, {}, ""},
        {"-0", 0, {}, ""},
        {"+0", 0, {}, ""},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), {}, ""},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), {}, ""},
        {"999999999999999999}", 999999999999999999, {}, "}"},
        {"-1000000000000000000 ", -1000000000000000000, {}, " "},
        {"12abc", 12, {}, "abc"},
        {"0x10", 0, {}, "x10"},
        {"1,", 1, {}, ","},
        {"5-3", 5, {}, "-3"},
        {"1.5", {}, Error::floatingPointFound, "1.5"},
        {".5", {}, Error::floatingPointFound, ".5"},
        {"-.5", {}, Error::floatingPointFound, "-.5"},
        {"5.", {}, Error::floatingPointFound, "5."},
        {"1e5", {}, Error::floatingPointFound, "1e5"},
        {"2E-3", {}, Error::floatingPointFound, "2E-3"},
        {"", {}, Error::unexpectedFormat, ""},
        {"x1", {}, Error::unexpectedFormat, "x1"},
        {"e5", {}, Error::unexpectedFormat, "e5"},
        {"inf", {}, Error::unexpectedFormat, "inf"},
        // A lone sign or an out-of-range value: the scanned text is removed.
        {"-", {}, Error::invalidInteger, ""},
        {"-e", {}, Error::invalidInteger, "e"},
        {"+-1", {}, Error::invalidInteger, "-1"},
        {"9223372036854775808", {}, Error::invalidInteger, ""},
        {"-9223372036854775809,", {}, Error::invalidInteger, ","},
    };
    for (const Case& c : cases) {
        std::string_view input = c.input;
        const auto result = JSONIntParser::read(input);
        if (c.value) {
            ASSERT_TRUE(result.ok()) << c.input;
            EXPECT_EQ(result.value(), *c.value) << c.input;
        } else {
            ASSERT_FALSE(result.ok()) << c.input;
            EXPECT_EQ(result.error(), *c.error) << c.input;
        }
        EXPECT_EQ(input, c.rest) << c.input;
    }
}

TEST(JSONIntParser, printsPlainDecimalText)
{
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "0"}, {3, "3"}, {-42, "-42"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        JSONIntParser::print(value, out);
        EXPECT_EQ(out, text);
    }
}

} // namespace
} // namespace json
