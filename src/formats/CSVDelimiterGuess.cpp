#include "formats/CSVDelimiterGuess.h"

#include "utilities/UnicodeText.h"

namespace {

// What the importer passes over before the heading line: a byte-order mark, white space but
// the tab (a leading tab is a delimiter), and the line ends CR and LF. Any other character,
// such as a form feed, begins the heading line, and the delimiter must be guessed from the
// line that gives the headings.
std::string_view withoutLeadingBlanks(std::string_view text)
{
    std::size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        const char32_t c = unicode::decodeAt(text, next);
        if (c == U'\t' || !(c == U'\r' || c == U'\n' || unicode::isWhitespace(c)))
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
