// Any text in the settings file, as the value of each setting the program registers and of the
// HTML export settings that other programs may set: read as the settings store reads it, then
// through every typed accessor. Nothing may crash or be undefined; the accessors answer within
// their ranges; a value that reads as the key's type is written back as the same text's value.
#include "export/HTMLExportDefaults.h"
#include "settings/AppSettings.h"
#include "settings/SettingText.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void finding(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto defaults = AppSettings::defaultValues();
    auto store = std::make_shared<InMemorySettingsStore>();
    store->registerDefaults(defaults);
    for (const auto& [key, registered] : defaults) {
        const SettingValue value = storedSetting(text, &registered);
        store->setValue(key, value);
        if (value.index() == registered.index()) {
            const std::string written = settingText(value);
            const auto reread = parseSetting(written, registered);
            if (!reread || *reread != value)
                finding("a setting that does not read back as written", key + " = " + text);
        }
    }
    for (const char* key : {oddRowBackgroundDefaultsKey, evenRowBackgroundDefaultsKey, cellPrefixOverrideDefaultsKey})
        store->setValue(key, storedSetting(text, nullptr));

    const AppSettings settings(store);
    const int copyType = int(settings.copyTableDefaultType());
    if (copyType < int(CopyTableFormat::tabularText) || copyType > int(CopyTableFormat::json))
        finding("a copy format out of range", text);
    (void)settings.exportMarkdownDefaultVariant();
    (void)settings.fontPointSize();
    for (const auto& [key, registered] : defaults) {
        (void)settings.boolForKey(key);
        (void)settings.stringForKey(key);
    }
    if (const std::string colour = oddRowBackground(settings); !isPlainCSSColour(colour))
        finding("an odd-row colour the page would carry as markup", colour);
    if (const std::string colour = evenRowBackground(settings); !isPlainCSSColour(colour))
        finding("an even-row colour the page would carry as markup", colour);
    if (const std::string prefix = cellPrefixOverride(settings); prefix.empty() || classNameCharacters(prefix) != prefix)
        finding("a class prefix with other characters", prefix);
    return 0;
}
