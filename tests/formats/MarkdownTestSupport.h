#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/regex.h>

// The capture groups of the first match of an ICU regular expression (no options) in the
// text, unset groups as empty texts; none when it does not match.
inline std::optional<std::vector<std::string>> regexFind(std::string_view text, const char* pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    static std::map<std::string, std::unique_ptr<icu::RegexPattern>> compiledPatterns;
    std::unique_ptr<icu::RegexPattern>& compiled = compiledPatterns[pattern];
    if (!compiled)
        compiled.reset(icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, status));
    const icu::UnicodeString subject = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(subject, status));
    if (U_FAILURE(status) || !matcher->find(status))
        return std::nullopt;
    std::vector<std::string> groups;
    for (int32_t group = 1; group <= matcher->groupCount(); ++group) {
        std::string captured;
        matcher->group(group, status).toUTF8String(captured);
        groups.push_back(std::move(captured));
    }
    return groups;
}

inline std::optional<std::string> firstCapture(const std::optional<std::vector<std::string>>& groups)
{
    if (!groups || groups->empty())
        return std::nullopt;
    return groups->front();
}

inline std::optional<std::string> optionalString(std::optional<std::string_view> text)
{
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The text with control characters and bytes beyond ASCII written as \xNN, for messages.
inline std::string visible(std::string_view text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string result;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            result += c;
        } else {
            result += "\\x";
            result += digits[byte >> 4];
            result += digits[byte & 15];
        }
    }
    return result;
}
