#pragma once

#include <string>

// The program is English only: every user-visible text is written in English where it is used.
// `localized` marks such a text with a dotted identifier that names it ("toolbar.removeRow") and
// gives the wording back as it is; Qt's tr() does the same for the widgets' texts, since no
// translator is installed.
std::string localized(const std::string& identifier, const std::string& englishWording);

// The localized text with the name (shown as the user sees it) where the text has "%@".
std::string localizedNaming(const char* key, const char* text, const std::string& shownName);
