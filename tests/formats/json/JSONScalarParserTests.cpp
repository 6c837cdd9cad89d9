#include "formats/json/JSONScalarParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace json {
namespace {

struct Case {
    std::string input;
    JSONScalar value;
    std::string rest;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.input; }

JSONScalar integer(std::int64_t value) { return JSONScalar::makeInt(value); }
JSONScalar real(double value) { return JSONScalar::makeDouble(value); }

class JSONScalarParserReads : public testing::TestWithParam<Case> {};

// The order of the readers decides between integer and double.
TEST_P(JSONScalarParserReads, theValueAndTheWhitespaceAroundIt)
{
    const Case& c = GetParam();
    std::string_view input = c.input;
    const std::optional<JSONScalar> value = JSONScalarParser::parse(input);
    ASSERT_TRUE(value.has_value()) << c.input;
    EXPECT_EQ(static_cast<int>(value->kind()), static_cast<int>(c.value.kind())) << c.input;
    if (c.value.kind() == JSONScalar::Kind::double_ && std::isnan(c.value.doubleValue()))
        EXPECT_TRUE(std::isnan(value->doubleValue())) << c.input;
    else
        EXPECT_EQ(*value, c.value) << c.input;
    EXPECT_EQ(input, c.rest) << c.input;
}

INSTANTIATE_TEST_SUITE_P(Values, JSONScalarParserReads,
    testing::Values(
        Case{"42", integer(42), ""}, Case{"-42", integer(-42), ""}, Case{"007", integer(7), ""},
        Case{"+5", integer(5), ""}, Case{"-0", integer(0), ""}, Case{"+0", integer(0), ""},
        Case{"9223372036854775807", integer(std::numeric_limits<std::int64_t>::max()), ""},
        Case{"-9223372036854775808", integer(std::numeric_limits<std::int64_t>::min()), ""},
        Case{"9223372036854775808", real(9223372036854775808.0), ""},
        Case{"1.5", real(1.5), ""}, Case{".5", real(0.5), ""}, Case{"-.5", real(-0.5), ""},
        Case{"5.", real(5.0), ""}, Case{"1e5", real(100000.0), ""}, Case{"2E-3", real(0.002), ""},
        Case{"-1e+100", real(-1e100), ""}, Case{"1e-05", real(0.00001), ""},
        Case{"inf", real(std::numeric_limits<double>::infinity()), ""},
        Case{"-Infinity", real(-std::numeric_limits<double>::infinity()), ""},
        Case{"nan", real(std::nan("")), ""},
        // The integer reader succeeds on what stands before the letters; the
        // object reader then refuses what is left.
        Case{"0x10", integer(0), "x10"}, Case{"12abc", integer(12), "abc"},
        Case{"true", JSONScalar::makeBoolean(true), ""}, Case{"false", JSONScalar::makeBoolean(false), ""},
        Case{"null", JSONScalar::makeNull(), ""}, Case{"nullx", JSONScalar::makeNull(), "x"},
        Case{R"("true")", JSONScalar::makeString("true"), ""}, Case{R"("12")", JSONScalar::makeString("12"), ""},
        Case{" \t\n\r 42 \r\n,", integer(42), ","},
        Case{"\xE3\x80\x80\f\v\"x\"\xC2\xA0}", JSONScalar::makeString("x"), "}"}));

TEST(JSONScalarParser, refusesWhatNoReaderTakesAndLeavesTheInput)
{
    for (const std::string text : {"", " ", "-", "+", "True", "tru", "Null", "NULL", "{}", "[1]", "\"abc", "x", ","}) {
        std::string_view input = text;
        JSONTextPool pool;
        JSONFailure failure;
        JSONScalarView value;
        EXPECT_FALSE(JSONScalarParser::read(input, pool, failure, value)) << text;
        EXPECT_EQ(input, text);
        EXPECT_NE(failure.at, nullptr) << text;
    }
}

TEST(JSONScalarParser, printsEachKindAndReadsItBackAsTheSameKind)
{
    const std::pair<JSONScalar, std::string> cases[] = {
        {integer(3), "3"},
        {integer(-0), "0"},
        {real(3.0), "3.0"},
        {real(1e-5), "1e-05"},
        {JSONScalar::makeBoolean(true), "true"},
        {JSONScalar::makeNull(), "null"},
        {JSONScalar::makeString("a\"b"), R"("a\"b")"},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        JSONScalarParser::print(value, out);
        EXPECT_EQ(out, text);
        std::string_view input = out;
        EXPECT_EQ(JSONScalarParser::parse(input), value) << text;
    }
}

} // namespace
} // namespace json
