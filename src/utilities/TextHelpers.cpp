#include "utilities/TextHelpers.h"

#include "utilities/UnicodeText.h"

#include <memory>
#include <unicode/regex.h>

namespace text {

std::string normalizingLineEndings(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string removingEmptyLines(std::string_view text)
{
    std::string result;
    std::string line;
    auto flush = [&] {
        if (line.empty())
            return;
        if (!result.empty())
            result += '\n';
        result += line;
        line.clear();
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t c = unicode::decodeAt(text, pos);
        bool newline = c == U'\n' || c == U'\v' || c == U'\f' || c == U'\r' || c == 0x85 || c == 0x2028 || c == 0x2029;
        if (newline)
            flush();
        else
            line.append(text.substr(start, pos - start));
    }
    flush();
    return result;
}

std::string surrounded(std::string_view text, std::string_view wrapper)
{
    std::string result(wrapper);
    result.append(text);
    result.append(wrapper);
    return result;
}

std::string trimmed(std::string_view text)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!unicode::isWhitespace(unicode::decodeAt(text, next)))
            break;
        begin = next;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t start = end - 1;
        while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        std::size_t next = start;
        if (!unicode::isWhitespace(unicode::decodeAt(text, next)))
            break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string replacing(std::string_view text, std::string_view target, std::string_view replacement)
{
    if (target.empty())
        return std::string(text);
    std::string result;
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(target, start)) != std::string_view::npos; start = found + target.size())
        result.append(text.substr(start, found - start)).append(replacement);
    result.append(text.substr(start));
    return result;
}

namespace {

// A pattern compiled with ICU's defaults over a UTF-16 copy of the text; invalid when the
// pattern does not compile.
struct PatternSearch {
    icu::UnicodeString subject;
    std::unique_ptr<icu::RegexPattern> compiled;
    std::unique_ptr<icu::RegexMatcher> matcher;

    PatternSearch(std::string_view text, std::string_view pattern)
        : subject(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size()))))
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString patternText = icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), int32_t(pattern.size())));
        compiled.reset(icu::RegexPattern::compile(patternText, 0, status));
        if (U_SUCCESS(status))
            matcher.reset(compiled->matcher(subject, status));
        if (U_FAILURE(status))
            matcher.reset();
    }
    bool valid() const { return matcher != nullptr; }
    bool next(UErrorCode& status) { return matcher->find(status) && U_SUCCESS(status); }
};

std::string utf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace

std::vector<std::string> componentsSeparatedByPattern(std::string_view text, std::string_view pattern)
{
    PatternSearch search(text, pattern);
    if (!search.valid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    std::vector<std::string> pieces;
    int32_t start = 0;
    while (search.next(status)) {
        pieces.push_back(utf8(search.subject.tempSubStringBetween(start, search.matcher->start(status))));
        start = search.matcher->end(status);
    }
    pieces.push_back(utf8(search.subject.tempSubString(start)));
    return pieces;
}

std::vector<std::string> matches(std::string_view text, std::string_view pattern)
{
    PatternSearch search(text, pattern);
    if (!search.valid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher* matcher = search.matcher.get();
    std::vector<std::string> result;
    while (search.next(status)) {
        for (int32_t group = 1; group <= matcher->groupCount(); ++group) {
            std::string captured;
            icu::UnicodeString part = matcher->group(group, status);
            if (U_FAILURE(status))
                return result;
            part.toUTF8String(captured);
            result.push_back(std::move(captured));
        }
    }
    return result;
}

} // namespace text
