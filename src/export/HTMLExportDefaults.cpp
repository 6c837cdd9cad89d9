#include "export/HTMLExportDefaults.h"

#include "utilities/UnicodeText.h"

#include <regex>
#include <unicode/uchar.h>

namespace {

std::string storedColour(const AppSettings& settings, const char* key, std::string_view fallback)
{
    auto stored = settings.stringForKey(key);
    return stored && isPlainCSSColour(*stored) ? *stored : std::string(fallback);
}

} // namespace

std::string oddRowBackground(const AppSettings& settings)
{
    return storedColour(settings, oddRowBackgroundDefaultsKey, oddRowBackgroundFallback);
}

std::string evenRowBackground(const AppSettings& settings)
{
    return storedColour(settings, evenRowBackgroundDefaultsKey, evenRowBackgroundFallback);
}

std::string cellPrefixOverride(const AppSettings& settings)
{
    auto stored = settings.stringForKey(cellPrefixOverrideDefaultsKey);
    std::string prefix = stored ? classNameCharacters(*stored) : std::string();
    return prefix.empty() ? std::string(cellPrefixFallback) : prefix;
}

bool isPlainCSSColour(std::string_view text)
{
    static const std::regex colour = [] {
        std::string pattern = R"([a-z]+|#(?:[0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8}))"
                              R"(|(?:rgba?|hsla?)\(\s*N(?:(?:\s*[,/]\s*|\s+)N){2,3}\s*\))";
        const std::string number = R"([+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)%?)";
        for (auto at = pattern.find('N'); at != std::string::npos; at = pattern.find('N', at + number.size()))
            pattern.replace(at, 1, number);
        return std::regex(pattern, std::regex::icase | std::regex::optimize);
    }();
    // No colour is this long; the cap also keeps the backtracking matcher's depth small.
    if (text.size() > 64)
        return false;
    return std::regex_match(text.begin(), text.end(), colour);
}

std::string classNameCharacters(std::string_view text)
{
    std::string result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t c = unicode::decodeAt(text, pos);
        if (c == U'-' || c == U'_' || u_isalpha(UChar32(c)) || u_isdigit(UChar32(c)))
            result.append(text.substr(start, pos - start));
    }
    return result;
}
