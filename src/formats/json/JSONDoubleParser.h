#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace json {

// Reads and writes a double. The reader takes the longest number-shaped text at
// the front of the input (decimal, hexadecimal "0x1.8p1", or one of the words
// infinity, inf and nan in any case, each with an optional sign) and converts
// it as the C library does in the C locale, whatever the process locale is.
// The printer writes the shortest text that reads back as the same double.
class JSONDoubleParser {
public:
    // Reads a double from the front of input and removes its text; on failure
    // returns nothing and leaves input as it was. Numbers beyond the double
    // range read as an infinity, numbers too close to zero as zero (or the
    // nearest subnormal), as the C library reads them.
    static std::optional<double> read(std::string_view& input);

    // Appends the text of value as a JSON number: "1e999" and "-1e999" for the
    // infinities, null for every NaN, "0.0" and "-0.0"; otherwise the text the
    // table shows: the shortest round-tripping digits, positional with at least
    // one digit on each side of the point while the magnitude lies in
    // [0.0001, 2^54], and exponential outside it ("1e-05", "1.5e+300"; the
    // exponent has a sign and at least two digits).
    static void print(double value, std::string& out);
};

} // namespace json
