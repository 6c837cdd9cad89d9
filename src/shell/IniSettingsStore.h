#pragma once

#include "settings/SettingText.h"
#include "settings/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <mutex>

class QSettings;
class QTemporaryDir;

// The settings as an INI file (by default $XDG_CONFIG_HOME/coravelle/coravelle.ini). Registered
// defaults stay in memory and are never written, so a run that changes nothing writes nothing.
// A stored text is read as the type of the key's registered default, in the C locale whatever
// the user's locale; keys without a default read as text. The file is the user's alone (0600 in
// a 0700 folder). When something other than a regular file stands in its place, the settings
// are kept for the run only. Safe to use from several threads.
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
    // The file, written by the INI writer with the usual permissions, made private again.
    void keepPrivate() const;

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    // The folder of the settings kept for this run only.
    std::unique_ptr<QTemporaryDir> standIn_;
    std::unique_ptr<QSettings> settings_;
    std::map<std::string, SettingValue> defaults_;
};
