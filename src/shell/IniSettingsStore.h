#pragma once

#include "settings/SettingText.h"
#include "settings/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <mutex>

class QSettings;

// The settings as an INI file (by default $XDG_CONFIG_HOME/coravelle/coravelle.ini). Registered
// defaults stay in memory and are never written, so a run that changes nothing writes nothing.
// A stored text is read as the type of the key's registered default, in the C locale whatever
// the user's locale; keys without a default read as text. Safe to use from several threads.
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(const std::filesystem::path& file);
    ~IniSettingsStore() override;

    static std::filesystem::path defaultFile(const std::filesystem::path& configHome);

    std::optional<SettingValue> value(const std::string& key) const override;
    void setValue(const std::string& key, SettingValue value) override;
    void removeValue(const std::string& key) override;
    std::vector<std::string> keysUnder(const std::string& group) const override;
    void registerDefaults(const std::map<std::string, SettingValue>& defaults) override;

private:
    mutable std::mutex mutex_;
    std::unique_ptr<QSettings> settings_;
    std::map<std::string, SettingValue> defaults_;
};
