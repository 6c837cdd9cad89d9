#include "utilities/Localized.h"

std::string localized(const std::string&, const std::string& englishWording) { return englishWording; }
