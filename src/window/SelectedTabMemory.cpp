#include "window/SelectedTabMemory.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>

SelectedTabMemory::SelectedTabMemory(std::shared_ptr<SettingsStore> settings, std::filesystem::path documentFile)
    : settings_(std::move(settings)), key_(key(documentFile))
{
}

std::string SelectedTabMemory::key(const std::filesystem::path& documentFile)
{
    // Percent-encoded so that the path's slashes make no nested groups in the settings file.
    const std::string path = documentFile.lexically_normal().string();
    return "Coravelle-SelectedTabIndex/" + QByteArray::fromStdString(path).toPercentEncoding().toStdString();
}

namespace {

// The INI store hands back untyped values as text.
std::optional<std::int64_t> storedIndex(const std::optional<SettingValue>& stored)
{
    if (!stored)
        return std::nullopt;
    if (const auto* index = std::get_if<std::int64_t>(&*stored))
        return *index;
    if (const auto* text = std::get_if<std::string>(&*stored)) {
        std::int64_t index = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), index);
        if (error == std::errc() && end == text->data() + text->size())
            return index;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int64_t> SelectedTabMemory::tabsShown(std::int64_t tableCount, std::int64_t selectedIndex)
{
    if (tableCount <= 0)
        return std::nullopt;
    if (!restored_) {
        restored_ = true;
        const std::optional<std::int64_t> index = storedIndex(settings_->value(key_));
        lastStored_ = index;
        if (!index)
            return std::nullopt;
        const std::int64_t clamped = std::clamp<std::int64_t>(*index, 0, tableCount - 1);
        if (clamped != selectedIndex)
            return clamped;
        return std::nullopt;
    }
    // Tabs are shown again with every new state: only a new index reaches the settings file.
    if (lastStored_ != selectedIndex) {
        settings_->setValue(key_, selectedIndex);
        lastStored_ = selectedIndex;
    }
    return std::nullopt;
}
