#include "utilities/Localized.h"

namespace {

LocalizedLookup& currentLookup()
{
    static LocalizedLookup lookup;
    return lookup;
}

} // namespace

std::string localized(const std::string& identifier, const std::string& englishWording)
{
    const LocalizedLookup& lookup = currentLookup();
    if (!lookup)
        return englishWording;
    std::string translated = lookup(identifier, englishWording);
    return translated.empty() ? englishWording : translated;
}

void setLocalizedLookup(LocalizedLookup lookup)
{
    currentLookup() = std::move(lookup);
}
