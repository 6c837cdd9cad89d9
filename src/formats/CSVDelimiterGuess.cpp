#include "formats/CSVDelimiterGuess.h"

#include "utilities/UnicodeText.h"

namespace {

bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Leading white space and line breaks do not count, but a leading tab is a delimiter.
std::string_view withoutLeadingBlanks(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const char32_t c = unicode::decodeAt(text, next);
        if (c == U'\t' || !(isLineBreak(c) || unicode::isWhitespace(c)))
            break;
        pos = next;
    }
    return text.substr(pos);
}

} // namespace

char guessCSVDelimiter(std::string_view text)
{
    const std::string_view trimmed = withoutLeadingBlanks(text);
    for (std::size_t pos = 0; pos < trimmed.size(); ++pos) {
        const char c = trimmed[pos];
        if (c == '"') {
            // A quoted heading may hold a line break: the first line ends at a break outside quotes.
            pos = trimmed.find('"', pos + 1);
            if (pos == std::string_view::npos)
                break;
        } else if (c == ',' || c == ';' || c == '\t') {
            return c;
        } else if (c == '\r' || c == '\n') {
            break;
        }
    }
    return ',';
}
