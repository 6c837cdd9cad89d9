#include "export/Identifiers.h"

#include "utilities/UnicodeText.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace {

bool isLetterMarkOrNumber(char32_t c)
{
    auto mask = U_GET_GC_MASK(UChar32(c));
    return (mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

} // namespace

std::string slugged(std::string_view text, std::string_view separator)
{
    std::string lower = unicode::lowercased(text);
    std::string result;
    bool inPiece = false;
    std::size_t pos = 0;
    while (pos < lower.size()) {
        std::size_t start = pos;
        if (!isLetterMarkOrNumber(unicode::decodeAt(lower, pos))) {
            inPiece = false;
            continue;
        }
        if (!inPiece && !result.empty())
            result.append(separator);
        inPiece = true;
        result.append(lower, start, pos - start);
    }
    return result;
}

std::string latexLabel(std::string_view caption)
{
    std::string lower = unicode::lowercased(caption);
    std::string result;
    std::size_t pos = 0;
    while (pos < lower.size()) {
        std::size_t start = pos;
        if (u_charType(UChar32(unicode::decodeAt(lower, pos))) == U_LOWERCASE_LETTER)
            result.append(lower, start, pos - start);
        else
            result += '-';
    }
    return result;
}
