#pragma once

#include "formats/json/JSONWhitespace.h"

#include <string_view>

namespace json {

// The end of an array or object, read from just after its last element: one
// optional comma or else whitespace, then whitespace, then the closing
// bracket. So one comma after the last element is accepted, as is a comma
// right after the opening bracket, but not whitespace followed by a lone comma.
// On success removes the text up to and including the bracket; otherwise
// leaves input where the bracket was expected.
inline bool readListEnd(std::string_view& input, char closing)
{
    if (input.starts_with(','))
        input.remove_prefix(1);
    else
        skipWhitespace(input);
    skipWhitespace(input);
    if (!input.starts_with(closing))
        return false;
    input.remove_prefix(1);
    return true;
}

} // namespace json
