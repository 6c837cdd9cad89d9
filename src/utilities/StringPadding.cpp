#include "utilities/StringPadding.h"

#include "utilities/UnicodeText.h"

std::string padString(std::string_view text, std::int64_t length, std::string_view pad, StringPadding alignment)
{
    std::int64_t current = std::int64_t(unicode::scalarCount(text));
    std::string padding;
    if (current < length) {
        padding.reserve(pad.size() * std::size_t(length - current));
        for (std::int64_t i = current; i < length; ++i)
            padding.append(pad);
    }
    std::string result;
    result.reserve(text.size() + padding.size());
    switch (alignment) {
    case StringPadding::left:
        result.append(padding).append(text);
        break;
    case StringPadding::right:
        result.append(text).append(padding);
        break;
    case StringPadding::center: {
        std::size_t before = unicode::graphemePrefixBytes(padding, unicode::graphemeCount(padding) / 2);
        result.append(padding, 0, before).append(text).append(padding, before);
        break;
    }
    }
    return result;
}
