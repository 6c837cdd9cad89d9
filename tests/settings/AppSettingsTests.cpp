#include "settings/AppSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Every test reads through a fresh in-memory store installed as the standard one.
class AppSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = standardSettingsStore();
        store_ = std::make_shared<InMemorySettingsStore>();
        setStandardSettingsStore(store_);
    }
    void TearDown() override { setStandardSettingsStore(previous_); }

    std::shared_ptr<InMemorySettingsStore> store_;

private:
    std::shared_ptr<SettingsStore> previous_;
};

TEST_F(AppSettingsTest, RegisteredDefaults)
{
    AppSettings settings;
    EXPECT_FALSE(settings.boolForKey(settingkeys::autoselectFirstCell));
    settings.registerDefaults(15.0);

    const std::pair<const char*, bool> flags[] = {
        {settingkeys::autoselectFirstCell, true}, {settingkeys::alignPipesMarkdown, true},
        {settingkeys::autoGrowTable, true}, {settingkeys::forceTabToWrap, false},
        {settingkeys::showInAppNotifications, false}, {"NoSuchKey", false},
    };
    for (const auto& [key, value] : flags)
        EXPECT_EQ(AppSettings().boolForKey(key), value) << key;
    EXPECT_EQ(settings.copyTableDefaultType(), CopyTableFormat::tabularText);
    EXPECT_EQ(settings.exportMarkdownDefaultVariant(), MarkdownTableVariant::bothPipes());
    EXPECT_EQ(settings.fontPointSize(), 15.0);
    EXPECT_EQ(AppSettings::defaultValues().at(settingkeys::fontPointSize), SettingValue(AppSettings::defaultFontPointSize));
}

TEST_F(AppSettingsTest, UserValuesWinOverDefaultsAndAreSeenAtOnce)
{
    AppSettings settings;
    settings.registerDefaults();
    store_->setValue(settingkeys::autoselectFirstCell, false);
    EXPECT_FALSE(AppSettings().boolForKey(settingkeys::autoselectFirstCell));
    settings.registerDefaults();
    EXPECT_FALSE(settings.boolForKey(settingkeys::autoselectFirstCell));
    store_->removeValue(settingkeys::autoselectFirstCell);
    EXPECT_TRUE(settings.boolForKey(settingkeys::autoselectFirstCell));
    settings.setFontPointSize(20.5);
    EXPECT_EQ(AppSettings().fontPointSize(), 20.5);
}

TEST_F(AppSettingsTest, BooleansReadFromValuesOfAnyKind)
{
    const std::pair<SettingValue, bool> cases[] = {
        {true, true}, {false, false}, {std::int64_t(1), true}, {std::int64_t(0), false}, {std::int64_t(-3), true},
        {0.0, false}, {0.25, true}, {std::string("YES"), true}, {std::string("true"), true}, {std::string("1"), true},
        {std::string("no"), false}, {std::string(""), false}, {std::string("0"), false},
    };
    for (const auto& [value, expected] : cases) {
        store_->setValue("Flag", value);
        EXPECT_EQ(AppSettings().boolForKey("Flag"), expected) << testing::PrintToString(value);
    }
}

TEST_F(AppSettingsTest, IntegerAndVariantSettings)
{
    const std::pair<SettingValue, CopyTableFormat> formats[] = {
        {std::int64_t(1), CopyTableFormat::tabularText}, {std::int64_t(2), CopyTableFormat::markdown},
        {std::int64_t(3), CopyTableFormat::latex}, {std::int64_t(4), CopyTableFormat::html},
        {std::int64_t(5), CopyTableFormat::json}, {std::int64_t(9), CopyTableFormat::tabularText},
        {std::string("4"), CopyTableFormat::html}, {3.0, CopyTableFormat::latex}, {true, CopyTableFormat::tabularText},
        {1e300, CopyTableFormat::tabularText}, {std::numeric_limits<double>::quiet_NaN(), CopyTableFormat::tabularText},
        {std::string("99999999999999999999"), CopyTableFormat::tabularText},
    };
    for (const auto& [value, format] : formats) {
        store_->setValue(settingkeys::copyTableDefaultType, value);
        EXPECT_EQ(AppSettings().copyTableDefaultType(), format) << testing::PrintToString(value);
    }
    const std::pair<SettingValue, std::int64_t> variants[] = {
        {std::int64_t(0), 0}, {std::int64_t(1), 1}, {std::int64_t(3), 3}, {std::string("2"), 2}, {-99.0, -99},
    };
    for (const auto& [value, raw] : variants) {
        store_->setValue(settingkeys::exportMarkdownDefaultVariant, value);
        EXPECT_EQ(AppSettings().exportMarkdownDefaultVariant().rawValue, raw) << testing::PrintToString(value);
    }
}

TEST_F(AppSettingsTest, StringsAndMissingValues)
{
    AppSettings settings;
    EXPECT_FALSE(settings.stringForKey("Name").has_value());
    EXPECT_EQ(settings.fontPointSize(), AppSettings::defaultFontPointSize);
    store_->setValue("Name", std::string("value"));
    EXPECT_EQ(settings.stringForKey("Name"), "value");
    store_->setValue("Name", std::int64_t(3));
    EXPECT_FALSE(settings.stringForKey("Name").has_value());
    store_->setValue(settingkeys::fontPointSize, std::string("12.5"));
    EXPECT_EQ(settings.fontPointSize(), 12.5);
}

TEST_F(AppSettingsTest, ASettingsObjectKeepsTheStoreItFoundFirst)
{
    AppSettings settings;
    store_->setValue("Flag", true);
    EXPECT_TRUE(settings.boolForKey("Flag"));
    setStandardSettingsStore(std::make_shared<InMemorySettingsStore>());
    EXPECT_TRUE(settings.boolForKey("Flag"));
    EXPECT_FALSE(AppSettings().boolForKey("Flag"));

    auto own = std::make_shared<InMemorySettingsStore>();
    own->setValue("Flag", true);
    EXPECT_TRUE(AppSettings(own).boolForKey("Flag"));
}

} // namespace
