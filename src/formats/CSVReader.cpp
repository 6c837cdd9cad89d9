#include "formats/CSVReader.h"

#include "formats/CSVWhiteSpace.h"
#include "formats/Utf8Validation.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

std::string errorMessage(CSVParseError::Kind kind, const std::string& character, std::size_t line, std::size_t field)
{
    const std::string where = "line " + std::to_string(line) + ", field " + std::to_string(field);
    if (kind == CSVParseError::Kind::nonQuote)
        return "Can't have non-quote here: " + character + " (" + where + ")";
    return "The double quote on " + where + " is never closed";
}

// The 1-based line on which `offset` lies; CR LF, CR and LF each end a line.
std::size_t lineAt(std::string_view text, std::size_t offset)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

} // namespace

bool CSVReader::mayStartWhiteSpace(std::size_t pos) const
{
    if (pos >= text_.size())
        return false;
    // The space separators beyond ASCII (U+00A0, U+1680, U+2000-U+200A, U+202F, U+205F, U+3000)
    // all start with one of these bytes in UTF-8.
    const auto c = static_cast<unsigned char>(text_[pos]);
    return c == ' ' || c == '\t' || c == 0xC2 || (c >= 0xE1 && c <= 0xE3);
}

CSVParseError::CSVParseError(Kind kind, std::string character, std::size_t line, std::size_t field,
                             std::size_t byteOffset)
    : std::runtime_error(errorMessage(kind, character, line, field)),
      kind_(kind),
      character_(std::move(character)),
      line_(line),
      field_(field),
      byteOffset_(byteOffset)
{
}

CSVParseError CSVParseError::movedBy(std::size_t linesBefore, std::size_t bytesBefore) const
{
    return CSVParseError(kind_, character_, line_ + linesBefore, field_, byteOffset_ + bytesBefore);
}

CSVReader::CSVReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter)
{
    if (text_.starts_with("\xEF\xBB\xBF"))
        pos_ = 3;
    finished_ = pos_ >= text_.size();
    for (const char stop : {delimiter, '"', '\r', '\n'})
        stops_[static_cast<unsigned char>(stop)] = true;
}

std::optional<CSVField> CSVReader::nextField()
{
    if (finished_)
        return std::nullopt;
    usedBuffer_ = false;
    if (mayStartWhiteSpace(pos_))
        pos_ = skipCSVWhiteSpace(text_, pos_, delimiter_);
    const bool quoted = pos_ < text_.size() && text_[pos_] == '"';
    const std::string_view text = quoted ? readQuoted() : readUnquoted();
    const bool endsRecord = passFieldEnd();
    fieldsInRecord_ = endsRecord ? 0 : fieldsInRecord_ + 1;
    return CSVField{text, endsRecord, usedBuffer_};
}

bool CSVReader::passFieldEnd()
{
    if (pos_ >= text_.size()) {
        finished_ = true;
        return true;
    }
    const char end = text_[pos_++];
    if (end == delimiter_)
        return false;
    if (end == '\r' && pos_ < text_.size() && text_[pos_] == '\n')
        ++pos_;
    finished_ = pos_ >= text_.size();
    return true;
}

std::size_t CSVReader::findStop(std::size_t pos) const
{
    const char* data = text_.data();
    const std::size_t size = text_.size();
#if defined(__SSE2__)
    // Sixteen bytes at a time: most fields end within the first block.
    const __m128i delimiter = _mm_set1_epi8(delimiter_);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; pos + 16 <= size; pos += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, delimiter), _mm_cmpeq_epi8(block, quote)),
                                          _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (const int mask = _mm_movemask_epi8(hits))
            return pos + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    while (pos < size && !stops_[static_cast<unsigned char>(data[pos])])
        ++pos;
    return pos;
}

std::string_view CSVReader::readUnquoted()
{
    const std::size_t start = pos_;
    std::size_t runStart = start;
    const char* data = text_.data();
    const std::size_t size = text_.size();
    for (;;) {
        const std::size_t p = findStop(pos_);
        pos_ = p;
        if (p >= size || data[p] != '"')
            break;
        if (p + 1 >= size || data[p + 1] != '"')
            fail(CSVParseError::Kind::nonQuote, p + 1);
        if (!usedBuffer_) {
            buffer_.clear();
            usedBuffer_ = true;
        }
        buffer_.append(data + runStart, p + 1 - runStart);
        pos_ = runStart = p + 2;
    }
    if (!usedBuffer_)
        return text_.substr(start, pos_ - start);
    buffer_.append(data + runStart, pos_ - runStart);
    return buffer_;
}

std::string_view CSVReader::readQuoted()
{
    const std::size_t opening = pos_;
    const std::size_t contentStart = pos_ + 1;
    std::size_t runStart = contentStart;
    for (;;) {
        const std::size_t closing = text_.find('"', runStart);
        if (closing == std::string_view::npos)
            fail(CSVParseError::Kind::unclosedQuote, opening);
        pos_ = closing + 1;
        if (!reopensAfterClosingQuote()) {
            if (!usedBuffer_)
                return text_.substr(contentStart, closing - contentStart);
            buffer_.append(text_.substr(runStart, closing - runStart));
            return buffer_;
        }
        if (!usedBuffer_) {
            buffer_.clear();
            usedBuffer_ = true;
        }
        // The content so far and one double quote, which the closing quote stands for.
        buffer_.append(text_.substr(runStart, closing + 1 - runStart));
        runStart = ++pos_;
    }
}

bool CSVReader::reopensAfterClosingQuote()
{
    pos_ = skipCSVWhiteSpace(text_, pos_, delimiter_);
    if (pos_ >= text_.size())
        return false;
    const char c = text_[pos_];
    if (c == '"')
        return true;
    if (c == delimiter_ || c == '\r' || c == '\n')
        return false;
    fail(CSVParseError::Kind::nonQuote, pos_);
}

void CSVReader::fail(CSVParseError::Kind kind, std::size_t at) const
{
    std::string character;
    if (at < text_.size())
        character = std::string(text_.substr(at, std::max<std::size_t>(1, utf8::sequenceLength(text_, at))));
    throw CSVParseError(kind, std::move(character), lineAt(text_, at), fieldsInRecord_ + 1, at);
}
