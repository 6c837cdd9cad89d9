#include "utilities/DoubleText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// Appends to a text of fixed room: every form below fits in a few dozen characters.
struct ShortText {
    char bytes[64];
    std::size_t length = 0;

    void add(char c) { bytes[length++] = c; }
    void add(std::string_view text)
    {
        for (char c : text)
            add(c);
    }
    void addZeros(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i)
            add('0');
    }
};

} // namespace

// Built in place without heap allocation: writers call this for every real cell of large tables.
std::string shortestDoubleText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    // Shortest round-trip digits in scientific form, e.g. "1.5e-05" or "-1e+100".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific);
    *result.ptr = '\0'; // for the exponent's conversion below
    const std::string_view scientific(buffer, std::size_t(result.ptr - buffer));

    const bool negative = scientific.front() == '-';
    const std::size_t ePos = scientific.find('e');
    const std::string_view mantissa = scientific.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    const int exponent = std::atoi(scientific.data() + ePos + 1);
    char digitBytes[32];
    std::size_t digitCount = 0;
    for (char c : mantissa)
        if (c != '.')
            digitBytes[digitCount++] = c;
    while (digitCount > 1 && digitBytes[digitCount - 1] == '0')
        --digitCount;
    const std::string_view digits(digitBytes, digitCount);

    ShortText text;
    if (negative)
        text.add('-');
    const double magnitude = std::fabs(value);
    // exponent is the power of ten of the first digit; value = 0.d1d2... x 10^(exponent + 1)
    if ((magnitude != 0 && exponent + 1 < -3) || magnitude > 18014398509481984.0) {
        text.add(digits.substr(0, 1));
        if (digits.size() > 1) {
            text.add('.');
            text.add(digits.substr(1));
        }
        text.add('e');
        text.add(exponent < 0 ? '-' : '+');
        char exponentDigits[8];
        const auto written = std::to_chars(exponentDigits, exponentDigits + sizeof exponentDigits, std::abs(exponent));
        const std::size_t exponentLength = std::size_t(written.ptr - exponentDigits);
        if (exponentLength < 2)
            text.add('0');
        text.add(std::string_view(exponentDigits, exponentLength));
    } else if (exponent < 0) {
        text.add("0.");
        text.addZeros(std::size_t(-exponent - 1));
        text.add(digits);
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
        text.add(digits);
        text.addZeros(std::size_t(exponent) + 1 - digits.size());
        text.add(".0");
    } else {
        text.add(digits.substr(0, std::size_t(exponent) + 1));
        text.add('.');
        text.add(digits.substr(std::size_t(exponent) + 1));
    }
    return std::string(text.bytes, text.length);
}
