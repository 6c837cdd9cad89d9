#include "formats/TextDecoding.h"

#include "formats/Utf8Validation.h"
#include "formats/Windows1252.h"
#include "utilities/UnicodeText.h"

#include <cstdint>
#include <string_view>

namespace {

struct ByteOrderMark {
    std::string_view bytes;
    TextEncoding encoding;
};

// UTF-32LE before UTF-16LE: its mark begins with the UTF-16LE one.
constexpr ByteOrderMark byteOrderMarks[] = {
    {{"\xFF\xFE\x00\x00", 4}, TextEncoding::utf32LittleEndian},
    {{"\x00\x00\xFE\xFF", 4}, TextEncoding::utf32BigEndian},
    {"\xEF\xBB\xBF", TextEncoding::utf8WithByteOrderMark},
    {"\xFF\xFE", TextEncoding::utf16LittleEndian},
    {"\xFE\xFF", TextEncoding::utf16BigEndian},
};

[[noreturn]] void fail(TextEncoding encoding, std::size_t offset, const std::string& problem)
{
    throw TextDecodingError(encoding, offset,
                            "The file is not valid " + std::string(textEncodingName(encoding)) + " text: " + problem +
                                " at byte " + std::to_string(offset));
}

std::uint32_t readUnit(std::string_view bytes, std::size_t pos, std::size_t width, bool bigEndian)
{
    std::uint32_t unit = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t shift = 8 * (bigEndian ? width - 1 - i : i);
        unit |= std::uint32_t(static_cast<unsigned char>(bytes[pos + i])) << shift;
    }
    return unit;
}

bool isHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// `offset` is where `bytes` (the text after the byte-order mark) starts in the file.
std::string decodeUtf16(std::string_view bytes, std::size_t offset, TextEncoding encoding)
{
    const bool bigEndian = encoding == TextEncoding::utf16BigEndian;
    if (bytes.size() % 2 != 0)
        fail(encoding, offset + bytes.size() - 1, "an odd number of bytes");
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size(); pos += 2) {
        std::uint32_t unit = readUnit(bytes, pos, 2, bigEndian);
        if (isHighSurrogate(unit)) {
            const std::uint32_t low = pos + 2 < bytes.size() ? readUnit(bytes, pos + 2, 2, bigEndian) : 0;
            if (!isLowSurrogate(low))
                fail(encoding, offset + pos, "a high surrogate without its low surrogate");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            pos += 2;
        } else if (isLowSurrogate(unit)) {
            fail(encoding, offset + pos, "a low surrogate without its high surrogate");
        }
        unicode::appendUtf8(text, unit);
    }
    return text;
}

std::string decodeUtf32(std::string_view bytes, std::size_t offset, TextEncoding encoding)
{
    const bool bigEndian = encoding == TextEncoding::utf32BigEndian;
    if (bytes.size() % 4 != 0)
        fail(encoding, offset + bytes.size() - bytes.size() % 4, "a byte count that is not a multiple of four");
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t pos = 0; pos < bytes.size(); pos += 4) {
        const std::uint32_t unit = readUnit(bytes, pos, 4, bigEndian);
        if (unit > 0x10FFFF || isHighSurrogate(unit) || isLowSurrogate(unit))
            fail(encoding, offset + pos, "a value that is not a Unicode character");
        unicode::appendUtf8(text, unit);
    }
    return text;
}

std::string decodeWindows1252(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (unsigned char byte : bytes)
        unicode::appendUtf8(text, windows1252::decode(byte));
    return text;
}

} // namespace

DecodedText decodeText(std::string bytes)
{
    for (const ByteOrderMark& mark : byteOrderMarks) {
        if (!std::string_view(bytes).starts_with(mark.bytes))
            continue;
        const std::size_t offset = mark.bytes.size();
        const std::string_view body = std::string_view(bytes).substr(offset);
        switch (mark.encoding) {
        case TextEncoding::utf8WithByteOrderMark:
            if (const std::size_t invalidAt = utf8::validPrefixLength(body); invalidAt != body.size())
                fail(mark.encoding, offset + invalidAt, "an invalid byte sequence");
            bytes.erase(0, offset);
            return {std::move(bytes), mark.encoding};
        case TextEncoding::utf16LittleEndian:
        case TextEncoding::utf16BigEndian:
            return {decodeUtf16(body, offset, mark.encoding), mark.encoding};
        default:
            return {decodeUtf32(body, offset, mark.encoding), mark.encoding};
        }
    }
    if (utf8::isValid(bytes))
        return {std::move(bytes), TextEncoding::utf8};
    return {decodeWindows1252(bytes), TextEncoding::windows1252};
}
