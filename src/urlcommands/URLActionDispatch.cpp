#include "urlcommands/URLActionDispatch.h"

#include "export/HTMLExportDefaults.h"
#include "files/ProcessPaths.h"
#include "utilities/UnicodeText.h"

namespace {

bool isUsableCellPrefix(std::string_view value)
{
    return !value.empty() && unicode::scalarCount(value) <= longestURLCellPrefix && classNameCharacters(value) == value;
}

struct HTMLExportSetting {
    std::string_view key;
    bool (*isUsable)(std::string_view value);
};

const HTMLExportSetting htmlExportSettings[] = {
    {oddRowBackgroundDefaultsKey, isPlainCSSColour},
    {evenRowBackgroundDefaultsKey, isPlainCSSColour},
    {cellPrefixOverrideDefaultsKey, isUsableCellPrefix},
};

} // namespace

bool isFileToOpenOnDisk(const std::filesystem::path& file)
{
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && !leadsIntoProcessFiles(file);
}

const Module& URLActionDispatch::openModule()
{
    static const Module module("open");
    return module;
}

void URLActionDispatch::handleURLAction(const StringAction& action)
{
    const StringAction lowered = action.lowercased(false);
    if (lowered.module() == openModule()) {
        openDocument(action.payload());
        return;
    }
    if (lowered.module() != Module::preference())
        return;
    for (const auto& setting : htmlExportSettings) {
        if (lowered.subject() != setting.key)
            continue;
        const std::string key(setting.key);
        if (lowered.verb() == "set" && lowered.object()) {
            if (setting.isUsable(*lowered.object()))
                settings_->setValue(key, *lowered.object());
        } else if (lowered.verb() == "delete") {
            settings_->removeValue(key);
        }
        return;
    }
}

void URLActionDispatch::openDocument(const std::optional<Payload>& queryItems)
{
    if (!queryItems)
        return;
    const auto pathItem = queryItems->find("path");
    if (pathItem == queryItems->end() || !pathItem->second)
        return;
    const std::string& text = *pathItem->second;
    // A path is handed to the system as a C string, which would end at a NUL.
    if (text.find('\0') != std::string::npos)
        return;
    // Asked about, remembered and opened as the file it names: "/a/../b.csv" is "/b.csv".
    const std::filesystem::path file = std::filesystem::path(text).lexically_normal();
    if (!file.is_absolute())
        return;
    if (!isFileToOpen_(file)) {
        opener_.refuse(file);
        return;
    }
    const auto selection = URLSchemeBasedSelection::fromQueryItems(*queryItems);
    if (opener_.isOpen(file)) {
        opener_.open(file, selection);
        return;
    }
    consent_.request(file, [this, file, selection](bool allowed) {
        if (allowed)
            opener_.open(file, selection);
    });
}
