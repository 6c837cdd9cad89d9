#pragma once

#include <functional>
#include <string>

// Looks a user-visible text up by its English wording. The identifier is a comment for
// translators only; a missing translation gives the English wording back.
std::string localized(const std::string& identifier, const std::string& englishWording);

// The application replaces the lookup with its translation tables; the default returns the wording.
using LocalizedLookup = std::function<std::string(const std::string& identifier, const std::string& englishWording)>;
void setLocalizedLookup(LocalizedLookup lookup);
