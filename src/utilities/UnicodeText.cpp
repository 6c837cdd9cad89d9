#include "utilities/UnicodeText.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace unicode {

namespace {

bool isAscii(std::string_view text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

std::string nfd(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        return std::string(text);
    icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    icu::UnicodeString normalized = normalizer->normalize(source, status);
    std::string result;
    if (U_FAILURE(status))
        return std::string(text);
    normalized.toUTF8String(result);
    return result;
}

} // namespace

bool canonicallyEqual(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    if (isAscii(a) && isAscii(b))
        return false;
    return nfd(a) == nfd(b);
}

bool isWhitespace(char32_t c)
{
    return c == U'\t' || u_charType(UChar32(c)) == U_SPACE_SEPARATOR;
}

bool isBlank(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (!isWhitespace(decodeAt(text, pos)))
            return false;
    }
    return true;
}

std::size_t scalarCount(std::string_view text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

std::size_t graphemePrefixBytes(std::string_view text, std::size_t count)
{
    if (count == 0)
        return 0;
    if (isAscii(text)) {
        // ASCII: every character is its own cluster except CR LF.
        std::size_t pos = 0;
        for (std::size_t n = 0; n < count && pos < text.size(); ++n)
            pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        return pos;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    it->setText(source);
    int32_t boundary = it->first();
    for (std::size_t n = 0; n < count; ++n) {
        int32_t nextBoundary = it->next();
        if (nextBoundary == icu::BreakIterator::DONE)
            break;
        boundary = nextBoundary;
    }
    std::string prefix;
    source.tempSubString(0, boundary).toUTF8String(prefix);
    return prefix.size();
}

std::size_t graphemeCount(std::string_view text)
{
    if (isAscii(text)) {
        std::size_t count = 0;
        for (std::size_t pos = 0; pos < text.size(); ++count)
            pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        return count;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    it->setText(source);
    std::size_t count = 0;
    it->first();
    while (it->next() != icu::BreakIterator::DONE)
        ++count;
    return count;
}

char32_t decodeAt(std::string_view text, std::size_t& pos)
{
    int32_t i = int32_t(pos);
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, int32_t(text.size()), c);
    pos = std::size_t(i);
    return c < 0 ? U'\uFFFD' : char32_t(c);
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::string lowercased(std::string_view text)
{
    icu::UnicodeString unicodeText = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    unicodeText.toLower(icu::Locale::getRoot());
    std::string result;
    unicodeText.toUTF8String(result);
    return result;
}

} // namespace unicode
