#pragma once

#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// "\r\n" and then every remaining "\r" become "\n".
std::string normalizingLineEndings(std::string_view text);
// Splits at every newline character (LF, VT, FF, CR, NEL, LS, PS), drops empty pieces, joins with "\n".
std::string removingEmptyLines(std::string_view text);
std::string surrounded(std::string_view text, std::string_view wrapper);
// Removes tabs and space separators from both ends; line breaks stay.
std::string trimmed(std::string_view text);
// Splits at every occurrence of `target` and joins the pieces with `replacement`.
std::string replacing(std::string_view text, std::string_view target, std::string_view replacement);
// Splits at every match of the pattern (ICU semantics); empty for an invalid pattern.
std::vector<std::string> componentsSeparatedByPattern(std::string_view text, std::string_view pattern);

// The lines joined with "\n", none after the last: writers hand out lines without line ends and
// whoever needs one text joins them. Takes any range of strings or string views.
template <std::ranges::forward_range Lines>
std::string joinedLines(const Lines& lines)
{
    std::size_t size = 0;
    for (std::string_view line : lines)
        size += line.size() + 1;
    std::string text;
    text.reserve(size);
    bool first = true;
    for (std::string_view line : lines) {
        if (!first)
            text += '\n';
        text += line;
        first = false;
    }
    return text;
}

inline constexpr std::string_view newline = "\n";
inline constexpr std::string_view tab = "\t";

// The texts of capture groups 1, 2, ... of every match, in order; empty for an invalid pattern.
// Regular-expression semantics are ICU's ("." matches no line break, "^"/"$" at the text's ends).
std::vector<std::string> matches(std::string_view text, std::string_view pattern);

} // namespace text
