#include "formats/CSVWhiteSpace.h"

#include "formats/Utf8Validation.h"
#include "utilities/UnicodeText.h"

std::size_t csvWhiteSpaceLength(std::string_view text, std::size_t pos, char delimiter)
{
    if (pos >= text.size())
        return 0;
    const char c = text[pos];
    if (c == delimiter)
        return 0;
    if (c == ' ' || c == '\t')
        return 1;
    if (static_cast<unsigned char>(c) < 0x80)
        return 0;
    const std::size_t length = utf8::sequenceLength(text, pos);
    if (length == 0)
        return 0;
    std::size_t next = pos;
    return unicode::isWhitespace(unicode::decodeAt(text, next)) ? length : 0;
}

std::size_t skipCSVWhiteSpace(std::string_view text, std::size_t pos, char delimiter)
{
    while (const std::size_t length = csvWhiteSpaceLength(text, pos, delimiter))
        pos += length;
    return pos;
}
