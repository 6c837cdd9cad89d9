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

    // The name a document file is remembered under: its normal path, percent-encoded once.
    static std::string key(const std::filesystem::path& documentFile);
    const std::string& key() const { return key_; }

    // The index remembered for a file, read from the settings as they are.
    static std::optional<std::int64_t> remembered(const SettingsStore& settings, const std::filesystem::path& documentFile);
    // Remembers the index for a file as the one used last.
    static void remember(SettingsStore& settings, const std::filesystem::path& documentFile, std::int64_t index);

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
