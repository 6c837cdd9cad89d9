#include "formats/MarkdownLines.h"

#include <cstring>

namespace {

// The position of the next `c` at or after `from`, or the text's length.
std::size_t nextByte(std::string_view text, std::size_t from, char c)
{
    const void* found = from < text.size() ? std::memchr(text.data() + from, c, text.size() - from) : nullptr;
    return found ? std::size_t(static_cast<const char*>(found) - text.data()) : text.size();
}

} // namespace

MarkdownLines MarkdownLines::split(std::string_view text)
{
    MarkdownLines result;
    bool endingKnown = false;
    std::size_t nextFeed = nextByte(text, 0, '\n');
    std::size_t nextReturn = nextByte(text, 0, '\r');
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(nextFeed, nextReturn);
        result.lines.push_back(text.substr(start, end - start));
        if (end == text.size())
            break;
        LineEnding ending = LineEnding::lf;
        start = end + 1;
        if (end == nextReturn) {
            ending = LineEnding::cr;
            if (end + 1 < text.size() && text[end + 1] == '\n') {
                ending = LineEnding::crlf;
                ++start;
            }
            nextReturn = nextByte(text, end + 1, '\r');
        }
        if (nextFeed < start)
            nextFeed = nextByte(text, start, '\n');
        if (!endingKnown) {
            result.lineEnding = ending;
            endingKnown = true;
        }
    }
    return result;
}

std::uint64_t markdownLinesLength(std::span<const std::string_view> lines)
{
    std::uint64_t length = lines.size();
    for (const std::string_view line : lines)
        length += line.size();
    return length;
}
