#pragma once

#include "settings/AppSettings.h"

#include <string>
#include <string_view>

// The settings of the HTML export. They have no registered defaults: each is read anew for
// every rendering, and a missing value, or one that is not text, gives its fallback. Other
// programs can set them (through URL commands), so a stored value is used only when it cannot
// carry markup into the page; otherwise the fallback applies.
inline constexpr const char* oddRowBackgroundDefaultsKey = "html-default-odd-row-bg";
inline constexpr const char* evenRowBackgroundDefaultsKey = "html-default-even-row-bg";
inline constexpr const char* cellPrefixOverrideDefaultsKey = "html-default-cell-prefix-override";

inline constexpr std::string_view oddRowBackgroundFallback = "white";
inline constexpr std::string_view evenRowBackgroundFallback = "#efefef";
inline constexpr std::string_view cellPrefixFallback = "col";

// The stored colour when it is a plain CSS colour, else the fallback.
std::string oddRowBackground(const AppSettings& settings);
std::string evenRowBackground(const AppSettings& settings);
// The stored class prefix reduced to letters, digits, "-" and "_"; the fallback when nothing
// remains.
std::string cellPrefixOverride(const AppSettings& settings);

// A colour name (letters only), #rgb, #rgba, #rrggbb, #rrggbbaa, or rgb(), rgba(), hsl() or
// hsla() of three or four numbers or percentages separated by commas, slashes or spaces.
bool isPlainCSSColour(std::string_view text);
// Only the letters, digits, "-" and "_" of the text.
std::string classNameCharacters(std::string_view text);
