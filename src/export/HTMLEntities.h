#pragma once

#include <string>
#include <string_view>

// The five characters that HTML text and attribute values must not carry literally, in the
// order of their entities: < > & " '
inline constexpr std::string_view htmlUnsafeCharacters = "<>&\"'";

// One pass over the text: each of the five characters becomes its entity ("&lt;", "&gt;",
// "&amp;", "&quot;", "&#039;"); entities already in the text have their "&" escaped again.
void appendEscapedHTML(std::string& out, std::string_view text);
std::string escapedHTML(std::string_view text);
