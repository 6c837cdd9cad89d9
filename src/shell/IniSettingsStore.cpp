#include "shell/IniSettingsStore.h"

#include "utilities/DoubleText.h"

#include <QSettings>
#include <QStringList>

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

IniSettingsStore::IniSettingsStore(const std::filesystem::path& file)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(file.string()), QSettings::IniFormat))
{
}

IniSettingsStore::~IniSettingsStore() = default;

std::filesystem::path IniSettingsStore::defaultFile(const std::filesystem::path& configHome)
{
    return configHome / "coravelle" / "coravelle.ini";
}

std::optional<SettingValue> IniSettingsStore::value(const std::string& key) const
{
    std::lock_guard lock(mutex_);
    const auto defaultValue = defaults_.find(key);
    const QVariant stored = settings_->value(QString::fromStdString(key));
    if (!stored.isValid()) {
        if (defaultValue != defaults_.end())
            return defaultValue->second;
        return std::nullopt;
    }
    // An unquoted text with commas comes back from the INI reader as a list.
    const std::string text = stored.typeId() == QMetaType::QStringList
                                 ? stored.toStringList().join(QStringLiteral(", ")).toStdString()
                                 : stored.toString().toStdString();
    if (defaultValue == defaults_.end())
        return SettingValue(text);
    // A text that is not of the key's type is handed on as it stands, as a typed read of a
    // value of another type would see it.
    return parseSetting(text, defaultValue->second).value_or(SettingValue(text));
}

void IniSettingsStore::setValue(const std::string& key, SettingValue value)
{
    std::lock_guard lock(mutex_);
    settings_->setValue(QString::fromStdString(key), QString::fromStdString(settingText(value)));
    settings_->sync();
}

void IniSettingsStore::removeValue(const std::string& key)
{
    std::lock_guard lock(mutex_);
    settings_->remove(QString::fromStdString(key));
    settings_->sync();
}

std::vector<std::string> IniSettingsStore::keysUnder(const std::string& group) const
{
    std::lock_guard lock(mutex_);
    settings_->beginGroup(QString::fromStdString(group));
    QStringList names = settings_->allKeys();
    settings_->endGroup();
    names.sort();
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        keys.push_back(name.toStdString());
    return keys;
}

void IniSettingsStore::registerDefaults(const std::map<std::string, SettingValue>& defaults)
{
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults)
        defaults_[key] = value;
}
