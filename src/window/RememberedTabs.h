#pragma once

#include "settings/SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The selected tabs of the document files used last, kept in one setting so that the settings
// file holds a bounded list rather than a key for every file ever opened. The setting's text
// has a line a file, the one used last first: the index, a space and the file's name (its path
// percent-encoded once, so it holds no space or line break).
class RememberedTabs {
public:
    // How many files the list keeps: the ones used last.
    static constexpr std::size_t capacity = 200;

    static const std::string& settingsKey();

    // The list as the settings hold it. Tabs kept the old way, a key a file under the setting's
    // name with the path encoded once more by the settings file, are taken over the first time
    // and their keys removed.
    static RememberedTabs load(SettingsStore& settings);
    // The list as the settings hold it, taking over nothing.
    static RememberedTabs read(const SettingsStore& settings);
    void store(SettingsStore& settings) const;

    std::optional<std::int64_t> index(const std::string& fileName) const;
    // Puts the file first with the index; the files beyond `capacity` are forgotten. False when
    // that changes nothing.
    bool remember(const std::string& fileName, std::int64_t index);

    const std::vector<std::pair<std::string, std::int64_t>>& entries() const { return entries_; }

private:
    void takeOverOldKeys(SettingsStore& settings);

    std::vector<std::pair<std::string, std::int64_t>> entries_;
};
