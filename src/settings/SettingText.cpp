#include "settings/SettingText.h"

#include "utilities/DoubleText.h"

#include <charconv>
#include <cmath>

namespace {

template <typename Number>
std::optional<Number> parseNumber(const std::string& text)
{
    Number number{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

std::optional<bool> parseBool(const std::string& text)
{
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

} // namespace

std::string settingText(const SettingValue& value)
{
    if (auto b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (auto i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (auto d = std::get_if<double>(&value)) return shortestDoubleText(*d);
    return std::get<std::string>(value);
}

std::optional<SettingValue> parseSetting(const std::string& text, const SettingValue& like)
{
    if (std::holds_alternative<bool>(like)) {
        if (auto b = parseBool(text)) return SettingValue(*b);
        return std::nullopt;
    }
    if (std::holds_alternative<std::int64_t>(like)) {
        if (auto i = parseNumber<std::int64_t>(text)) return SettingValue(*i);
        return std::nullopt;
    }
    if (std::holds_alternative<double>(like)) {
        if (auto d = parseNumber<double>(text); d && std::isfinite(*d)) return SettingValue(*d);
        return std::nullopt;
    }
    return SettingValue(text);
}

SettingValue storedSetting(const std::string& text, const SettingValue* registeredDefault)
{
    if (!registeredDefault)
        return SettingValue(text);
    return parseSetting(text, *registeredDefault).value_or(SettingValue(text));
}
