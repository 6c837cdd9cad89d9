#include "formats/ImportOptions.h"

#include "settings/AppSettings.h"

ImportOptions ImportOptions::fromSettings(const AppSettings& settings)
{
    ImportOptions options;
    options.autoselectFirstCell = settings.boolForKey(settingkeys::autoselectFirstCell);
    return options;
}
