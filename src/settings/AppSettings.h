#pragma once

#include "model/MarkdownTableVariant.h"
#include "settings/SettingsStore.h"

// The format of the plain Copy Table command; stored as its position plus 1.
enum class CopyTableFormat { tabularText, markdown, latex, html, json };

// Typed access to the application settings. Holds no values: every read goes to the store,
// so a change made anywhere is seen by the next read everywhere. Cheap; make one when needed.
class AppSettings {
public:
    AppSettings() = default;
    explicit AppSettings(std::shared_ptr<SettingsStore> store) : store_(std::move(store)) {}

    // Registers the default of every setting; values the user set are untouched.
    void registerDefaults(double systemFontSize = defaultFontPointSize);
    // The registered defaults, in one place for the application and the tools.
    static std::map<std::string, SettingValue> defaultValues(double systemFontSize = defaultFontPointSize);

    SettingsStore& userDefaults() const;
    CopyTableFormat copyTableDefaultType() const;
    MarkdownTableVariant exportMarkdownDefaultVariant() const;
    double fontPointSize() const;
    void setFontPointSize(double size);
    // The stored value read as a boolean; false when there is none.
    bool boolForKey(const std::string& key) const;
    std::optional<std::string> stringForKey(const std::string& key) const;

    static constexpr double defaultFontPointSize = 13.0;

private:
    std::optional<std::int64_t> integer(const std::string& key) const;

    mutable std::shared_ptr<SettingsStore> store_;
};

namespace settingkeys {
inline constexpr const char* copyTableDefaultType = "CopyTableDefaultType";
inline constexpr const char* exportMarkdownDefaultVariant = "ExportMarkdownDefaultVariant";
inline constexpr const char* autoGrowTable = "AutoGrowTable";
inline constexpr const char* alignPipesMarkdown = "AlignPipesMarkdown";
inline constexpr const char* forceTabToWrap = "ForceTabToWrap";
inline constexpr const char* showInAppNotifications = "ShowInAppNotifications";
inline constexpr const char* autoselectFirstCell = "AutoselectFirstCell";
inline constexpr const char* fontPointSize = "FontPointSize";
} // namespace settingkeys
