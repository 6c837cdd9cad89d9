#include "formats/MarkdownLines.h"

#include "utilities/ParallelWork.h"

#include <algorithm>
#include <cstring>

namespace {

// The position of the next `c` at or after `from`, or the text's length.
std::size_t nextByte(std::string_view text, std::size_t from, char c)
{
    const void* found = from < text.size() ? std::memchr(text.data() + from, c, text.size() - from) : nullptr;
    return found ? std::size_t(static_cast<const char*>(found) - text.data()) : text.size();
}

// The lines of the text as MarkdownLines::split finds them.
MarkdownLines splitInOnePass(std::string_view text)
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

// Below this length a text is split on one thread.
constexpr std::size_t partLength = std::size_t(2) << 20;

} // namespace

MarkdownLines MarkdownLines::split(std::string_view text)
{
    // A long text is split in parts on several threads. Each part but the first starts after a
    // line feed, where a line starts whatever stood before it; each part but the last ends with
    // that line feed, after which it has an empty last line that the next part's first line is.
    const std::size_t partCount = std::min<std::size_t>({hardwareThreads(), 16, text.size() / partLength});
    std::vector<std::size_t> starts = {0};
    for (std::size_t i = 1; i < partCount; ++i) {
        const std::size_t feed = nextByte(text, text.size() / partCount * i, '\n');
        if (feed + 1 < text.size() && feed + 1 > starts.back())
            starts.push_back(feed + 1);
    }
    if (starts.size() == 1)
        return splitInOnePass(text);
    starts.push_back(text.size());
    std::vector<MarkdownLines> parts(starts.size() - 1);
    forEachInParallel(parts.size(), [&](std::size_t part) {
        parts[part] = splitInOnePass(text.substr(starts[part], starts[part + 1] - starts[part]));
        if (part + 1 < parts.size())
            parts[part].lines.pop_back();
    });
    MarkdownLines result;
    result.lineEnding = parts.front().lineEnding;
    std::size_t lineCount = 0;
    for (const MarkdownLines& part : parts)
        lineCount += part.lines.size();
    result.lines.reserve(lineCount);
    for (const MarkdownLines& part : parts)
        result.lines.insert(result.lines.end(), part.lines.begin(), part.lines.end());
    return result;
}

std::uint64_t markdownLinesLength(std::span<const std::string_view> lines)
{
    std::uint64_t length = lines.size();
    for (const std::string_view line : lines)
        length += line.size();
    return length;
}
