#include "formats/CSVDelimiterGuess.h"

#include <gtest/gtest.h>

namespace {

struct GuessCase {
    const char* text;
    char delimiter;
};

const GuessCase guessCases[] = {
    {"a;b,c", ';'},
    {"a,b;c", ','},
    {"a\tb,c", '\t'},
    {"\"x,y\";z", ';'},
    {"\"\"\"a,\"\"\";b", ';'},
    {"abc", ','},
    {"", ','},
    {"\n\na\tb", '\t'},
    {"  \r\n a;b", ';'},
    {"\xC2\xA0\xE2\x80\xA8" "a;b", ';'},
    {"\ta,b", '\t'},
    {"a\nb;c", ','},
    {"a\r\nb;c", ','},
    {"a\rb;c", ','},
    {"\"unclosed,x;y", ','},
    {"\xEF\xBB\xBF" "a;b", ';'},
    {"\xEF\xBB\xBF\n\na;b", ';'},
    // Only CR and LF end a blank line: a line of another line break is the heading line.
    {"\f\na\tb", ','},
    {"\v\r\na;b", ','},
    {"\xC2\x85\na;b", ','},
    {"\xE2\x80\xA8\na;b", ','},
    // A quoted heading with a line break still belongs to the first line.
    {"\"two\nlines,\";b", ';'},
};

TEST(CSVDelimiterGuess, TakesTheFirstDelimiterOutsideQuotesOnTheFirstLine)
{
    for (const GuessCase& c : guessCases)
        EXPECT_EQ(guessCSVDelimiter(c.text), c.delimiter) << testing::PrintToString(std::string(c.text));
}

} // namespace
