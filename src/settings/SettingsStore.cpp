#include "settings/SettingsStore.h"

std::optional<SettingValue> InMemorySettingsStore::value(const std::string& key) const
{
    if (auto it = values_.find(key); it != values_.end())
        return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end())
        return it->second;
    return std::nullopt;
}

void InMemorySettingsStore::removeValue(const std::string& key)
{
    values_.erase(key);
    const std::string prefix = key + "/";
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix);)
        it = values_.erase(it);
}

std::vector<std::string> InMemorySettingsStore::keysUnder(const std::string& group) const
{
    const std::string prefix = group + "/";
    std::vector<std::string> keys;
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first.substr(prefix.size()));
    return keys;
}

void InMemorySettingsStore::registerDefaults(const std::map<std::string, SettingValue>& defaults)
{
    for (const auto& [key, value] : defaults)
        defaults_[key] = value;
}

namespace {

std::shared_ptr<SettingsStore>& installedStore()
{
    static std::shared_ptr<SettingsStore> store = std::make_shared<InMemorySettingsStore>();
    return store;
}

} // namespace

std::shared_ptr<SettingsStore> standardSettingsStore() { return installedStore(); }

void setStandardSettingsStore(std::shared_ptr<SettingsStore> store) { installedStore() = std::move(store); }
