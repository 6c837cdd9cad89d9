#include "formats/json/JSONStringParser.h"

#include "formats/json/CanonicalText.h"
#include "formats/Utf8Validation.h"
#include "utilities/UnicodeText.h"

#include <cstdint>
#include <cstring>

namespace json {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The error of a literal that does not open with a quote: the scan still pairs
// each backslash with the byte after it, so a lone backslash at the very end
// is reported before the missing quote.
JSONStringParser::Error errorWithoutOpeningQuote(std::string_view input)
{
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\\') {
            if (i + 1 == input.size())
                return JSONStringParser::Error::escapedCharacterExpected;
            ++i;
        } else if (input[i] == '"') {
            break;
        }
    }
    return JSONStringParser::Error::missingQuotes;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of the \uXXXX escape at position i, or -1 when there is none.
long escapedCodeUnit(std::string_view content, std::size_t i)
{
    if (content.size() - i < 6 || content[i] != '\\' || content[i + 1] != 'u')
        return -1;
    long unit = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int digit = hexValue(content[k]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isHighSurrogate(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Decodes the \u escape at position i into out; returns the bytes it took.
std::size_t decodeUnicodeEscape(std::string_view content, std::size_t i, std::string& out)
{
    const long unit = escapedCodeUnit(content, i);
    if (unit < 0) {
        out += "\\u";
        return 2;
    }
    if (isHighSurrogate(unit)) {
        const long low = escapedCodeUnit(content, i + 6);
        if (isLowSurrogate(low)) {
            unicode::appendUtf8(out, static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
            return 12;
        }
    }
    if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
        out.append(content, i, 6); // a surrogate alone has no UTF-8 form
        return 6;
    }
    unicode::appendUtf8(out, static_cast<char32_t>(unit));
    return 6;
}

char decodedEscape(char letter)
{
    switch (letter) {
    case '"':
    case '\\':
    case '/':
        return letter;
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return 0;
    }
}

void decode(std::string_view content, std::string& out)
{
    out.reserve(content.size());
    std::size_t i = 0;
    while (i < content.size()) {
        const char c = content[i];
        if (c == '\\') {
            // The reader only hands over content in which every backslash has
            // a partner.
            const char letter = content[i + 1];
            if (letter == 'u') {
                i += decodeUnicodeEscape(content, i, out);
            } else if (const char decoded = decodedEscape(letter)) {
                out += decoded;
                i += 2;
            } else {
                out += '\\'; // an unknown pair stays; its second byte is read next
                ++i;
            }
        } else if (static_cast<unsigned char>(c) < 0x80) {
            out += c;
            ++i;
        } else {
            // A byte that starts no valid sequence becomes U+FFFD on its own.
            const std::size_t length = utf8::sequenceLength(content, i);
            if (length == 0)
                out += replacementCharacter;
            else
                out.append(content, i, length);
            i += length == 0 ? 1 : length;
        }
    }
}

// The position of the first byte from i on that is a quote, a backslash or
// not ASCII, looking at eight bytes at a time; most string content is plain.
std::size_t skipPlainAscii(std::string_view input, std::size_t i)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    const auto hasZeroByte = [](std::uint64_t word) { return (word - ones) & ~word & highBits; };
    while (i + 8 <= input.size()) {
        std::uint64_t word;
        std::memcpy(&word, input.data() + i, sizeof word);
        if ((hasZeroByte(word ^ (ones * '"')) | hasZeroByte(word ^ (ones * '\\')) | (word & highBits)) != 0)
            break;
        i += 8;
    }
    while (i < input.size()) {
        const auto byte = static_cast<unsigned char>(input[i]);
        if (byte == '"' || byte == '\\' || byte >= 0x80)
            break;
        ++i;
    }
    return i;
}

// The position of the first byte from i on that a literal cannot hold as it is: a quote, a
// backslash, a control character, or one that is not ASCII (to be checked as UTF-8).
std::size_t skipPlainPrintable(std::string_view text, std::size_t i)
{
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    const auto hasZeroByte = [](std::uint64_t word) { return (word - ones) & ~word & highBits; };
    // Taking 0x20 from a byte below it borrows, which sets the high bit; bytes above 0x7F have it.
    const auto hasControlOrHigh = [](std::uint64_t word) { return ((word - ones * 0x20) | word) & highBits; };
    while (i + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        if ((hasZeroByte(word ^ (ones * '"')) | hasZeroByte(word ^ (ones * '\\')) | hasControlOrHigh(word)) != 0)
            break;
        i += 8;
    }
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80)
            break;
        ++i;
    }
    return i;
}

// Whether a valid two-byte sequence, the commonest outside ASCII, starts at i.
bool twoByteSequence(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    return lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size()
        && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80;
}

const char* shortEscape(unsigned char byte)
{
    switch (byte) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        return nullptr;
    }
}

} // namespace

Expected<JSONStringParser::Text, JSONStringParser::Error> JSONStringParser::read(std::string_view& input,
                                                                                 JSONTextPool& pool)
{
    if (input.empty() || input.front() != '"')
        return errorWithoutOpeningQuote(input);
    bool needsDecoding = false;
    bool ascii = true;
    std::size_t i = 1;
    for (;;) {
        i = skipPlainAscii(input, i);
        if (i == input.size())
            return Error::missingQuotes;
        const auto byte = static_cast<unsigned char>(input[i]);
        if (byte == '"')
            break;
        if (byte == '\\') {
            if (i + 1 == input.size())
                return Error::escapedCharacterExpected;
            needsDecoding = true;
            i += 2;
        } else if (byte < 0x80) {
            ++i;
        } else {
            ascii = false;
            const std::size_t length = twoByteSequence(input, i) ? 2 : utf8::sequenceLength(input, i);
            needsDecoding = needsDecoding || length == 0;
            i += length == 0 ? 1 : length;
        }
    }
    const std::string_view content = input.substr(1, i - 1);
    input.remove_prefix(i + 1);
    if (!needsDecoding)
        return Text{content, ascii};
    std::string& decoded = pool.take();
    decode(content, decoded);
    return Text{decoded, isAscii(decoded)};
}

Expected<std::string, JSONStringParser::Error> JSONStringParser::parse(std::string_view& input)
{
    JSONTextPool pool;
    const auto result = read(input, pool);
    if (!result)
        return result.error();
    return std::string(result.value().text);
}

void JSONStringParser::print(std::string_view text, std::string& out) const
{
    if (printOptions.isPrettyPrinted()) {
        out += '\n';
        out += printOptions.indentation;
    }
    printLiteral(text, out);
}

void JSONStringParser::printLiteral(std::string_view text, std::string& out)
{
    out += '"';
    std::size_t plainFrom = 0;
    std::size_t i = 0;
    const auto flushPlain = [&] { out.append(text, plainFrom, i - plainFrom); };
    while (i < text.size()) {
        i = skipPlainPrintable(text, i);
        if (i == text.size())
            break;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            if (const std::size_t length = twoByteSequence(text, i) ? 2 : utf8::sequenceLength(text, i)) {
                i += length;
                continue;
            }
            flushPlain();
            out += replacementCharacter;
        } else {
            flushPlain();
            if (const char* escape = shortEscape(byte)) {
                out += escape;
            } else {
                constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            }
        }
        plainFrom = ++i;
    }
    flushPlain();
    out += '"';
}

} // namespace json
