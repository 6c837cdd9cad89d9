#include "utilities/DoubleText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::string shortestDoubleText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    // Shortest round-trip digits in scientific form, e.g. "1.5e-05" or "-1e+100".
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string scientific(buffer, result.ptr);

    bool negative = scientific.front() == '-';
    std::size_t ePos = scientific.find('e');
    std::string mantissa = scientific.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    int exponent = std::atoi(scientific.c_str() + ePos + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string sign = negative ? "-" : "";
    double magnitude = std::fabs(value);
    // exponent is the power of ten of the first digit; value = 0.d1d2... x 10^(exponent + 1)
    if ((magnitude != 0 && exponent + 1 < -3) || magnitude > 18014398509481984.0) {
        std::string text = sign + digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        char expText[16];
        std::snprintf(expText, sizeof expText, "%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + "e" + expText;
    }
    std::string text;
    if (exponent < 0) {
        text = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
        text = digits + std::string(std::size_t(exponent) + 1 - digits.size(), '0') + ".0";
    } else {
        text = digits.substr(0, std::size_t(exponent) + 1) + "." + digits.substr(std::size_t(exponent) + 1);
    }
    return sign + text;
}
