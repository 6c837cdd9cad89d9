#pragma once

#include <string>

// The program is English only: every user-visible text is written in English where it is used.
// The texts of the layers without Qt pass through here with a dotted identifier that names
// them ("toolbar.removeRow"), so a translation could find them; the wording comes back as it is.
std::string localized(const std::string& identifier, const std::string& englishWording);
