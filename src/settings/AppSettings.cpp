#include "settings/AppSettings.h"

#include <cmath>

namespace {

// How the platform's typed accessors read a value of another type.
std::int64_t asInteger(const SettingValue& value)
{
    if (auto b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (auto i = std::get_if<std::int64_t>(&value)) return *i;
    if (auto d = std::get_if<double>(&value)) {
        // Converting a double outside the 64-bit range is undefined; such a value is no integer.
        constexpr double limit = 9223372036854775808.0;
        return std::isfinite(*d) && *d >= -limit && *d < limit ? std::int64_t(*d) : 0;
    }
    try {
        return std::stoll(std::get<std::string>(value));
    } catch (...) {
        return 0;
    }
}

double asDouble(const SettingValue& value)
{
    if (auto d = std::get_if<double>(&value)) return *d;
    if (auto s = std::get_if<std::string>(&value)) {
        try {
            return std::stod(*s);
        } catch (...) {
            return 0.0;
        }
    }
    return double(asInteger(value));
}

bool asBool(const SettingValue& value)
{
    if (auto s = std::get_if<std::string>(&value)) {
        if (*s == "YES" || *s == "yes" || *s == "true" || *s == "TRUE")
            return true;
        return asInteger(value) != 0;
    }
    if (auto d = std::get_if<double>(&value)) return *d != 0.0;
    return asInteger(value) != 0;
}

} // namespace

std::map<std::string, SettingValue> AppSettings::defaultValues(double systemFontSize)
{
    return {
        {settingkeys::copyTableDefaultType, std::int64_t(1)},
        {settingkeys::exportMarkdownDefaultVariant, std::int64_t(3)},
        {settingkeys::autoGrowTable, true},
        {settingkeys::alignPipesMarkdown, true},
        {settingkeys::forceTabToWrap, false},
        {settingkeys::showInAppNotifications, false},
        {settingkeys::autoselectFirstCell, true},
        {settingkeys::fontPointSize, systemFontSize},
    };
}

void AppSettings::registerDefaults(double systemFontSize)
{
    userDefaults().registerDefaults(defaultValues(systemFontSize));
}

SettingsStore& AppSettings::userDefaults() const
{
    if (!store_)
        store_ = standardSettingsStore();
    return *store_;
}

std::optional<std::int64_t> AppSettings::integer(const std::string& key) const
{
    auto value = userDefaults().value(key);
    if (!value)
        return std::nullopt;
    return asInteger(*value);
}

CopyTableFormat AppSettings::copyTableDefaultType() const
{
    switch (integer(settingkeys::copyTableDefaultType).value_or(0)) {
    case 2: return CopyTableFormat::markdown;
    case 3: return CopyTableFormat::latex;
    case 4: return CopyTableFormat::html;
    case 5: return CopyTableFormat::json;
    default: return CopyTableFormat::tabularText;
    }
}

MarkdownTableVariant AppSettings::exportMarkdownDefaultVariant() const
{
    auto raw = integer(settingkeys::exportMarkdownDefaultVariant);
    return raw ? MarkdownTableVariant{*raw} : MarkdownTableVariant::bothPipes();
}

double AppSettings::fontPointSize() const
{
    auto value = userDefaults().value(settingkeys::fontPointSize);
    return value ? asDouble(*value) : defaultFontPointSize;
}

void AppSettings::setFontPointSize(double size)
{
    userDefaults().setValue(settingkeys::fontPointSize, size);
}

bool AppSettings::boolForKey(const std::string& key) const
{
    auto value = userDefaults().value(key);
    return value && asBool(*value);
}

std::optional<std::string> AppSettings::stringForKey(const std::string& key) const
{
    auto value = userDefaults().value(key);
    if (!value)
        return std::nullopt;
    if (auto s = std::get_if<std::string>(&*value))
        return *s;
    return std::nullopt;
}
