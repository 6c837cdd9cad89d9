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
    // A quoted heading with a line break still belongs to the first line.
    {"\"two\nlines,\";b", ';'},
};

TEST(CSVDelimiterGuess, TakesTheFirstDelimiterOutsideQuotesOnTheFirstLine)
{
    for (const GuessCase& c : guessCases)
        EXPECT_EQ(guessCSVDelimiter(c.text), c.delimiter) << testing::PrintToString(std::string(c.text));
}

} // namespace
