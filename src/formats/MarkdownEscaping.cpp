#include "formats/MarkdownEscaping.h"

namespace {

constexpr std::string_view lineBreakMarkup = "<br>";

// The length in bytes of the line break at the start of `text`, or 0.
std::size_t lineBreakLength(std::string_view text)
{
    switch (static_cast<unsigned char>(text[0])) {
    case '\r':
        return text.size() > 1 && text[1] == '\n' ? 2 : 1;
    case '\n':
    case '\v':
    case '\f':
        return 1;
    case 0xC2: // U+0085
        return text.size() > 1 && static_cast<unsigned char>(text[1]) == 0x85 ? 2 : 0;
    case 0xE2: // U+2028, U+2029
        return text.size() > 2 && static_cast<unsigned char>(text[1]) == 0x80
                && (static_cast<unsigned char>(text[2]) == 0xA8 || static_cast<unsigned char>(text[2]) == 0xA9)
            ? 3
            : 0;
    default:
        return 0;
    }
}

bool mayStartLineBreak(char c)
{
    auto byte = static_cast<unsigned char>(c);
    return (byte >= '\n' && byte <= '\r') || byte == 0xC2 || byte == 0xE2;
}

} // namespace

bool containsLineBreak(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (mayStartLineBreak(text[i]) && lineBreakLength(text.substr(i)) > 0)
            return true;
    return false;
}

void appendBreakingLines(std::string& out, std::string_view text)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = mayStartLineBreak(text[i]) ? lineBreakLength(text.substr(i)) : 0;
        if (length == 0) {
            ++i;
            continue;
        }
        out.append(text, from, i - from).append(lineBreakMarkup);
        i += length;
        from = i;
    }
    out.append(text, from);
}

const std::string& MarkdownEscaping::characters(EscapingPart part) const
{
    switch (part) {
    case EscapingPart::caption:
        return captionCharacters;
    case EscapingPart::heading:
        return headingCharacters;
    case EscapingPart::cell:
        break;
    }
    return cellCharacters;
}

void MarkdownEscaping::appendEscaped(std::string& out, std::string_view text, EscapingPart part) const
{
    if (!containsLineBreak(text)) {
        appendDefaultEscaped(out, text, characters(part));
        return;
    }
    std::string escaped;
    appendDefaultEscaped(escaped, text, characters(part));
    appendBreakingLines(out, escaped);
}

std::string MarkdownEscaping::escape(std::string_view text, EscapingPart part) const
{
    std::string result;
    appendEscaped(result, text, part);
    return result;
}
