#include "formats/json/JSONFlatArrayParser.h"

#include "JSONTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace json {
namespace {

using testing_support::member;

struct ParseCase {
    std::string input;
    std::optional<std::size_t> objectCount; // none: refused
    std::string rest = "";
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.input; }

class JSONFlatArrayParserParses : public testing::TestWithParam<ParseCase> {};

TEST_P(JSONFlatArrayParserParses, orRefusesTheArray)
{
    const ParseCase& c = GetParam();
    std::string_view input = c.input;
    if (!c.objectCount) {
        EXPECT_THROW(JSONFlatArrayParser::parse(input), JSONParseError) << c.input;
        return;
    }
    EXPECT_EQ(JSONFlatArrayParser::parse(input).size(), *c.objectCount) << c.input;
    EXPECT_EQ(input, c.rest) << c.input;
}

INSTANTIATE_TEST_SUITE_P(Arrays, JSONFlatArrayParserParses,
    testing::Values(
        ParseCase{"[]", 0}, ParseCase{"[ \n ]", 0}, ParseCase{"[\n\n]", 0},
        ParseCase{"[,]", 0}, ParseCase{"[, ]", 0}, ParseCase{"[ ,]", std::nullopt}, ParseCase{"[,,]", std::nullopt},
        ParseCase{"[{}]", 1}, ParseCase{"[ \n{} \n]", 1}, ParseCase{"[ {} , {\"a\":1} ]", 2},
        ParseCase{"[{},]", 1}, ParseCase{"[{} ,]", 1}, ParseCase{"[{}, ]", 1}, ParseCase{"[{} , ]", 1},
        ParseCase{"[{},,]", std::nullopt}, ParseCase{"[{}{}]", std::nullopt}, ParseCase{"[{},{]", std::nullopt},
        ParseCase{"[{\"a\":}]", std::nullopt}, ParseCase{"[{\"a\":[]}]", std::nullopt},
        ParseCase{"[1]", std::nullopt}, ParseCase{"[[]]", std::nullopt}, ParseCase{"[\"a\"]", std::nullopt},
        ParseCase{"[", std::nullopt}, ParseCase{"[{}", std::nullopt}, ParseCase{"[{},", std::nullopt},
        ParseCase{"", std::nullopt}, ParseCase{"{}", std::nullopt}, ParseCase{"x[]", std::nullopt},
        ParseCase{"[{}] trailing", 1, " trailing"}, ParseCase{"[][]", 0, "[]"},
        // A byte-order mark and whitespace before the bracket are skipped.
        ParseCase{"\xEF\xBB\xBF[{}]", 1}, ParseCase{" \r\n\t[{}]", 1}, ParseCase{"\xEF\xBB\xBF \n[]", 0}));

TEST(JSONFlatArrayParser, readsObjectsInDocumentOrder)
{
    std::string_view input = R"([{"a":1},{"b":"x","a":2},{}])";
    const std::vector<JSONObject> objects = JSONFlatArrayParser::parse(input);
    const std::vector<JSONObject> expected = {
        JSONObject{member("a", 1)}, JSONObject{member("b", "x"), member("a", 2)}, JSONObject{}};
    EXPECT_EQ(objects, expected);
}

TEST(JSONFlatArrayParser, printsCompactAndPrettyLayouts)
{
    const std::vector<JSONObject> two = {JSONObject{member("a", 1)}, JSONObject{member("a", 2)}};
    const std::vector<JSONObject> none;
    const struct {
        const std::vector<JSONObject>& objects;
        PrinterOptions options;
        std::string text;
    } cases[] = {
        {two, PrinterOptions(), R"([{"a":1},{"a":2}])"},
        {two, PrinterOptions::prettyPrinted(), "[\n  {\n    \"a\": 1\n  },\n  {\n    \"a\": 2\n  }\n]"},
        {none, PrinterOptions(), "[]"},
        {none, PrinterOptions::prettyPrinted(), "[\n\n]"},
    };
    for (const auto& c : cases) {
        std::string out;
        JSONFlatArrayParser(c.options).print(c.objects, out);
        EXPECT_EQ(out, c.text);
    }
}

TEST(JSONFlatArrayParser, prettyAndCompactTextsConvertIntoEachOther)
{
    const std::string pretty = "[\n  {\n    \"t\": \"x\",\n    \"i\": -3,\n    \"b\": false,\n    \"n\": null\n  },"
                               "\n  {\n  }\n]";
    std::string_view input = pretty;
    std::string compact;
    JSONFlatArrayParser().print(JSONFlatArrayParser::parse(input), compact);
    EXPECT_EQ(compact, R"([{"t":"x","i":-3,"b":false,"n":null},{}])");

    input = compact;
    std::string again;
    JSONFlatArrayParser(PrinterOptions::prettyPrinted()).print(JSONFlatArrayParser::parse(input), again);
    EXPECT_EQ(again, pretty);
}

TEST(JSONFlatArrayParser, writerTakesRowsAsViews)
{
    const JSONMemberView row[] = {{"k", JSONScalarView::makeString("v")}, {"d", JSONScalarView::makeDouble(0.5)}};
    const std::pair<PrinterOptions, std::string> cases[] = {
        {PrinterOptions(), R"([{"k":"v","d":0.5},{}])"},
        {PrinterOptions::prettyPrinted(), "[\n  {\n    \"k\": \"v\",\n    \"d\": 0.5\n  },\n  {\n  }\n]"},
    };
    for (const auto& [options, text] : cases) {
        std::string out;
        JSONArrayWriter writer(options, out);
        writer.write(row);
        writer.write(std::span<const JSONMemberView>());
        writer.finish();
        EXPECT_EQ(out, text);
    }
}

} // namespace
} // namespace json
