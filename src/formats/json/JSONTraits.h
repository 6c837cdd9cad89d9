#pragma once

#include <string_view>

namespace json {

// The layout of a JSON document: pretty-printed (indented, one member a line)
// or compact. A table keeps the traits of the file it was read from so that
// saving writes the file back in the same layout.
struct JSONTraits {
    bool prettyPrinted = false;

    // Reads the layout from the start of a whole document: after an optional
    // byte-order mark and whitespace, the document must open with "[" (or "{",
    // which the array reader refuses later); whitespace right after that
    // bracket means pretty-printed. Throws JSONParseError when the document is
    // empty, opens with anything else, or ends right after its bracket.
    static JSONTraits fromJSON(std::string_view json);

    friend bool operator==(const JSONTraits&, const JSONTraits&) = default;
};

} // namespace json
