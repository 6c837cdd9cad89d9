#include "window/SelectedTabMemory.h"

#include "window/RememberedTabs.h"

#include <QByteArray>

#include <algorithm>

namespace {

void rememberUnder(SettingsStore& settings, const std::string& fileName, std::int64_t index)
{
    RememberedTabs tabs = RememberedTabs::read(settings);
    if (tabs.remember(fileName, index))
        tabs.store(settings);
}

} // namespace

SelectedTabMemory::SelectedTabMemory(std::shared_ptr<SettingsStore> settings, std::filesystem::path documentFile)
    : settings_(std::move(settings)), key_(key(documentFile))
{
}

std::string SelectedTabMemory::key(const std::filesystem::path& documentFile)
{
    const std::string path = documentFile.lexically_normal().string();
    return QByteArray::fromStdString(path).toPercentEncoding("/").toStdString();
}

std::optional<std::int64_t> SelectedTabMemory::remembered(const SettingsStore& settings, const std::filesystem::path& documentFile)
{
    return RememberedTabs::read(settings).index(key(documentFile));
}

void SelectedTabMemory::remember(SettingsStore& settings, const std::filesystem::path& documentFile, std::int64_t index)
{
    rememberUnder(settings, key(documentFile), index);
}

std::optional<std::int64_t> SelectedTabMemory::tabsShown(std::int64_t tableCount, std::int64_t selectedIndex)
{
    if (tableCount <= 0)
        return std::nullopt;
    if (!restored_) {
        restored_ = true;
        RememberedTabs tabs = RememberedTabs::load(*settings_);
        const std::optional<std::int64_t> index = tabs.index(key_);
        lastStored_ = index;
        if (!index)
            return std::nullopt;
        // Opening the file again counts as using it: it moves to the front of the list.
        if (tabs.remember(key_, *index))
            tabs.store(*settings_);
        const std::int64_t clamped = std::clamp<std::int64_t>(*index, 0, tableCount - 1);
        if (clamped != selectedIndex)
            return clamped;
        return std::nullopt;
    }
    // Tabs are shown again with every new state: only a new index reaches the settings file.
    if (lastStored_ != selectedIndex) {
        rememberUnder(*settings_, key_, selectedIndex);
        lastStored_ = selectedIndex;
    }
    return std::nullopt;
}
