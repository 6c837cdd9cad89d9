#include "model/ColumnMetadata.h"

#include "utilities/UnicodeText.h"

std::optional<Alignment> alignmentFromRaw(std::int64_t raw)
{
    switch (raw) {
    case -1: return Alignment::unspecified;
    case 1: return Alignment::left;
    case 2: return Alignment::right;
    case 3: return Alignment::center;
    default: return std::nullopt;
    }
}

namespace {

std::string_view trimWhitespace(std::string_view text)
{
    // Trim tabs and space separators at both ends, one code point at a time.
    while (!text.empty()) {
        std::size_t pos = 0;
        char32_t c = unicode::decodeAt(text, pos);
        if (!unicode::isWhitespace(c))
            break;
        text.remove_prefix(pos);
    }
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        std::size_t pos = start;
        char32_t c = unicode::decodeAt(text, pos);
        if (!unicode::isWhitespace(c))
            break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

} // namespace

Alignment alignmentFromMarkdownDelimiter(std::string_view cell)
{
    std::string_view t = trimWhitespace(cell);
    // Characters here are compared as code points; the colons are ASCII, so bytes suffice
    // for the first and last character, and the neighbour test only asks "is it a colon".
    bool longEnough = unicode::scalarCount(t) >= 2;
    bool leading = longEnough && t.front() == ':' && t[1] != ':';
    bool trailing = longEnough && t.back() == ':' && t[t.size() - 2] != ':';
    if (leading && trailing)
        return Alignment::center;
    if (leading)
        return Alignment::left;
    if (trailing)
        return Alignment::right;
    return Alignment::unspecified;
}

std::string debugText(Alignment alignment)
{
    switch (alignment) {
    case Alignment::unspecified: return "Alignment.unspecified";
    case Alignment::left: return "Alignment.left";
    case Alignment::right: return "Alignment.right";
    case Alignment::center: return "Alignment.center";
    }
    return {};
}

std::string_view alignmentSymbol(Alignment alignment)
{
    switch (alignment) {
    case Alignment::unspecified: return "<?>";
    case Alignment::left: return "<--";
    case Alignment::right: return "-->";
    case Alignment::center: return "<->";
    }
    return "<?>";
}
