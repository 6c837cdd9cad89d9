#pragma once

#include "settings/SettingsStore.h"

#include <optional>
#include <string>

// How a setting is written to and read from the text of the settings file.
std::string settingText(const SettingValue& value);
// The text read as the type of `like`; none when it does not hold a value of that type.
std::optional<SettingValue> parseSetting(const std::string& text, const SettingValue& like);
// The value a stored text stands for: of the type of the key's registered default when it holds
// one; otherwise - no default, or a text of another type - the text as it stands, as a typed
// read of a value of another type would see it.
SettingValue storedSetting(const std::string& text, const SettingValue* registeredDefault);
