#pragma once

#include <string>
#include <string_view>

namespace json {

// Keys count as the same key when they are canonically equivalent Unicode: a
// precomposed "é" equals "e" followed by a combining acute accent. Objects find
// keys by their composed normal form (NFC), which serves as a hash key too.

// Whether every byte of text is ASCII; ASCII text is its own normal form.
bool isAscii(std::string_view text);

// The composed normal form of text: text itself when it already is in that
// form (always so for ASCII), otherwise the form written into storage.
std::string_view canonicalForm(std::string_view text, std::string& storage);

} // namespace json
