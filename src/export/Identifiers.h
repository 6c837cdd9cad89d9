#pragma once

#include <string>
#include <string_view>

// Identifier fragments made from user texts (headings and captions), for HTML class names and
// LaTeX labels.

// The text lower-cased, split at every character that is not a letter, a mark or a digit (in
// the Unicode sense, so accented and non-Latin letters stay), the empty pieces dropped and the
// rest joined with the separator: "First Name" gives "first-name", " Net  (EUR) " "net-eur".
std::string slugged(std::string_view text, std::string_view separator);

// The text lower-cased with every character that is not a lowercase letter replaced by "-"
// (one each, nothing dropped): "Sales 2024" gives "sales-----", "Q3 Report" "q--report".
std::string latexLabel(std::string_view caption);
