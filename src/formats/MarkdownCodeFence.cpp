#include "formats/MarkdownCodeFence.h"

#include <algorithm>

namespace {

constexpr std::size_t maximumIndent = 3;
constexpr std::size_t minimumLength = 3;

struct FenceRun {
    char character;
    std::size_t start;
    std::size_t length;
};

// A run of three or more backticks or tildes after at most three spaces.
std::optional<FenceRun> fenceRun(std::string_view line)
{
    std::size_t start = 0;
    while (start < line.size() && line[start] == ' ' && start <= maximumIndent)
        ++start;
    if (start > maximumIndent || start == line.size())
        return std::nullopt;
    const char c = line[start];
    if (c != '`' && c != '~')
        return std::nullopt;
    const std::size_t end = std::min(line.find_first_not_of(c, start), line.size());
    if (end - start < minimumLength)
        return std::nullopt;
    return FenceRun{c, start, end - start};
}

} // namespace

std::optional<MarkdownCodeFence> MarkdownCodeFence::opening(std::string_view line)
{
    const std::optional<FenceRun> run = fenceRun(line);
    if (!run)
        return std::nullopt;
    if (run->character == '`' && line.find('`', run->start + run->length) != std::string_view::npos)
        return std::nullopt;
    return MarkdownCodeFence{run->character, run->length};
}

bool MarkdownCodeFence::isClosedBy(std::string_view line) const
{
    const std::optional<FenceRun> run = fenceRun(line);
    return run && run->character == character && run->length >= length
        && line.find_first_not_of(" \t", run->start + run->length) == std::string_view::npos;
}
