#include "formats/MarkdownRowComponents.h"

#include "formats/MarkdownBlockStart.h"
#include "formats/MarkdownEscaping.h"
#include "formats/MarkdownSyntax.h"
#include "utilities/UnicodeText.h"

namespace {

// The length of the horizontal white space character that starts at `pos`, or 0.
std::size_t spaceLengthAt(std::string_view text, std::size_t pos)
{
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == ' ' || byte == '\t')
        return 1;
    if (byte < 0x80)
        return 0;
    std::size_t next = pos;
    return unicode::isWhitespace(unicode::decodeAt(text, next)) ? next - pos : 0;
}

std::size_t leadingSpaceLength(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = spaceLengthAt(text, pos);
        if (length == 0)
            break;
        pos += length;
    }
    return pos;
}

// An odd number of backslashes directly before `pos`.
bool isEscaped(std::string_view text, std::size_t pos)
{
    std::size_t backslashes = 0;
    while (backslashes < pos && text[pos - backslashes - 1] == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

} // namespace

std::string_view trimmedHorizontalSpaceAtEnd(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        if (spaceLengthAt(text, start) != end - start)
            break;
        end = start;
    }
    return text.substr(0, end);
}

std::string_view trimmedHorizontalSpace(std::string_view text)
{
    return trimmedHorizontalSpaceAtEnd(text.substr(leadingSpaceLength(text)));
}

MarkdownRowComponents MarkdownRowComponents::split(std::string_view row, MarkdownTableVariant variant)
{
    std::size_t begin = 0;
    if (variant.hasLeadingPipe()) {
        const std::size_t space = leadingSpaceLength(row);
        if (space < row.size() && row[space] == '|')
            begin = space + 1;
    }
    // A body without pipes runs to the very end; otherwise a final line terminator is left
    // out, as "$" matches before it.
    if (row.find('|', begin) != std::string_view::npos)
        row = MarkdownSyntax::withoutFinalTerminator(row);
    std::size_t end = row.size();
    if (end > begin && row[end - 1] == '|' && !isEscaped(row, end - 1))
        --end;
    return {row.substr(0, begin), row.substr(begin, end - begin), row.substr(end)};
}

std::string_view MarkdownRowComponents::cellText(std::string_view part, bool mayBeEscaped, bool startsLine, std::string& scratch)
{
    // Spaces and tabs, nearly always all there is around a cell, are taken off here; only a
    // cell that then starts or ends outside ASCII is trimmed character by character.
    std::string_view text = part;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && (static_cast<unsigned char>(text.front()) >= 0x80 || static_cast<unsigned char>(text.back()) >= 0x80))
        text = trimmedHorizontalSpace(text);
    if (!mayBeEscaped)
        return text;
    std::string unmarked;
    if (startsLine)
        text = markdownBlockStart::withoutEscapingBackslash(text, unmarked);
    scratch = MarkdownEscaping().unescape(text, EscapingPart::cell);
    return scratch;
}
