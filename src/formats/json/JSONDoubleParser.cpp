#include "formats/json/JSONDoubleParser.h"

#include "utilities/DoubleText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace json {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Consumes the run of characters from position i that satisfy accept.
template <class Accept>
std::size_t skipWhile(std::string_view text, std::size_t i, Accept accept)
{
    while (i < text.size() && accept(text[i]))
        ++i;
    return i;
}

// An exponent (marker letter, optional sign, at least one digit) at position i
// extends the number; a marker without a digit behind it is left unread.
template <class Accept>
std::size_t scanExponent(std::string_view text, std::size_t i, char marker, Accept accept)
{
    if (i >= text.size() || (text[i] != marker && text[i] != marker - ('a' - 'A')))
        return i;
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        ++j;
    const std::size_t end = skipWhile(text, j, accept);
    return end > j ? end : i;
}

// Whether text at position i spells word, ignoring the case of text's letters.
bool spells(std::string_view text, std::size_t i, std::string_view word)
{
    if (text.size() - i < word.size())
        return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        const char c = text[i + k];
        if (c != word[k] && c != word[k] - ('a' - 'A'))
            return false;
    }
    return true;
}

// The length of the number-shaped text at the front of input.
std::size_t scanNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    if (text.size() - i >= 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i = skipWhile(text, i + 2, isHexDigit);
        if (i < text.size() && text[i] == '.')
            i = skipWhile(text, i + 1, isHexDigit);
        return scanExponent(text, i, 'p', isHexDigit);
    }
    if (i < text.size() && (isDigit(text[i]) || text[i] == '.')) {
        i = skipWhile(text, i, isDigit);
        if (i < text.size() && text[i] == '.')
            i = skipWhile(text, i + 1, isDigit);
        return scanExponent(text, i, 'e', isDigit);
    }
    for (const std::string_view word : {"infinity", "inf", "nan"}) {
        if (spells(text, i, word))
            return i + word.size();
    }
    return i;
}

// The C library's conversion in the C locale; used where the faster
// conversion below cannot give the C library's answer.
std::optional<double> convertInCLocale(std::string_view text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    if (cLocale == locale_t(nullptr))
        return std::nullopt;
    const std::string terminated(text);
    char* end = nullptr;
    const double value = strtod_l(terminated.c_str(), &end, cLocale);
    if (end != terminated.c_str() + terminated.size())
        return std::nullopt;
    return value;
}

std::optional<double> convert(std::string_view text)
{
    const bool negative = text.starts_with('-');
    std::string_view body = text;
    if (negative || text.starts_with('+'))
        body.remove_prefix(1);
    if (body.empty())
        return std::nullopt;

    double value = 0;
    if (spells(body, 0, "inf")) {
        value = HUGE_VAL;
    } else if (spells(body, 0, "nan")) {
        value = std::nan("");
    } else {
        auto format = std::chars_format::general;
        if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
            body.remove_prefix(2);
            format = std::chars_format::hex;
        }
        const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value, format);
        if (error == std::errc::result_out_of_range)
            return convertInCLocale(text);
        if (error != std::errc() || end != body.data() + body.size())
            return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

std::optional<double> JSONDoubleParser::read(std::string_view& input)
{
    const std::size_t length = scanNumber(input);
    const std::optional<double> value = convert(input.substr(0, length));
    if (value)
        input.remove_prefix(length);
    return value;
}

void JSONDoubleParser::print(double value, std::string& out)
{
    // JSON has no words for these. A number beyond the double range reads back as the same
    // infinity; a NaN has no number at all, so it is written as null.
    if (std::isnan(value))
        out += "null";
    else if (std::isinf(value))
        out += value < 0 ? "-1e999" : "1e999";
    else
        out += shortestDoubleText(value);
}

} // namespace json
