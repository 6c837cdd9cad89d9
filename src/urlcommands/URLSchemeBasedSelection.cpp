#include "urlcommands/URLSchemeBasedSelection.h"

#include <algorithm>
#include <charconv>

namespace {

std::optional<std::int64_t> decimalInteger(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-'))
        digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // from_chars reads a "-" but not a "+".
    if (text[0] == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> integerItem(const Payload& queryItems, const std::string& name)
{
    auto item = queryItems.find(name);
    if (item == queryItems.end() || !item->second)
        return std::nullopt;
    return decimalInteger(*item->second);
}

} // namespace

URLSchemeBasedSelection URLSchemeBasedSelection::fromQueryItems(const Payload& queryItems)
{
    return {integerItem(queryItems, "table"), integerItem(queryItems, "column"), integerItem(queryItems, "row")};
}
