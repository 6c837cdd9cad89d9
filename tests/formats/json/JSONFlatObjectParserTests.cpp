#include "formats/json/JSONFlatObjectParser.h"

#include "JSONTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace json {
namespace {

using testing_support::member;

struct ParseCase {
    std::string input;
    std::optional<JSONObject> object; // none: refused
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.input; }

class JSONFlatObjectParserParses : public testing::TestWithParam<ParseCase> {};

TEST_P(JSONFlatObjectParserParses, orRefusesTheObject)
{
    const ParseCase& c = GetParam();
    std::string_view input = c.input;
    if (!c.object) {
        EXPECT_THROW(JSONFlatObjectParser::parse(input), JSONParseError) << c.input;
        return;
    }
    const JSONObject object = JSONFlatObjectParser::parse(input);
    EXPECT_EQ(object, *c.object) << c.input;
    EXPECT_TRUE(input.empty()) << c.input;
}

INSTANTIATE_TEST_SUITE_P(Objects, JSONFlatObjectParserParses,
    testing::Values(
        ParseCase{"{}", JSONObject{}},
        ParseCase{"{ \n\t}", JSONObject{}},
        ParseCase{"{,}", JSONObject{}},
        ParseCase{"{, }", JSONObject{}},
        ParseCase{"{ ,}", std::nullopt},
        ParseCase{"{,,}", std::nullopt},
        ParseCase{R"({"a":1,"b":"x"})", JSONObject{member("a", 1), member("b", "x")}},
        ParseCase{R"({"a":1,"b":2,})", JSONObject{member("a", 1), member("b", 2)}},
        ParseCase{R"({"a":1 , })", JSONObject{member("a", 1)}},
        ParseCase{R"({"a":1,,})", std::nullopt},
        ParseCase{" {\"a\":1}", std::nullopt},
        ParseCase{"{ \"a\" : 1 , \"b\"\t:\n\"x\" \r\n}", JSONObject{member("a", 1), member("b", "x")}},
        ParseCase{"{\xE3\x80\x80\"a\"\xC2\xA0:\xE2\x80\xA8null\xE2\x80\x89}", JSONObject{member("a", JSONScalar())}},
        ParseCase{R"({"":""})", JSONObject{member("", "")}},
        // A key met again keeps its first place and takes its last value.
        ParseCase{R"({"a":1,"b":2,"a":3})", JSONObject{member("a", 3), member("b", 2)}},
        ParseCase{"{\"caf\xC3\xA9\":1,\"cafe\xCC\x81\":2}", JSONObject{member("caf\xC3\xA9", 2)}},
        ParseCase{"{\"caf\\u00e9\":1,\"caf\xC3\xA9\":2}", JSONObject{member("caf\xC3\xA9", 2)}},
        ParseCase{R"({"a\"b":1})", JSONObject{member("a\"b", 1)}},
        ParseCase{R"({"a":{"b":1}})", std::nullopt},
        ParseCase{R"({"a":[1]})", std::nullopt},
        ParseCase{R"({"a":1)", std::nullopt},
        ParseCase{R"({"a":1,)", std::nullopt},
        ParseCase{R"({"a" 1})", std::nullopt},
        ParseCase{R"({"a":})", std::nullopt},
        ParseCase{R"({a:1})", std::nullopt},
        ParseCase{R"({"a":12abc})", std::nullopt},
        ParseCase{R"({"a":0x10})", std::nullopt},
        ParseCase{R"({"a":1 "b":2})", std::nullopt},
        ParseCase{R"({"a":1.5.3})", std::nullopt}));

TEST(JSONFlatObjectParser, leavesWhatFollowsTheClosingBrace)
{
    std::string_view input = R"({"a":1}, {"b":2}])";
    JSONFlatObjectParser::parse(input);
    EXPECT_EQ(input, R"(, {"b":2}])");
}

TEST(JSONFlatObjectParser, namesTheLineAndColumnOfAFault)
{
    std::string_view input = "{\"a\":1,\n \"b\" 2}";
    try {
        JSONFlatObjectParser::parse(input);
        FAIL() << "the missing colon was accepted";
    } catch (const JSONParseError& error) {
        EXPECT_EQ(error.line(), 2u);
        EXPECT_EQ(error.column(), 6u);
        EXPECT_EQ(error.expected(), "\":\" after the key");
        EXPECT_STREQ(error.what(), "Invalid JSON at line 2, column 6: expected \":\" after the key.");
    }
}

TEST(JSONFlatObjectParser, keepsKeysUniqueInObjectsWithManyMembers)
{
    std::string text = "{";
    for (int i = 0; i < 1000; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k3\":-3,\"K\\u212a\":1,\"K\xE2\x84\xAA\":2}"; // the Kelvin sign is a K
    std::string_view input = text;
    const JSONObject object = JSONFlatObjectParser::parse(input);
    ASSERT_EQ(object.size(), 1001u);
    EXPECT_EQ(object[3].value, JSONScalar::makeInt(-3));
    EXPECT_EQ(object[1000].key, "K\xE2\x84\xAA");
    EXPECT_EQ(object[1000].value, JSONScalar::makeInt(2));
    EXPECT_EQ(*object.find("KK"), JSONScalar::makeInt(2));
}

struct PrintCase {
    JSONObject object;
    PrinterOptions options;
    std::string text;
};

PrinterOptions prettyAt(std::string indentation)
{
    PrinterOptions options = PrinterOptions::prettyPrinted();
    options.indentation = std::move(indentation);
    return options;
}

TEST(JSONFlatObjectParser, printsCompactAndPrettyLayouts)
{
    const JSONObject ab{member("a", 1), member("b", "x")};
    const PrintCase cases[] = {
        {ab, PrinterOptions(), R"({"a":1,"b":"x"})"},
        {ab, prettyAt(""), "{\n  \"a\": 1,\n  \"b\": \"x\"\n}"},
        {ab, prettyAt("  "), "  {\n    \"a\": 1,\n    \"b\": \"x\"\n  }"},
        {JSONObject{}, PrinterOptions(), "{}"},
        {JSONObject{}, prettyAt(""), "{\n}"},
        {JSONObject{}, prettyAt("  "), "  {\n  }"},
        {JSONObject{member("q\"", "a\\b\n")}, PrinterOptions(), R"({"q\"":"a\\b\n"})"},
        {JSONObject{member("n", JSONScalar()), member("t", JSONScalar::makeBoolean(true)),
                    member("d", JSONScalar::makeDouble(2.0))},
         PrinterOptions(), R"({"n":null,"t":true,"d":2.0})"},
    };
    for (const PrintCase& c : cases) {
        std::string out;
        JSONFlatObjectParser(c.options).print(c.object, out);
        EXPECT_EQ(out, c.text);
    }
}

} // namespace
} // namespace json
