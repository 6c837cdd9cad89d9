#include "formats/MarkdownSyntax.h"

#include "utilities/UnicodeText.h"

#include <unicode/uchar.h>

namespace {

// The first byte of every line terminator: LF, VT, FF, CR, and the lead bytes of NEL, LS, PS.
bool mayStartTerminator(unsigned char byte)
{
    return (byte >= '\n' && byte <= '\r') || byte == 0xC2 || byte == 0xE2;
}

// "$" matches at the very start: the line is empty or one line terminator.
bool isEmptyOrTerminator(std::string_view line)
{
    return line.empty() || MarkdownSyntax::terminatorLength(line, 0) == line.size();
}

} // namespace

std::size_t MarkdownSyntax::terminatorLength(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
    switch (byte(pos)) {
    case '\n':
    case '\v':
    case '\f':
        return 1;
    case '\r':
        return byte(pos + 1) == '\n' ? 2 : 1;
    case 0xC2:
        return byte(pos + 1) == 0x85 ? 2 : 0;
    case 0xE2:
        return byte(pos + 1) == 0x80 && (byte(pos + 2) == 0xA8 || byte(pos + 2) == 0xA9) ? 3 : 0;
    default:
        return 0;
    }
}

std::size_t MarkdownSyntax::firstTerminator(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i)
        if (mayStartTerminator(static_cast<unsigned char>(line[i])) && terminatorLength(line, i) > 0)
            return i;
    return line.size();
}

std::string_view MarkdownSyntax::withoutFinalTerminator(std::string_view line)
{
    const std::size_t n = line.size();
    if (n >= 2 && line[n - 2] == '\r' && line[n - 1] == '\n')
        return line.substr(0, n - 2);
    for (std::size_t length = 1; length <= 3 && length <= n; ++length)
        if (terminatorLength(line, n - length) == length)
            return line.substr(0, n - length);
    return line;
}

bool MarkdownSyntax::isWordCharacter(char32_t c)
{
    if (c == 0x200C || c == 0x200D)
        return true;
    const auto category = U_GET_GC_MASK(UChar32(c));
    return (category & (U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK)) != 0 || u_hasBinaryProperty(UChar32(c), UCHAR_ALPHABETIC);
}

bool MarkdownSyntax::isHeaderSeparator(std::string_view line)
{
    bool pipe = false;
    bool dash = false;
    for (char c : line) {
        switch (c) {
        case '|':
            pipe = true;
            break;
        case '-':
            dash = true;
            break;
        case ' ':
        case ':':
            break;
        default:
            return false;
        }
    }
    return pipe && dash;
}

bool MarkdownSyntax::hasPipe(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte == '|')
            return true;
        if (mayStartTerminator(byte) && terminatorLength(line, i) > 0)
            return false;
    }
    return false;
}

bool MarkdownSyntax::isTableLine(std::string_view line)
{
    // The pipe, and everything after it up to "$", must stand before any line terminator but a
    // final one; a pipe at the end of that stretch has no backtick after it.
    const std::string_view body = withoutFinalTerminator(line);
    if (firstTerminator(body) != body.size())
        return false;
    for (std::size_t at = body.find('|'); at != std::string_view::npos; at = body.find('|', at + 1))
        if (at + 1 == body.size() || body[at + 1] != '`')
            return true;
    return false;
}

bool MarkdownSyntax::isTableEnd(std::string_view line)
{
    if (isEmptyOrTerminator(line) || hasPipe(line))
        return false;
    const std::string_view first = line.substr(0, firstTerminator(line));
    return !(first.starts_with('[') && first.find(']', 1) != std::string_view::npos);
}

std::optional<std::string_view> MarkdownSyntax::caption(std::string_view line)
{
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const std::string_view body = withoutFinalTerminator(line);
    if (firstTerminator(body) != body.size())
        return std::nullopt;
    // Only the last closing bracket can be followed by nothing but word characters.
    const std::size_t close = body.rfind(']');
    if (close == std::string_view::npos || close == 0)
        return std::nullopt;
    for (std::size_t pos = close + 1; pos < body.size();)
        if (!isWordCharacter(unicode::decodeAt(body, pos)))
            return std::nullopt;
    return body.substr(1, close - 1);
}
