#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

#include <memory>

// Readers read settings (such as "AutoselectFirstCell"): every target starts with the defaults
// the application registers, kept in memory, never in a real store.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setStandardSettingsStore(std::make_shared<InMemorySettingsStore>());
    AppSettings().registerDefaults();
    return 0;
}
