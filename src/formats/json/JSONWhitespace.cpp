#include "formats/json/JSONWhitespace.h"

namespace json {

std::size_t whitespaceLength(std::string_view input)
{
    if (input.empty())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(input[i]); };
    const unsigned char first = byte(0);
    if (first == ' ' || (first >= 0x09 && first <= 0x0D))
        return 1;
    if (first == 0xC2 && input.size() >= 2)
        return byte(1) == 0x85 || byte(1) == 0xA0 ? 2 : 0;
    if (input.size() < 3)
        return 0;
    const unsigned char second = byte(1), third = byte(2);
    switch (first) {
    case 0xE1: // U+1680
        return second == 0x9A && third == 0x80 ? 3 : 0;
    case 0xE2:
        if (second == 0x80) // U+2000 to U+200A, U+2028, U+2029, U+202F
            return (third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 || third == 0xAF ? 3 : 0;
        return second == 0x81 && third == 0x9F ? 3 : 0; // U+205F
    case 0xE3: // U+3000
        return second == 0x80 && third == 0x80 ? 3 : 0;
    default:
        return 0;
    }
}

bool WhitespaceRun::read(std::string_view& input) const
{
    std::string_view rest = input;
    std::size_t count = 0;
    while (!(exact_ && count == count_)) {
        const std::size_t length = whitespaceLength(rest);
        if (length == 0)
            break;
        rest.remove_prefix(length);
        ++count;
    }
    if (count < count_)
        return false;
    input = rest;
    return true;
}

void skipDocumentLead(std::string_view& input)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (input.starts_with(byteOrderMark))
        input.remove_prefix(byteOrderMark.size());
    skipWhitespace(input);
}

} // namespace json
