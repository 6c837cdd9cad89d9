#include "formats/json/JSONIntParser.h"

#include <charconv>
#include <optional>

namespace json {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Most numbers in a file are short, with at most a minus sign: read here at once, an integer
// needs no scan of its own and no conversion call, and a fraction or exponent behind the digits
// is found at once. None for anything else, which goes the general way.
std::optional<Expected<std::int64_t, JSONIntParser::Error>> readShortNumber(std::string_view& input)
{
    constexpr std::size_t shortDigits = 18; // fewer than any value that overflows
    const bool negative = input.starts_with('-');
    std::size_t i = negative ? 1 : 0;
    std::int64_t value = 0;
    for (; i < input.size() && isDigit(input[i]); ++i) {
        if (i - negative == shortDigits)
            return std::nullopt;
        value = value * 10 + (input[i] - '0');
    }
    if (i == std::size_t(negative))
        return std::nullopt;
    if (i < input.size() && (input[i] == '.' || input[i] == 'e' || input[i] == 'E'))
        return JSONIntParser::Error::floatingPointFound;
    input.remove_prefix(i);
    return negative ? -value : value;
}

} // namespace

Expected<std::int64_t, JSONIntParser::Error> JSONIntParser::read(std::string_view& input)
{
    if (const auto number = readShortNumber(input))
        return *number;
    std::size_t accepted = 0;
    bool sawDigit = false;
    for (; accepted < input.size(); ++accepted) {
        const char c = input[accepted];
        if (accepted == 0 && (c == '-' || c == '+'))
            continue;
        if (isDigit(c)) {
            sawDigit = true;
            continue;
        }
        if (c == '.' || (sawDigit && (c == 'e' || c == 'E')))
            return Error::floatingPointFound;
        break;
    }
    if (accepted == 0)
        return Error::unexpectedFormat;

    std::string_view text = input.substr(0, accepted);
    input.remove_prefix(accepted);
    // The conversion below takes a minus sign but no plus sign.
    if (text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return Error::invalidInteger;
    return value;
}

void JSONIntParser::print(std::int64_t value, std::string& out)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace json
