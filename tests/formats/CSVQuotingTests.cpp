#include "formats/CSVQuoting.h"

#include "CSVTestSupport.h"
#include "formats/CSVDelimiterGuess.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct QuotingCase {
    std::string field;
    char delimiter;
    std::size_t columns;
    CSVLine line;
    std::string written;
};

const QuotingCase quotingCases[] = {
    {"plain", ',', 2, CSVLine::row, "plain"},
    {"a,b", ',', 2, CSVLine::row, "\"a,b\""},
    {"a,b", ';', 2, CSVLine::row, "a,b"},
    {"a;b", ';', 2, CSVLine::row, "\"a;b\""},
    {"a\tb", '\t', 2, CSVLine::row, "\"a\tb\""},
    {"say \"hi\"", ';', 2, CSVLine::row, "\"say \"\"hi\"\"\""},
    {"\"", ',', 2, CSVLine::row, "\"\"\"\""},
    {"a\nb", ',', 2, CSVLine::row, "\"a\nb\""},
    {"a\rb", ',', 2, CSVLine::row, "\"a\rb\""},
    {" lead", ',', 2, CSVLine::row, "\" lead\""},
    {"\tlead", ',', 2, CSVLine::row, "\"\tlead\""},
    {"\xC2\xA0lead", ',', 2, CSVLine::row, "\"\xC2\xA0lead\""},
    {"trail ", ',', 2, CSVLine::row, "trail "},
    {"", ',', 2, CSVLine::row, ""},
    {"", ',', 1, CSVLine::row, "\"\""},
    {"", ',', 1, CSVLine::header, "\"\""},
    // The heading line decides the delimiter the text is read with.
    {"a,b", ';', 2, CSVLine::header, "\"a,b\""},
    {"a\tb", ',', 2, CSVLine::header, "\"a\tb\""},
    {"a;b", '\t', 2, CSVLine::header, "\"a;b\""},
    {"\xEF\xBB\xBF" "a", ',', 2, CSVLine::header, "\"\xEF\xBB\xBF" "a\""},
    {"\xEF\xBB\xBF" "a", ',', 2, CSVLine::row, "\xEF\xBB\xBF" "a"},
    // Characters whose Windows-1252 bytes are a byte-order mark.
    {"\xC3\xBF\xC3\xBE" "a", ',', 2, CSVLine::header, "\"\xC3\xBF\xC3\xBE" "a\""},
    {"\xC3\xBE\xC3\xBF", ',', 2, CSVLine::header, "\"\xC3\xBE\xC3\xBF\""},
    {"\xC3\xAF\xC2\xBB\xC2\xBF", ',', 2, CSVLine::header, "\"\xC3\xAF\xC2\xBB\xC2\xBF\""},
    {std::string("\0\0\xC3\xBE\xC3\xBF", 6), ',', 2, CSVLine::header, std::string("\"\0\0\xC3\xBE\xC3\xBF\"", 8)},
    {std::string("\0a", 2), ',', 2, CSVLine::header, std::string("\"\0a\"", 4)},
    {"\xC3\xBF\xC3\xBE" "a", ',', 2, CSVLine::row, "\xC3\xBF\xC3\xBE" "a"},
    {"\xC3\xBF" "a", ',', 2, CSVLine::header, "\xC3\xBF" "a"},
    // A single column is read back with the comma.
    {"a,b", ';', 1, CSVLine::row, "\"a,b\""},
    {"a;b", '\t', 1, CSVLine::row, "a;b"},
};

TEST(CSVQuoting, QuotesOnlyWhatReadingBackWouldChange)
{
    for (const QuotingCase& c : quotingCases) {
        const CSVQuoting quoting(c.delimiter, c.columns);
        EXPECT_EQ(quoting.quoted(c.field, c.line), c.written)
            << testing::PrintToString(c.field) << " delimiter " << testing::PrintToString(c.delimiter) << ", "
            << c.columns << " column(s), " << (c.line == CSVLine::header ? "header" : "row");
    }
}

TEST(CSVQuoting, JoinsWrittenFieldsWithTheDelimiter)
{
    const std::vector<std::string> fields{"a", "b;c", "", "d"};
    EXPECT_EQ(CSVQuoting(';', 4).joined(fields, CSVLine::row), "a;\"b;c\";;d");
}

// Fields that the reader treats specially in some position.
const std::array<std::string, 24> awkwardFields = {
    "", " ", "a", " lead", "trail ", "a,b", "a;b", "a\tb", "\t", "say \"hi\"", "\"", "\"\"",
    "line\nbreak", "cr\rlf\r\n", "\xC2\xA0nbsp", "\xEF\xBB\xBF" "bom", "\xC3\xA9", ",", ";", "x\"\"y",
    // Longer than one block of the reader's scan, with the awkward character on either side of it.
    "0123456789abcdef,0123456789abcdef;0123456789\t", "0123456789abcde\"0123456789abcdef\"",
    "0123456789abcdef\r\n0123456789abcde\n", "a field of plain words that is longer than one block",
};

// A table written with the quoting rule: a heading line, then one line per row.
struct WrittenTable {
    CSVRecords records;
    std::string text;
};

WrittenTable writeTable(char delimiter, std::size_t columns, std::size_t offset)
{
    const CSVQuoting quoting(delimiter, columns);
    WrittenTable table;
    for (std::size_t row = 0; row <= awkwardFields.size(); ++row) {
        std::vector<std::string> fields;
        for (std::size_t column = 0; column < columns; ++column)
            fields.push_back(awkwardFields[(offset + row * columns + column) % awkwardFields.size()]);
        if (row > 0)
            table.text += '\n';
        table.text += quoting.joined(fields, row == 0 ? CSVLine::header : CSVLine::row);
        table.records.push_back(std::move(fields));
    }
    return table;
}

TEST(CSVQuoting, WrittenTablesReadBackUnchanged)
{
    for (const char delimiter : {',', ';', '\t'}) {
        for (std::size_t columns = 1; columns <= 3; ++columns) {
            for (std::size_t offset = 0; offset < awkwardFields.size(); ++offset) {
                const WrittenTable table = writeTable(delimiter, columns, offset);
                SCOPED_TRACE(testing::PrintToString(table.text));
                const char guessed = guessCSVDelimiter(table.text);
                EXPECT_EQ(guessed, columns == 1 ? ',' : delimiter);
                EXPECT_EQ(readCSVRecords(table.text, guessed), table.records);
            }
        }
    }
}

} // namespace
