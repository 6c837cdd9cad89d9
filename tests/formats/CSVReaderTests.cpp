#include "formats/CSVReader.h"

#include "CSVTestSupport.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::string_literals;

struct ParseCase {
    const char* name;
    std::string text;
    char delimiter;
    CSVRecords records;
};

const ParseCase parseCases[] = {
    {"empty text has no record", "", ',', {}},
    {"byte-order mark only", "\xEF\xBB\xBF", ',', {}},
    {"header and rows", "Name,Age\nAnn,31\nBob", ',', {{"Name", "Age"}, {"Ann", "31"}, {"Bob"}}},
    {"final line feed adds no record", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}},
    {"CR LF ends records", "a,b\r\n1,2\r\n", ',', {{"a", "b"}, {"1", "2"}}},
    {"lone CR ends records", "a,b\r1,2\r", ',', {{"a", "b"}, {"1", "2"}}},
    {"mixed line ends", "a\rb\r\nc\nd", ',', {{"a"}, {"b"}, {"c"}, {"d"}}},
    {"blank line is a record", "a,b\n\n1,2", ',', {{"a", "b"}, {""}, {"1", "2"}}},
    {"blank CR LF line is a record", "a\r\n\r\nb", ',', {{"a"}, {""}, {"b"}}},
    {"blank last line is a record", "a\n\n", ',', {{"a"}, {""}}},
    {"a lone line feed", "\n", ',', {{""}}},
    {"more fields than the header are kept", "a,b\n1,2,3", ',', {{"a", "b"}, {"1", "2", "3"}}},
    {"delimiter at the end", "a,", ',', {{"a", ""}}},
    {"white space before a field is skipped", "a, b,\tc, \xC2\xA0" "d", ',', {{"a", "b", "c", "d"}}},
    {"trailing white space is kept", "a ,b\t", ',', {{"a ", "b\t"}}},
    {"white space only", "  \n", ',', {{""}}},
    {"tab delimiter is not white space", "\ta\t b", '\t', {{"", "a", "b"}}},
    {"tab after a closing quote is the delimiter", "\"a\"\t \"b\" \t", '\t', {{"a", "b", ""}}},
    {"other delimiters are text", "a,b;c\td", ';', {{"a,b", "c\td"}}},
    {"quoted delimiter", "\"a, b\",c", ',', {{"a, b", "c"}}},
    {"doubled quotes", "\"say \"\"hi\"\"\"", ',', {{"say \"hi\""}}},
    {"quoted line feed", "\"a\nb\",c\nd,e", ',', {{"a\nb", "c"}, {"d", "e"}}},
    {"quoted CR LF is kept", "\"a\r\nb\"\r\nc", ',', {{"a\r\nb"}, {"c"}}},
    {"quoted empty fields", "\"\",\"\"", ',', {{"", ""}}},
    {"white space before an opening quote", "x, \"a,b\"", ',', {{"x", "a,b"}}},
    {"white space after a closing quote", "\"a\"  ,\"b\" \nc", ',', {{"a", "b"}, {"c"}}},
    {"quote after a closing quote reopens", "\"a\" \"b\"", ',', {{"a\"b"}}},
    {"doubled quotes in an unquoted field", "a\"\"b,\"\"", ',', {{"a\"b", ""}}},
    {"several unescaped fields in a record", "\"a\"\"\",b\"\",\"\"\"c\"", ',', {{"a\"", "b\"", "\"c"}}},
    {"leading byte-order mark is dropped", "\xEF\xBB\xBF" "a,b", ',', {{"a", "b"}}},
    {"byte-order mark inside the text stays", "a,\xEF\xBB\xBF", ',', {{"a", "\xEF\xBB\xBF"}}},
    {"long fields",
     "0123456789abcdefghij,0123456789abcdefghijklmnop\"\"q\r\n0123456789abcdef\n0123456789abcdefghijklmnopqrstu\"\"",
     ',',
     {{"0123456789abcdefghij", "0123456789abcdefghijklmnop\"q"}, {"0123456789abcdef"}, {"0123456789abcdefghijklmnopqrstu\""}}},
    {"NUL bytes are text", "a\0b,c"s, ',', {{"a\0b"s, "c"}}},
};

class CSVParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(CSVParseTest, ReadsRecordsOfFields)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(readCSVRecords(c.text, c.delimiter), c.records);
}

TEST_P(CSVParseTest, FieldReaderAgreesAndCopiesOnlyUnescapedFields)
{
    const ParseCase& c = GetParam();
    const std::string_view input = c.text;
    CSVRecords records(1);
    CSVReader reader(input, c.delimiter);
    while (const auto field = reader.nextField()) {
        const bool inInput = !std::less<const char*>()(field->text.data(), input.data()) &&
                             !std::less<const char*>()(input.data() + input.size(), field->text.data());
        EXPECT_EQ(inInput, !field->unescaped) << testing::PrintToString(std::string(field->text));
        records.back().emplace_back(field->text);
        if (field->endsRecord)
            records.emplace_back();
    }
    records.pop_back();
    EXPECT_EQ(records, c.records);
}

INSTANTIATE_TEST_SUITE_P(Texts, CSVParseTest, testing::ValuesIn(parseCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

struct ErrorCase {
    std::string description;
    std::string text;
    CSVParseError::Kind kind;
    std::string character;
    std::size_t line;
    std::size_t field;
    std::string message;
};

const ErrorCase errorCases[] = {
    {"text after a closing quote", "\"a\"b", CSVParseError::Kind::nonQuote, "b", 1, 1,
     "Can't have non-quote here: b (line 1, field 1)"},
    {"white space, then text after a closing quote", "\"a\" b", CSVParseError::Kind::nonQuote, "b", 1, 1,
     "Can't have non-quote here: b (line 1, field 1)"},
    {"a character of two bytes", "x\n\"a\"\xC3\xA9", CSVParseError::Kind::nonQuote, "\xC3\xA9", 2, 1,
     "Can't have non-quote here: \xC3\xA9 (line 2, field 1)"},
    {"a lone quote in an unquoted field", "a\"b", CSVParseError::Kind::nonQuote, "b", 1, 1,
     "Can't have non-quote here: b (line 1, field 1)"},
    {"after CR LF", "a\r\nab\",c", CSVParseError::Kind::nonQuote, ",", 2, 1, "Can't have non-quote here: , (line 2, field 1)"},
    {"a quote that ends the text", "a\rb\"", CSVParseError::Kind::nonQuote, "", 2, 1, "Can't have non-quote here:  (line 2, field 1)"},
    {"in a later field", "a,b,c\n1,2,\"3\"x", CSVParseError::Kind::nonQuote, "x", 2, 3,
     "Can't have non-quote here: x (line 2, field 3)"},
    {"after a quoted field across lines", "a,b\n\"1\n2\r\n3\",\"4\"5", CSVParseError::Kind::nonQuote, "5", 4, 2,
     "Can't have non-quote here: 5 (line 4, field 2)"},
    {"after empty fields and a blank line", "a\n\n,,x\"y", CSVParseError::Kind::nonQuote, "y", 3, 3,
     "Can't have non-quote here: y (line 3, field 3)"},
    {"an unclosed quote", "\"abc", CSVParseError::Kind::unclosedQuote, "\"", 1, 1,
     "The double quote on line 1, field 1 is never closed"},
    {"an unclosed quote over lines", "a\r\nb,\"abc\nd", CSVParseError::Kind::unclosedQuote, "\"", 2, 2,
     "The double quote on line 2, field 2 is never closed"},
};

class CSVParseErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(CSVParseErrors, NameTheCharacterLineAndField)
{
    const ErrorCase& c = GetParam();
    try {
        readCSVRecords(c.text, ',');
        ADD_FAILURE() << "parsed without error";
    } catch (const CSVParseError& error) {
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.character(), c.character);
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(error.field(), c.field);
        EXPECT_EQ(error.what(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, CSVParseErrors, testing::ValuesIn(errorCases),
                         [](const auto& info) { return testCaseName(info.param.description); });

} // namespace
