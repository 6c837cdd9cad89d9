#include "export/LatexEscaping.h"

#include "export/EmptyLineFilter.h"

namespace {

// The text LaTeX needs for a character to show it as it is. Under the default font encoding
// "<", ">" and "|" typed as they are print as other glyphs; the commands print them in any.
std::string_view literalCommand(char c)
{
    switch (c) {
    case '\\':
        return "\\textbackslash{}";
    case '~':
        return "\\textasciitilde{}";
    case '^':
        return "\\textasciicircum{}";
    case '<':
        return "\\textless{}";
    case '>':
        return "\\textgreater{}";
    case '|':
        return "\\textbar{}";
    default:
        return {};
    }
}

constexpr char commandCharacters[] = {'\\', '~', '^', '<', '>', '|'};

// Two hyphens print as a dash ("--" en, "---" em); an empty group between them keeps both.
constexpr std::string_view hyphenBreak = "{}";

bool isEscaped(char c, std::string_view characters)
{
    return c == '\\' || (static_cast<unsigned char>(c) < 0x80 && characters.find(c) != std::string_view::npos);
}

// Other control characters have no glyph, and TeX refuses most of them.
bool isControlCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// Writes the run of spaces, tabs and line breaks at pos and returns where it ends. A run with
// a line break becomes one line feed: TeX reads it as one space, while a blank line (even one
// of spaces) would end the paragraph, which a caption or a table cell must not do. Any other
// line break (CR, VT, FF, NEL, LS, PS) would be read as a blank line or an error.
std::size_t appendSpacing(std::string& out, std::string_view text, std::size_t pos)
{
    const std::size_t start = pos;
    bool hasBreak = false;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == '\t') {
            ++pos;
        } else if (std::size_t length = lineBreakLength(text, pos)) {
            pos += length;
            hasBreak = true;
        } else {
            break;
        }
    }
    if (hasBreak)
        out += '\n';
    else
        out.append(text, start, pos - start);
    return pos;
}

} // namespace

const std::string& LatexEscaping::characters(EscapingPart part) const
{
    switch (part) {
    case EscapingPart::caption:
        return captionCharacters_;
    case EscapingPart::heading:
        return headingCharacters_;
    case EscapingPart::cell:
        break;
    }
    return cellCharacters_;
}

std::string LatexEscaping::escape(std::string_view text, EscapingPart part) const
{
    std::string result;
    result.reserve(text.size());
    appendEscaped(result, text, part);
    return result;
}

std::uint8_t LatexEscaping::partBit(EscapingPart part)
{
    switch (part) {
    case EscapingPart::caption: return 1;
    case EscapingPart::heading: return 2;
    case EscapingPart::cell: break;
    }
    return 4;
}

// Spacing, the first bytes of line breaks (also of NEL, LS and PS), control characters, the
// hyphen, the backslash and the characters of the part's set.
std::array<std::uint8_t, 256> LatexEscaping::specialBytesOf(std::string_view caption, std::string_view heading,
                                                            std::string_view cell)
{
    std::array<std::uint8_t, 256> bytes{};
    for (int byte = 0; byte < 0x20; ++byte)
        bytes[byte] = 7;
    for (unsigned char byte : {' ', '-', '\\', '\x7F', '\xC2', '\xE2'})
        bytes[byte] = 7;
    for (EscapingPart part : {EscapingPart::caption, EscapingPart::heading, EscapingPart::cell}) {
        const std::string_view set = part == EscapingPart::caption ? caption
            : part == EscapingPart::heading                        ? heading
                                                                   : cell;
        for (char c : set)
            if (static_cast<unsigned char>(c) < 0x80)
                bytes[static_cast<unsigned char>(c)] |= partBit(part);
    }
    return bytes;
}

void LatexEscaping::appendEscaped(std::string& out, std::string_view text, EscapingPart part) const
{
    const std::string& set = characters(part);
    const std::uint8_t bit = partBit(part);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t runStart = i;
        while (i < text.size() && !(specialBytes_[static_cast<unsigned char>(text[i])] & bit))
            ++i;
        out.append(text, runStart, i - runStart);
        if (i == text.size())
            break;
        const char c = text[i];
        if (c == ' ' || c == '\t' || lineBreakLength(text, i) != 0) {
            i = appendSpacing(out, text, i);
        } else if (isControlCharacter(c)) {
            ++i;
        } else if (c == '-') {
            out += c;
            ++i;
            if (i < text.size() && text[i] == '-' && isEscaped(c, set))
                out.append(hyphenBreak);
        } else if (isEscaped(c, set)) {
            std::string_view command = literalCommand(c);
            if (command.empty())
                out.append(1, '\\').append(1, c);
            else
                out.append(command);
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
}

std::string LatexEscaping::unescape(std::string_view text, EscapingPart part) const
{
    const std::string& set = characters(part);
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '-' && isEscaped('-', set) && text.substr(i + 1).starts_with(hyphenBreak) &&
            text.substr(i + 1 + hyphenBreak.size()).starts_with('-')) {
            result += '-';
            i += 1 + hyphenBreak.size();
            continue;
        }
        if (text[i] != '\\') {
            result += text[i++];
            continue;
        }
        std::string_view rest = text.substr(i);
        bool replaced = false;
        for (char c : commandCharacters) {
            if (isEscaped(c, set) && rest.starts_with(literalCommand(c))) {
                result += c;
                i += literalCommand(c).size();
                replaced = true;
                break;
            }
        }
        if (replaced)
            continue;
        if (rest.size() > 1 && literalCommand(rest[1]).empty() && isEscaped(rest[1], set) && rest[1] != '\\') {
            result += rest[1];
            i += 2;
        } else {
            result += '\\';
            ++i;
        }
    }
    return result;
}
