#include "utilities/DecimalComma.h"

std::optional<std::string> withDecimalPoint(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || text.find('.') != std::string_view::npos
        || text.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    std::string pointed(text);
    pointed[comma] = '.';
    return pointed;
}
