#include "formats/MarkdownLines.h"

#include "utilities/ParallelWork.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The position of the next `c` at or after `from`, or the text's length.
std::size_t nextByte(std::string_view text, std::size_t from, char c)
{
    const void* found = from < text.size() ? std::memchr(text.data() + from, c, text.size() - from) : nullptr;
    return found ? std::size_t(static_cast<const char*>(found) - text.data()) : text.size();
}

// Calls add(line) for every line of the text as MarkdownLines::split finds them; returns the
// text's first line end, if it has one.
template <class Add> std::optional<LineEnding> splitInOnePass(std::string_view text, Add&& add)
{
    std::optional<LineEnding> firstEnding;
    std::size_t nextFeed = nextByte(text, 0, '\n');
    std::size_t nextReturn = nextByte(text, 0, '\r');
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(nextFeed, nextReturn);
        add(text.substr(start, end - start));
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
        if (!firstEnding)
            firstEnding = ending;
    }
    return firstEnding;
}

// Below this length a text is split on one thread.
constexpr std::size_t partLength = std::size_t(2) << 20;

} // namespace

MarkdownLines MarkdownLines::split(std::string_view text)
{
    // A long text is split in parts on several threads: one pass counts each part's lines, the
    // next puts them in place. Each part but the first starts after a line feed, where a line
    // starts whatever stood before it; each part but the last ends with that line feed, after
    // which it has an empty last line that the next part's first line is.
    MarkdownLines result;
    const std::size_t partCount = std::min<std::size_t>({hardwareThreads(), 16, text.size() / partLength});
    std::vector<std::size_t> starts = {0};
    for (std::size_t i = 1; i < partCount; ++i) {
        const std::size_t feed = nextByte(text, text.size() / partCount * i, '\n');
        if (feed + 1 < text.size() && feed + 1 > starts.back())
            starts.push_back(feed + 1);
    }
    if (starts.size() == 1) {
        const auto ending = splitInOnePass(text, [&](std::string_view line) { result.lines.push_back(line); });
        result.lineEnding = ending.value_or(LineEnding::lf);
        return result;
    }
    starts.push_back(text.size());
    const std::size_t parts = starts.size() - 1;
    const auto partText = [&](std::size_t part) { return text.substr(starts[part], starts[part + 1] - starts[part]); };
    std::vector<std::size_t> firstLines(parts + 1, 0);
    std::vector<std::optional<LineEnding>> endings(parts);
    forEachInParallel(parts, [&](std::size_t part) {
        std::size_t count = 0;
        endings[part] = splitInOnePass(partText(part), [&](std::string_view) { ++count; });
        firstLines[part + 1] = part + 1 < parts ? count - 1 : count;
    });
    for (std::size_t part = 0; part < parts; ++part)
        firstLines[part + 1] += firstLines[part];
    result.lineEnding = endings.front().value_or(LineEnding::lf);
    result.lines.resize(firstLines.back());
    forEachInParallel(parts, [&](std::size_t part) {
        std::size_t at = firstLines[part];
        splitInOnePass(partText(part), [&](std::string_view line) {
            if (at < firstLines[part + 1])
                result.lines[at++] = line;
        });
    });
    return result;
}

std::uint64_t markdownLinesLength(std::span<const std::string_view> lines)
{
    std::uint64_t length = lines.size();
    for (const std::string_view line : lines)
        length += line.size();
    return length;
}
