#include "formats/LineEnds.h"

#include <algorithm>

std::optional<LineEnding> lineEndingAt(std::string_view text)
{
    if (text.starts_with("\r\n"))
        return LineEnding::crlf;
    if (text.starts_with('\r'))
        return LineEnding::cr;
    if (text.starts_with('\n'))
        return LineEnding::lf;
    return std::nullopt;
}

bool endsWithLineEnd(std::string_view text) { return text.ends_with('\n') || text.ends_with('\r'); }

LineEnds textLineEnds(std::string_view text)
{
    const std::size_t first = text.find_first_of("\r\n");
    const LineEnding lineEnding = first == std::string_view::npos ? LineEnding::lf : *lineEndingAt(text.substr(first));
    return {lineEnding, endsWithLineEnd(text)};
}

LineEnds delimitedTextLineEnds(std::string_view text)
{
    // A double quote opens or closes a quoted field; a doubled one inside a field does both.
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\r' || c == '\n'))
            return {*lineEndingAt(text.substr(i)), endsWithLineEnd(text)};
    }
    return {LineEnding::lf, endsWithLineEnd(text)};
}

void convertLineFeeds(std::string& text, std::size_t from, LineEnding lineEnding)
{
    if (lineEnding == LineEnding::lf || from >= text.size())
        return;
    if (lineEnding == LineEnding::cr) {
        std::replace(text.begin() + std::ptrdiff_t(from), text.end(), '\n', '\r');
        return;
    }
    const std::size_t lineFeeds = std::size_t(std::count(text.begin() + std::ptrdiff_t(from), text.end(), '\n'));
    if (lineFeeds == 0)
        return;
    // From the back, so that every byte moves once.
    std::size_t read = text.size();
    text.resize(text.size() + lineFeeds);
    std::size_t write = text.size();
    while (read > from) {
        const char c = text[--read];
        text[--write] = c;
        if (c == '\n')
            text[--write] = '\r';
    }
}
