#pragma once

#include <string>
#include <string_view>

// The line filter of the HTML output: the text split at every line break (LF, VT, FF, CR,
// NEL, LS and PS, each a break of its own), the empty pieces dropped and the rest joined with
// "\n". A line of spaces is not empty. The result never begins or ends with a line feed.
//
// Appends to `out` so that large bodies are built without temporary copies.
void appendRemovingEmptyLines(std::string& out, std::string_view text);

// Filters text handed over in pieces as if the pieces were one text, without joining them.
// Pieces must not split a multi-byte line break.
class EmptyLineFilter {
public:
    explicit EmptyLineFilter(std::string& out) : out_(out) {}

    EmptyLineFilter& append(std::string_view piece);

private:
    std::string& out_;
    bool wroteLine_ = false;
    bool pendingBreak_ = false;
};

// The byte length of the line break that starts at pos (one of the breaks above), or 0.
std::size_t lineBreakLength(std::string_view text, std::size_t pos);

// True when the text holds no line break at all, so filtering leaves it unchanged.
bool hasNoLineBreak(std::string_view text);
