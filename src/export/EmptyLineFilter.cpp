#include "export/EmptyLineFilter.h"

namespace {

// The byte length of the line break that starts at pos, or 0. Every break starts with a byte
// that is never a UTF-8 continuation byte, so stepping byte by byte cannot mistake one.
std::size_t lineBreakLength(std::string_view text, std::size_t pos)
{
    switch (static_cast<unsigned char>(text[pos])) {
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return 1;
    case 0xC2: // U+0085 NEXT LINE
        return pos + 1 < text.size() && static_cast<unsigned char>(text[pos + 1]) == 0x85 ? 2 : 0;
    case 0xE2: { // U+2028 LINE SEPARATOR, U+2029 PARAGRAPH SEPARATOR
        if (pos + 2 >= text.size() || static_cast<unsigned char>(text[pos + 1]) != 0x80)
            return 0;
        unsigned char last = static_cast<unsigned char>(text[pos + 2]);
        return last == 0xA8 || last == 0xA9 ? 3 : 0;
    }
    default:
        return 0;
    }
}

} // namespace

void appendRemovingEmptyLines(std::string& out, std::string_view text)
{
    bool wroteLine = false;
    std::size_t lineStart = 0;
    auto flush = [&](std::size_t lineEnd) {
        if (lineEnd == lineStart)
            return;
        if (wroteLine)
            out += '\n';
        out.append(text.substr(lineStart, lineEnd - lineStart));
        wroteLine = true;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t length = lineBreakLength(text, pos);
        if (length == 0) {
            ++pos;
            continue;
        }
        flush(pos);
        pos += length;
        lineStart = pos;
    }
    flush(text.size());
}

bool hasNoLineBreak(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size(); ++pos)
        if (lineBreakLength(text, pos) != 0)
            return false;
    return true;
}
