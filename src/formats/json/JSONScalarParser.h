#pragma once

#include "formats/json/JSONParseError.h"
#include "formats/json/JSONScalar.h"
#include "formats/json/JSONTextPool.h"

#include <optional>
#include <string>
#include <string_view>

namespace json {

// Reads and writes the value of an object member. The readers are tried in a
// fixed order, and the first that succeeds decides: string, integer,
// floating-point number, boolean, null. So "007" and "-0" are integers, digits
// beyond the 64-bit range and anything with a fraction or exponent are doubles,
// and the words inf, infinity and nan (any case) are doubles too.
class JSONScalarParser {
public:
    // Reads whitespace, a value and whitespace from the front of input into
    // value and removes them. Text in value refers to input or to pool. On
    // failure notes what was expected, returns false and leaves input as it
    // was.
    static bool read(std::string_view& input, JSONTextPool& pool, JSONFailure& failure, JSONScalarView& value);

    // Reads a value into a scalar of its own.
    static std::optional<JSONScalar> parse(std::string_view& input);

    // Appends the value's text: strings quoted with no layout before them.
    static void print(const JSONScalarView& value, std::string& out);
    static void print(const JSONScalar& value, std::string& out) { print(viewOf(value), out); }
};

} // namespace json
