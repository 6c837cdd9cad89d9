#include "formats/TextEncoding.h"

#include "formats/Utf8Validation.h"
#include "formats/Windows1252.h"
#include "utilities/UnicodeText.h"

#include <cstdint>
#include <cstdio>

namespace {

std::string codePointText(char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

void appendUnit(std::string& out, std::uint32_t unit, std::size_t width, bool bigEndian)
{
    for (std::size_t i = 0; i < width; ++i) {
        const std::size_t shift = 8 * (bigEndian ? width - 1 - i : i);
        out.push_back(static_cast<char>((unit >> shift) & 0xFF));
    }
}

// UTF-16 or UTF-32, without the byte-order mark.
std::string encodeUnicode(std::string_view text, std::size_t width, bool bigEndian)
{
    std::string out;
    out.reserve(text.size() * width);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = unicode::decodeAt(text, pos);
        if (width == 2 && c > 0xFFFF) {
            const char32_t offset = c - 0x10000;
            appendUnit(out, 0xD800 + (offset >> 10), width, bigEndian);
            appendUnit(out, 0xDC00 + (offset & 0x3FF), width, bigEndian);
        } else {
            appendUnit(out, c, width, bigEndian);
        }
    }
    return out;
}

std::string encodeWindows1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = unicode::decodeAt(text, pos);
        const auto byte = windows1252::encode(c);
        if (!byte)
            throw TextEncodingError(TextEncoding::windows1252, start,
                                    "The character " + codePointText(c) + " cannot be written in Windows-1252");
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

// The text's bytes without a byte-order mark; `offset` is where the text starts in the whole.
std::string encodeBody(std::string_view utf8Text, TextEncoding encoding, std::size_t offset)
{
    const std::size_t invalidAt = utf8::validPrefixLength(utf8Text);
    if (invalidAt != utf8Text.size())
        throw TextEncodingError(encoding, offset + invalidAt,
                                "The text is not valid UTF-8 at byte " + std::to_string(offset + invalidAt));
    switch (encoding) {
    case TextEncoding::utf8:
    case TextEncoding::utf8WithByteOrderMark:
        return std::string(utf8Text);
    case TextEncoding::utf16LittleEndian: return encodeUnicode(utf8Text, 2, false);
    case TextEncoding::utf16BigEndian: return encodeUnicode(utf8Text, 2, true);
    case TextEncoding::utf32LittleEndian: return encodeUnicode(utf8Text, 4, false);
    case TextEncoding::utf32BigEndian: return encodeUnicode(utf8Text, 4, true);
    case TextEncoding::windows1252:
        try {
            return encodeWindows1252(utf8Text);
        } catch (const TextEncodingError& error) {
            throw TextEncodingError(encoding, offset + error.byteOffset(), error.what());
        }
    }
    return std::string(utf8Text);
}

} // namespace

std::string_view textEncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::utf8: return "UTF-8";
    case TextEncoding::utf8WithByteOrderMark: return "UTF-8 with byte-order mark";
    case TextEncoding::utf16LittleEndian: return "UTF-16LE";
    case TextEncoding::utf16BigEndian: return "UTF-16BE";
    case TextEncoding::utf32LittleEndian: return "UTF-32LE";
    case TextEncoding::utf32BigEndian: return "UTF-32BE";
    case TextEncoding::windows1252: return "Windows-1252";
    }
    return "unknown encoding";
}

std::string_view byteOrderMark(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::utf8WithByteOrderMark: return "\xEF\xBB\xBF";
    case TextEncoding::utf16LittleEndian: return "\xFF\xFE";
    case TextEncoding::utf16BigEndian: return "\xFE\xFF";
    case TextEncoding::utf32LittleEndian: return {"\xFF\xFE\0\0", 4};
    case TextEncoding::utf32BigEndian: return {"\0\0\xFE\xFF", 4};
    case TextEncoding::utf8:
    case TextEncoding::windows1252:
        break;
    }
    return {};
}

std::string encodeText(std::string_view utf8Text, TextEncoding encoding)
{
    return TextEncoder(encoding).encode(utf8Text);
}

std::string TextEncoder::encode(std::string_view utf8Piece)
{
    std::string bytes = encodeBody(utf8Piece, encoding_, offset_);
    if (!started_)
        bytes.insert(0, byteOrderMark(encoding_));
    started_ = true;
    offset_ += utf8Piece.size();
    return bytes;
}

bool startsLikeByteOrderMark(std::string_view utf8Text)
{
    constexpr std::string_view marks[] = {"\xEF\xBB\xBF", {"\0", 1}, "\xC3\xBF\xC3\xBE", "\xC3\xBE\xC3\xBF",
                                          "\xC3\xAF\xC2\xBB\xC2\xBF"};
    for (const std::string_view mark : marks) {
        if (utf8Text.starts_with(mark))
            return true;
    }
    return false;
}
