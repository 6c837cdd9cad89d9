#pragma once

#include <string_view>

// Guesses the delimiter of delimited text from its first line that is not blank (white space
// other than the tab, as the importer skips it before the heading line): the first comma,
// semicolon or tab outside double quotes decides; without one the delimiter is the comma. The line
// ends at the first line break outside double quotes.
// The result is ',', ';' or '\t'.
char guessCSVDelimiter(std::string_view text);
