#pragma once

#include <string>
#include <string_view>

// The line filter of the HTML output: the text split at every line break (LF, VT, FF, CR,
// NEL, LS and PS, each a break of its own), the empty pieces dropped and the rest joined with
// "\n". A line of spaces is not empty. The result never begins or ends with a line feed.
//
// Appends to `out` so that large bodies are built without temporary copies.
void appendRemovingEmptyLines(std::string& out, std::string_view text);

// True when the text holds no line break at all, so filtering leaves it unchanged.
bool hasNoLineBreak(std::string_view text);
