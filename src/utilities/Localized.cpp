#include "utilities/Localized.h"

std::string localized(const std::string&, const std::string& englishWording) { return englishWording; }

std::string localizedNaming(const char* key, const char* text, const std::string& shownName)
{
    std::string named = localized(key, text);
    if (const auto placeholder = named.find("%@"); placeholder != std::string::npos)
        named.replace(placeholder, 2, shownName);
    return named;
}
