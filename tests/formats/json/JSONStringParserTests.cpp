#include "formats/json/JSONStringParser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace json {
namespace {

using Error = JSONStringParser::Error;

struct ReadCase {
    std::string input;
    std::string text;
    std::string rest;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.input; }

class JSONStringParserReads : public testing::TestWithParam<ReadCase> {};

TEST_P(JSONStringParserReads, decodesTheLiteralAtTheFront)
{
    const ReadCase& c = GetParam();
    std::string_view input = c.input;
    const auto result = JSONStringParser::parse(input);
    ASSERT_TRUE(result.ok()) << c.input;
    EXPECT_EQ(result.value(), c.text) << c.input;
    EXPECT_EQ(input, c.rest) << c.input;
}

INSTANTIATE_TEST_SUITE_P(Literals, JSONStringParserReads,
    testing::Values(
        ReadCase{R"("")", "", ""},
        ReadCase{R"("abc",)", "abc", ","},
        ReadCase{R"("a":1})", "a", ":1}"},
        ReadCase{"\"line\nfeed\"", "line\nfeed", ""},
        ReadCase{R"("a\"b")", "a\"b", ""},
        ReadCase{R"("a\\")", "a\\", ""},
        ReadCase{R"("a\\"b")", "a\\", "b\""},
        ReadCase{R"("\/\b\f\n\r\t")", "/\b\f\n\r\t", ""},
        ReadCase{R"("\u00e9")", "\xC3\xA9", ""},
        ReadCase{R"("\u00E9\u0041")", "\xC3\xA9" "A", ""},
        ReadCase{R"("\u20AC")", "\xE2\x82\xAC", ""},
        ReadCase{R"("\u0000")", std::string(1, '\0'), ""},
        ReadCase{R"("\uD834\uDD1E")", "\xF0\x9D\x84\x9E", ""}, // a surrogate pair
        ReadCase{R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF", ""},
        // Pairs that JSON does not define stay as the characters written.
        ReadCase{R"("\a\x")", "\\a\\x", ""},
        ReadCase{R"("\u12G4")", "\\u12G4", ""},
        ReadCase{R"("\u12")", "\\u12", ""},
        ReadCase{R"("\uD800")", "\\uD800", ""},
        ReadCase{R"("\uDC00\uD800x")", "\\uDC00\\uD800x", ""},
        ReadCase{R"("\uD800\u0041")", "\\uD800A", ""},
        ReadCase{"\"\\\xC3\xA9\"", "\\\xC3\xA9", ""},
        // Bytes that are not UTF-8 become U+FFFD.
        ReadCase{"\"a\xFF" "b\"", "a\xEF\xBF\xBD" "b", ""},
        ReadCase{"\"\xC3\"", "\xEF\xBF\xBD", ""},
        ReadCase{"\"\xED\xA0\x80\"", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", ""},
        ReadCase{"\"caf\xC3\xA9 \xF0\x9F\x98\x80\"", "caf\xC3\xA9 \xF0\x9F\x98\x80", ""}));

TEST(JSONStringParser, keepsTextWithoutEscapesAsAViewIntoTheInput)
{
    const std::string_view document = R"("abc" "a\u00e9")";
    std::string_view input = document;
    JSONTextPool pool;
    const auto plain = JSONStringParser::read(input, pool);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.value().text.data(), document.data() + 1);
    EXPECT_TRUE(plain.value().ascii);

    input.remove_prefix(1);
    const auto decoded = JSONStringParser::read(input, pool);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.value().text, "a\xC3\xA9");
    EXPECT_FALSE(decoded.value().ascii);
    EXPECT_TRUE(input.empty());
}

TEST(JSONStringParser, refusesUnterminatedLiteralsAndLeavesTheInput)
{
    const std::pair<std::string, Error> cases[] = {
        {"", Error::missingQuotes},
        {"\"abc", Error::missingQuotes},
        {"abc\"", Error::missingQuotes},
        {"abc", Error::missingQuotes},
        {"\"abc\\", Error::escapedCharacterExpected},
        {"\"ab\\\"", Error::missingQuotes},
        {"\\", Error::escapedCharacterExpected},
        {"abc\\", Error::escapedCharacterExpected},
        {"ab\"c\\", Error::missingQuotes},
    };
    for (const auto& [text, error] : cases) {
        std::string_view input = text;
        const auto result = JSONStringParser::parse(input);
        ASSERT_FALSE(result.ok()) << text;
        EXPECT_EQ(result.error(), error) << text;
        EXPECT_EQ(input, text);
    }
}

TEST(JSONStringParser, printsOnlyTheEscapesJSONNeeds)
{
    const std::pair<std::string, std::string> cases[] = {
        {"abc", R"("abc")"},
        {"", R"("")"},
        {"a\"b", R"("a\"b")"},
        {"a\\b", R"("a\\b")"},
        {"\\u00e9", R"("\\u00e9")"},
        {"/", R"("/")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\0\x01\x1F", 3), R"("\u0000\u0001\u001f")"},
        {"\x7F caf\xC3\xA9 \xE2\x80\xA8", "\"\x7F caf\xC3\xA9 \xE2\x80\xA8\""},
        {"a\xFF", "\"a\xEF\xBF\xBD\""},
    };
    for (const auto& [text, literal] : cases) {
        std::string out;
        JSONStringParser().print(text, out);
        EXPECT_EQ(out, literal);
    }
}

TEST(JSONStringParser, prettyLiteralsStartOnALineOfTheirOwn)
{
    PrinterOptions options = PrinterOptions::prettyPrinted();
    options.indentation = "    ";
    std::string out = "{";
    JSONStringParser(options).print("abc", out);
    EXPECT_EQ(out, "{\n    \"abc\"");
}

TEST(JSONStringParser, printedTextsReadBackAsTheSameText)
{
    const std::string texts[] = {
        "plain", "a\"b\\c", "\\u00e9 stays six characters", "\\", "\\\"", std::string("nul\0byte", 8),
        "tab\there\nand\rthere", "\xF0\x9D\x84\x9E", "\\uD800",
    };
    for (const std::string& text : texts) {
        std::string literal;
        JSONStringParser::printLiteral(text, literal);
        std::string_view input = literal;
        const auto back = JSONStringParser::parse(input);
        ASSERT_TRUE(back.ok()) << literal;
        EXPECT_EQ(back.value(), text) << literal;
        EXPECT_TRUE(input.empty());
    }
}

TEST(JSONStringParser, literalsWithoutEscapesAreWrittenBackByteForByte)
{
    for (const std::string literal : {R"("abc")", R"("")", "\"caf\xC3\xA9 / \xE3\x80\x80\""}) {
        std::string_view input = literal;
        const auto text = JSONStringParser::parse(input);
        ASSERT_TRUE(text.ok());
        std::string out;
        JSONStringParser::printLiteral(text.value(), out);
        EXPECT_EQ(out, literal);
    }
}

} // namespace
} // namespace json
