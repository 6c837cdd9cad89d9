#include "export/LatexEscaping.h"

namespace {

// The text LaTeX needs for a character to show it as it is.
std::string_view literalCommand(char c)
{
    switch (c) {
    case '\\':
        return "\\textbackslash{}";
    case '~':
        return "\\textasciitilde{}";
    case '^':
        return "\\textasciicircum{}";
    default:
        return {};
    }
}

bool isEscaped(char c, std::string_view characters)
{
    return c == '\\' || (static_cast<unsigned char>(c) < 0x80 && characters.find(c) != std::string_view::npos);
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

void LatexEscaping::appendEscaped(std::string& out, std::string_view text, EscapingPart part) const
{
    const std::string& set = characters(part);
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isEscaped(text[i], set))
            continue;
        out.append(text, runStart, i - runStart);
        std::string_view command = literalCommand(text[i]);
        if (command.empty())
            out.append(1, '\\').append(1, text[i]);
        else
            out.append(command);
        runStart = i + 1;
    }
    out.append(text, runStart);
}

std::string LatexEscaping::unescape(std::string_view text, EscapingPart part) const
{
    const std::string& set = characters(part);
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '\\') {
            result += text[i++];
            continue;
        }
        std::string_view rest = text.substr(i);
        bool replaced = false;
        for (char c : {'\\', '~', '^'}) {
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
