#include "formats/TextDecoding.h"

#include "formats/Utf8Validation.h"
#include "formats/Windows1252.h"
#include "utilities/UnicodeText.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

struct ByteOrderMark {
    std::string_view bytes;
    TextEncoding encoding;
};

constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

// UTF-32LE before UTF-16LE: its mark begins with the UTF-16LE one.
constexpr ByteOrderMark byteOrderMarks[] = {
    {{"\xFF\xFE\x00\x00", 4}, TextEncoding::utf32LittleEndian},
    {{"\x00\x00\xFE\xFF", 4}, TextEncoding::utf32BigEndian},
    {utf8ByteOrderMark, TextEncoding::utf8WithByteOrderMark},
    {"\xFF\xFE", TextEncoding::utf16LittleEndian},
    {"\xFE\xFF", TextEncoding::utf16BigEndian},
};

// The line on which the text decoded so far ends: LF, CR LF and a lone CR each end one.
std::size_t lineAtEnd(std::string_view decoded)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == '\n' || (decoded[i] == '\r' && (i + 1 == decoded.size() || decoded[i + 1] != '\n')))
            ++line;
    }
    return line;
}

// `decoded`: the text before the fault, for its line.
[[noreturn]] void fail(TextEncoding encoding, std::size_t offset, const std::string& problem, std::string_view decoded)
{
    throw TextDecodingError(encoding, offset,
                            "The file is not valid " + std::string(textEncodingName(encoding)) + " text: " + problem +
                                " at byte " + std::to_string(offset) + " (line " + std::to_string(lineAtEnd(decoded))
                                + ")");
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

// `offset` is where `bytes` (the text after the byte-order mark) starts in the file. A fault is
// named after the text before it is decoded, for its line.
std::string decodeUtf16(std::string_view bytes, std::size_t offset, TextEncoding encoding)
{
    const bool bigEndian = encoding == TextEncoding::utf16BigEndian;
    const std::size_t whole = bytes.size() / 2 * 2;
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t pos = 0; pos < whole; pos += 2) {
        std::uint32_t unit = readUnit(bytes, pos, 2, bigEndian);
        if (isHighSurrogate(unit)) {
            const std::uint32_t low = pos + 2 < whole ? readUnit(bytes, pos + 2, 2, bigEndian) : 0;
            if (!isLowSurrogate(low))
                fail(encoding, offset + pos, "a high surrogate without its low surrogate", text);
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            pos += 2;
        } else if (isLowSurrogate(unit)) {
            fail(encoding, offset + pos, "a low surrogate without its high surrogate", text);
        }
        unicode::appendUtf8(text, unit);
    }
    if (whole != bytes.size())
        fail(encoding, offset + whole, "an odd number of bytes", text);
    return text;
}

std::string decodeUtf32(std::string_view bytes, std::size_t offset, TextEncoding encoding)
{
    const bool bigEndian = encoding == TextEncoding::utf32BigEndian;
    const std::size_t whole = bytes.size() / 4 * 4;
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t pos = 0; pos < whole; pos += 4) {
        const std::uint32_t unit = readUnit(bytes, pos, 4, bigEndian);
        if (unit > 0x10FFFF || isHighSurrogate(unit) || isLowSurrogate(unit))
            fail(encoding, offset + pos, "a value that is not a Unicode character", text);
        unicode::appendUtf8(text, unit);
    }
    if (whole != bytes.size())
        fail(encoding, offset + whole, "a byte count that is not a multiple of four", text);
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

// The text of bytes in any encoding but UTF-8, decoded; none for UTF-8 (valid, with or without
// its byte-order mark), which the caller takes as it lies.
std::optional<DecodedText> decodedUnlessUtf8(std::string_view bytes, const ImportProgress* progress)
{
    for (const ByteOrderMark& mark : byteOrderMarks) {
        if (!bytes.starts_with(mark.bytes))
            continue;
        const std::size_t offset = mark.bytes.size();
        const std::string_view body = bytes.substr(offset);
        switch (mark.encoding) {
        case TextEncoding::utf8WithByteOrderMark:
            if (const std::size_t invalidAt = utf8::validPrefixLength(body, progress); invalidAt != body.size())
                fail(mark.encoding, offset + invalidAt, "an invalid byte sequence", body.substr(0, invalidAt));
            return std::nullopt;
        case TextEncoding::utf16LittleEndian:
        case TextEncoding::utf16BigEndian:
            return DecodedText{decodeUtf16(body, offset, mark.encoding), mark.encoding};
        default:
            return DecodedText{decodeUtf32(body, offset, mark.encoding), mark.encoding};
        }
    }
    if (utf8::validPrefixLength(bytes, progress) == bytes.size())
        return std::nullopt;
    return DecodedText{decodeWindows1252(bytes), TextEncoding::windows1252};
}

} // namespace

DecodedText decodeText(std::string bytes)
{
    if (std::optional<DecodedText> decoded = decodedUnlessUtf8(bytes, nullptr))
        return std::move(*decoded);
    const Utf8TextView view = utf8TextView(bytes);
    bytes.erase(0, bytes.size() - view.text.size());
    return {std::move(bytes), view.encoding};
}

Utf8TextView utf8TextView(std::string_view bytes)
{
    if (bytes.starts_with(utf8ByteOrderMark))
        return {bytes.substr(utf8ByteOrderMark.size()), TextEncoding::utf8WithByteOrderMark};
    return {bytes, TextEncoding::utf8};
}

FileText::FileText(std::string_view bytes, const ImportProgress* progress)
{
    if (std::optional<DecodedText> decoded = decodedUnlessUtf8(bytes, progress)) {
        storage_ = std::move(decoded->text);
        text_ = storage_;
        encoding_ = decoded->encoding;
        return;
    }
    const Utf8TextView view = utf8TextView(bytes);
    text_ = view.text;
    encoding_ = view.encoding;
    lent_ = true;
}

FileText::FileText(std::string&& bytes)
{
    if (std::optional<DecodedText> decoded = decodedUnlessUtf8(bytes, nullptr)) {
        storage_ = std::move(decoded->text);
        encoding_ = decoded->encoding;
        text_ = storage_;
        return;
    }
    storage_ = std::move(bytes);
    const Utf8TextView view = utf8TextView(storage_);
    text_ = view.text;
    encoding_ = view.encoding;
}
