#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using SettingValue = std::variant<bool, std::int64_t, double, std::string>;

// Where settings live. A value exists for a key when the store or its registered defaults hold one.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value, or the registered default, or none.
    virtual std::optional<SettingValue> value(const std::string& key) const = 0;
    virtual void setValue(const std::string& key, SettingValue value) = 0;
    // Removes the key and every key under it (key + "/" + name).
    virtual void removeValue(const std::string& key) = 0;
    // The names of the keys stored under `group` (group + "/" + name), in ascending order.
    virtual std::vector<std::string> keysUnder(const std::string& group) const = 0;
    // Registered defaults answer only for keys without a stored value.
    virtual void registerDefaults(const std::map<std::string, SettingValue>& defaults) = 0;
};

// Keeps everything in memory: tests and command-line tools use it.
class InMemorySettingsStore : public SettingsStore {
public:
    std::optional<SettingValue> value(const std::string& key) const override;
    void setValue(const std::string& key, SettingValue value) override { values_[key] = std::move(value); }
    void removeValue(const std::string& key) override;
    std::vector<std::string> keysUnder(const std::string& group) const override;
    void registerDefaults(const std::map<std::string, SettingValue>& defaults) override;

private:
    std::map<std::string, SettingValue> values_;
    std::map<std::string, SettingValue> defaults_;
};

// The process-wide store that AppSettings reads ("the standard user defaults"). Until the
// application installs its own, an in-memory store serves.
std::shared_ptr<SettingsStore> standardSettingsStore();
void setStandardSettingsStore(std::shared_ptr<SettingsStore> store);
