#include "formats/json/JSONIntParser.h"

#include <charconv>

namespace json {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

Expected<std::int64_t, JSONIntParser::Error> JSONIntParser::read(std::string_view& input)
{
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
