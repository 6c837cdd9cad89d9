#include "formats/LineEnds.h"
#include "formats/json/JSONLineEnds.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

struct LineEndsCase {
    const char* name;
    std::string text;
    LineEnds delimited;
    LineEnds json;
};

const LineEndsCase lineEndsCases[] = {
    {"no line end", "[{\"a\":1}]", {LineEnding::lf, false}, {LineEnding::lf, false}},
    {"line feed at the end", "[{\"a\":1}]\n", {LineEnding::lf, true}, {LineEnding::lf, true}},
    {"CR LF at the end", "[{\"a\":1}]\r\n", {LineEnding::crlf, true}, {LineEnding::crlf, true}},
    {"lone CR at the end", "[{\"a\":1}]\r", {LineEnding::cr, true}, {LineEnding::cr, true}},
    {"CR LF after the opening bracket", "[\r\n{\"a\":1}\r\n]", {LineEnding::crlf, false}, {LineEnding::crlf, false}},
    {"the first line end decides", "a\r\nb\nc\rd\n", {LineEnding::crlf, true}, {LineEnding::crlf, true}},
    {"a line break in quotes is text", "\"x\ny\",b\r\n1,2", {LineEnding::crlf, false}, {LineEnding::lf, false}},
    {"a doubled quote stays in the field", "\"x\"\"\ny\"\rz", {LineEnding::cr, false}, {LineEnding::lf, false}},
    {"empty text", "", {LineEnding::lf, false}, {LineEnding::lf, false}},
};

class LineEndsOfText : public testing::TestWithParam<LineEndsCase> {};

TEST_P(LineEndsOfText, areFoundAsEachReaderReads)
{
    const LineEndsCase& c = GetParam();
    EXPECT_EQ(delimitedTextLineEnds(c.text), c.delimited);
    EXPECT_EQ(json::jsonTextLineEnds(c.text), c.json);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEndsOfText, testing::ValuesIn(lineEndsCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(ConvertLineFeeds, writesEachLineFeedFromTheStartOnAsTheLineEnd)
{
    const std::pair<LineEnding, std::string> cases[] = {
        {LineEnding::lf, "\n\na\nb\n"}, {LineEnding::crlf, "\n\na\r\nb\r\n"}, {LineEnding::cr, "\n\na\rb\r"}};
    for (const auto& [ending, expected] : cases) {
        std::string text = "\n\na\nb\n";
        convertLineFeeds(text, 2, ending);
        EXPECT_EQ(text, expected);
    }
}

} // namespace
