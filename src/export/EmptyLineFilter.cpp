#include "export/EmptyLineFilter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

// The bytes a line break can start with: LF, VT, FF, CR, and the lead bytes of NEL (C2 85),
// LS (E2 80 A8) and PS (E2 80 A9). None is a UTF-8 continuation byte, so scanning byte by
// byte cannot mistake the middle of a character for a break.
constexpr std::array<bool, 256> breakLeadBytes = [] {
    std::array<bool, 256> table{};
    for (unsigned char byte : {'\n', '\v', '\f', '\r'})
        table[byte] = true;
    table[0xC2] = table[0xE2] = true;
    return table;
}();

} // namespace

std::size_t lineBreakLength(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    switch (byte(pos)) {
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return 1;
    case 0xC2: // U+0085 NEXT LINE
        return pos + 1 < text.size() && byte(pos + 1) == 0x85 ? 2 : 0;
    case 0xE2: // U+2028 LINE SEPARATOR, U+2029 PARAGRAPH SEPARATOR
        return pos + 2 < text.size() && byte(pos + 1) == 0x80 && (byte(pos + 2) == 0xA8 || byte(pos + 2) == 0xA9) ? 3 : 0;
    default:
        return 0;
    }
}

namespace {

// True when one of the eight bytes is below 0x0E (the ASCII breaks are 0x0A to 0x0D) or has its
// high bit set (NEL, LS and PS are multi-byte).
bool mayHoldBreak(std::uint64_t word)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highBits = 0x8080808080808080ull;
    return (((word - ones * 0x0E) & ~word) | word) & highBits;
}

// The position of the next line break at or after pos, or the text's size. Skips eight bytes
// at a time through plain ASCII text.
std::size_t nextLineBreak(std::string_view text, std::size_t pos)
{
    while (pos < text.size()) {
        if (pos + 8 <= text.size()) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + pos, sizeof word);
            if (!mayHoldBreak(word)) {
                pos += 8;
                continue;
            }
        }
        const std::size_t end = std::min(pos + 8, text.size());
        for (; pos < end; ++pos)
            if (breakLeadBytes[static_cast<unsigned char>(text[pos])] && lineBreakLength(text, pos) != 0)
                return pos;
    }
    return text.size();
}

} // namespace

void appendRemovingEmptyLines(std::string& out, std::string_view text)
{
    EmptyLineFilter(out).append(text);
}

// Splitting at breaks, dropping empty pieces and joining with "\n" is the same as replacing
// every run of breaks by one "\n" and dropping the runs at both ends. A single "\n" between
// two lines needs no change, so such lines are copied together in one piece.
EmptyLineFilter& EmptyLineFilter::append(std::string_view piece)
{
    std::size_t pos = 0;
    while (pos < piece.size()) {
        const std::size_t start = pos;
        std::size_t end = nextLineBreak(piece, pos);
        while (end > start && end + 1 < piece.size() && piece[end] == '\n' && lineBreakLength(piece, end + 1) == 0)
            end = nextLineBreak(piece, end + 1);
        if (end > start) {
            if (pendingBreak_ && wroteLine_)
                out_ += '\n';
            out_.append(piece.substr(start, end - start));
            wroteLine_ = true;
            pendingBreak_ = false;
        }
        pos = end;
        while (pos < piece.size()) {
            const std::size_t length = lineBreakLength(piece, pos);
            if (length == 0)
                break;
            pos += length;
            pendingBreak_ = true;
        }
    }
    return *this;
}

bool hasNoLineBreak(std::string_view text)
{
    return nextLineBreak(text, 0) == text.size();
}
