#include "formats/json/JSONDoubleParser.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <cmath>
#include <limits>
#include <random>
#include <ostream>
#include <string>

namespace json {
namespace {

struct ReadCase {
    std::string input;
    double value;
    std::string rest;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.input; }

class JSONDoubleParserReads : public testing::TestWithParam<ReadCase> {};

TEST_P(JSONDoubleParserReads, theLongestNumberAtTheFront)
{
    const ReadCase& c = GetParam();
    std::string_view input = c.input;
    const auto value = JSONDoubleParser::read(input);
    ASSERT_TRUE(value.has_value()) << c.input;
    if (std::isnan(c.value))
        EXPECT_TRUE(std::isnan(*value)) << c.input;
    else
        EXPECT_EQ(*value, c.value) << c.input;
    EXPECT_EQ(input, c.rest) << c.input;
}

constexpr double infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Numbers, JSONDoubleParserReads,
    testing::Values(
        ReadCase{"1.5", 1.5, ""}, ReadCase{".5", 0.5, ""}, ReadCase{"5.", 5.0, ""}, ReadCase{"-.5", -0.5, ""},
        ReadCase{"-2.5E-3", -0.0025, ""}, ReadCase{"+7", 7.0, ""}, ReadCase{"1e5,", 100000.0, ","},
        ReadCase{"1e-05", 0.00001, ""}, ReadCase{"9223372036854775808", 9223372036854775808.0, ""},
        ReadCase{"0x1.8p1", 3.0, ""}, ReadCase{"0X10", 16.0, ""}, ReadCase{"0x.8", 0.5, ""},
        ReadCase{"-0x10", -16.0, ""}, ReadCase{"0x1.8p", 1.5, "p"},
        ReadCase{"inf", infinity, ""}, ReadCase{"INF", infinity, ""}, ReadCase{"Infinity", infinity, ""},
        ReadCase{"+inf", infinity, ""}, ReadCase{"-inf", -infinity, ""}, ReadCase{"Infinite", infinity, "inite"},
        ReadCase{"NaN", std::nan(""), ""}, ReadCase{"nan(1)", std::nan(""), "(1)"},
        ReadCase{"1e", 1.0, "e"}, ReadCase{"1e+", 1.0, "e+"}, ReadCase{"1.5.3", 1.5, ".3"},
        ReadCase{"12abc", 12.0, "abc"},
        // Beyond the double range the number reads as the C library reads it.
        ReadCase{"1e999", infinity, ""}, ReadCase{"-1e999", -infinity, ""}, ReadCase{"1e-999", 0.0, ""},
        ReadCase{"4.9406564584124654e-324", 4.9406564584124654e-324, ""}));

TEST(JSONDoubleParser, refusesTextsWithoutANumberAndLeavesThemUnread)
{
    for (const std::string text : {"", ".", "-", "+", "0x", ".e5", "e5", "x", "true", "0x1pA", "--1", "in"}) {
        std::string_view input = text;
        EXPECT_FALSE(JSONDoubleParser::read(input).has_value()) << text;
        EXPECT_EQ(input, text);
    }
}

TEST(JSONDoubleParser, printsTheShortestTextInTheAgreedLayout)
{
    const std::pair<double, std::string> cases[] = {
        {1.0, "1.0"},
        {0.5, "0.5"},
        {100.0, "100.0"},
        {123.456, "123.456"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.000015, "1.5e-05"},
        {-0.000015, "-1.5e-05"},
        {123456789012345.0, "123456789012345.0"},
        {1e15, "1000000000000000.0"},
        {9007199254740991.0, "9007199254740991.0"},
        {1e17, "1e+17"},
        {1e100, "1e+100"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        // JSON has no word for these: infinities as numbers beyond the double range, NaN as null.
        {infinity, "1e999"},
        {-infinity, "-1e999"},
        {std::nan(""), "null"},
        {-std::nan(""), "null"},
    };
    for (const auto& [value, text] : cases) {
        std::string out = "<";
        JSONDoubleParser::print(value, out);
        EXPECT_EQ(out, "<" + text);
    }
}

TEST(JSONDoubleParser, everyPrintedFiniteDoubleReadsBackAsTheSameDouble)
{
    std::mt19937_64 random(20240607);
    for (int i = 0; i < 20000; ++i) {
        double value = 0;
        const std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
            continue;
        std::string text;
        JSONDoubleParser::print(value, text);
        std::string_view input = text;
        const auto back = JSONDoubleParser::read(input);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, value) << text;
        EXPECT_TRUE(input.empty()) << text;
    }
}

TEST(JSONDoubleParser, printedInfinitiesReadBackAsTheSameInfinities)
{
    for (const double value : {infinity, -infinity}) {
        std::string text;
        JSONDoubleParser::print(value, text);
        std::string_view input = text;
        EXPECT_EQ(JSONDoubleParser::read(input), value) << text;
        EXPECT_TRUE(input.empty()) << text;
    }
}

// A decimal comma in the process locale must change nothing.
TEST(JSONDoubleParser, ignoresTheProcessLocale)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    std::string_view input = "1.5e300,";
    const auto value = JSONDoubleParser::read(input);
    std::string_view tiny = "2.5e-400"; // beyond the fast conversion: the C library's
    const auto underflow = JSONDoubleParser::read(tiny);
    std::string text;
    JSONDoubleParser::print(0.25, text);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(value, 1.5e300);
    EXPECT_EQ(underflow, 0.0);
    EXPECT_TRUE(tiny.empty());
    EXPECT_EQ(text, "0.25");
}

} // namespace
} // namespace json
