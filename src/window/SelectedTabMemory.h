#pragma once

#include "settings/SettingsStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The selected tab of a document's window, kept in the settings per document file so that the
// next window of the same file shows the same table (the desktop restores no window state).
//
// The window's first tab titles come from a fresh document, with its first table selected: the
// memory answers the index to restore once, for that first display, and takes no note of the
// selection before then, so the stored index is not overwritten by the fresh document's.
class SelectedTabMemory {
public:
    SelectedTabMemory(std::shared_ptr<SettingsStore> settings, std::filesystem::path documentFile);

    // The settings key of a document file's selected tab.
    static std::string key(const std::filesystem::path& documentFile);
    const std::string& key() const { return key_; }

    // Called with each display of the tabs. The first call answers the stored index, clamped to
    // the tables present, when it differs from the shown one (the caller selects it); every
    // later call stores the shown index.
    std::optional<std::int64_t> tabsShown(std::int64_t tableCount, std::int64_t selectedIndex);

private:
    std::shared_ptr<SettingsStore> settings_;
    std::string key_;
    bool restored_ = false;
    std::optional<std::int64_t> lastStored_;
};
