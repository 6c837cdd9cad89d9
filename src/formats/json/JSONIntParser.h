#pragma once

#include "formats/json/JSONExpected.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace json {

// Reads and writes a 64-bit signed integer. The reader decides whether a number
// becomes an integer or a double: it takes an optional sign and the digits that
// follow, and gives way with floatingPointFound at a full stop, or at an e or E
// after a digit, so that the floating-point reader reads the number instead.
class JSONIntParser {
public:
    enum class Error { floatingPointFound, invalidInteger, unexpectedFormat };

    // Reads an integer from the front of input and removes it. On
    // floatingPointFound and unexpectedFormat input is left as it was; on
    // invalidInteger (a lone sign, or digits beyond the 64-bit range) the
    // characters scanned have been removed.
    static Expected<std::int64_t, Error> read(std::string_view& input);

    // Appends the decimal text: no plus sign, no leading zeros.
    static void print(std::int64_t value, std::string& out);
};

} // namespace json
