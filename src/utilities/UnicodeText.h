#pragma once

#include <string>
#include <string_view>

// Unicode rules for UTF-8 text, backed by ICU.
namespace unicode {

// Equal as Unicode text: canonically equivalent ("é" precomposed equals "e" + combining acute).
bool canonicallyEqual(std::string_view a, std::string_view b);

// The tab and the space separators (general category Zs); line breaks are not whitespace.
bool isWhitespace(char32_t c);
// True when the text is empty or holds only whitespace as defined above.
bool isBlank(std::string_view text);

// Full Unicode lower-casing, independent of the user's locale.
std::string lowercased(std::string_view text);

// Number of Unicode scalars (code points) in UTF-8 text.
std::size_t scalarCount(std::string_view text);
// Splits UTF-8 text into grapheme clusters (user-perceived characters).
std::size_t graphemeCount(std::string_view text);
// The byte offset at which the first `count` grapheme clusters end.
std::size_t graphemePrefixBytes(std::string_view text, std::size_t count);

// Decodes one code point at `pos`, advancing it; invalid bytes give U+FFFD and advance by one.
char32_t decodeAt(std::string_view text, std::size_t& pos);
void appendUtf8(std::string& out, char32_t c);

} // namespace unicode
