#include "shell/IniSettingsStore.h"

#include "settings/AppSettings.h"
#include "TestCaseNames.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <future>
#include <thread>
#include <locale>
#include <sstream>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class IniSettingsStoreTest : public ::testing::Test {
protected:
    fs::path file() const { return fs::path(folder.path().toStdString()) / "coravelle" / "coravelle.ini"; }
    std::string fileText() const
    {
        std::ifstream in(file());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFile(const std::string& text) const
    {
        fs::create_directories(file().parent_path());
        std::ofstream(file()) << text;
    }

    QTemporaryDir folder;
};

TEST_F(IniSettingsStoreTest, RegisteringDefaultsWritesNothing)
{
    {
        IniSettingsStore store(file());
        AppSettings(std::shared_ptr<SettingsStore>(&store, [](auto*) {})).registerDefaults();
        EXPECT_TRUE(AppSettings(std::shared_ptr<SettingsStore>(&store, [](auto*) {}))
                        .boolForKey(settingkeys::autoGrowTable));
    }
    EXPECT_FALSE(fs::exists(file()));
}

unsigned modeOf(const fs::path& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The settings list the documents opened last: nobody else may read them, also where an older
// run left the folder and file open to others.
TEST_F(IniSettingsStoreTest, TheFileAndItsFolderAreTheUsersAlone)
{
    for (const bool leftOpenBefore : {false, true}) {
        SCOPED_TRACE(leftOpenBefore ? "left open to others before" : "new");
        if (leftOpenBefore) {
            writeFile("[General]\nrecent=/home/me/secret.md\n");
            ::chmod(file().c_str(), 0644);
            ::chmod(file().parent_path().c_str(), 0755);
        }
        {
            IniSettingsStore store(file());
            store.setValue("key", std::string("value"));
        }
        EXPECT_EQ(modeOf(file().parent_path()), 0700u);
        EXPECT_EQ(modeOf(file()), 0600u);
        fs::remove_all(file().parent_path());
    }
}

// What is not a regular file in the settings' place is neither waited on nor replaced: the
// settings are kept for the run.
TEST_F(IniSettingsStoreTest, APipeInTheFilesPlaceDoesNotHoldTheStartUp)
{
    fs::create_directories(file().parent_path());
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    auto outcome = std::make_shared<std::promise<std::pair<std::optional<SettingValue>, std::optional<SettingValue>>>>();
    auto used = outcome->get_future();
    std::thread([path = file(), outcome] {
        IniSettingsStore store(path);
        const auto before = store.value("key");
        store.setValue("key", std::string("seven"));
        outcome->set_value({before, store.value("key")});
    }).detach();
    ASSERT_EQ(used.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the store waited on the pipe";
    const auto [before, after] = used.get();
    EXPECT_EQ(before, std::nullopt);
    EXPECT_EQ(after, std::optional<SettingValue>(std::string("seven")));
    EXPECT_TRUE(fs::is_fifo(file()));
}

TEST_F(IniSettingsStoreTest, ValuesPersistAcrossStores)
{
    {
        auto store = std::make_shared<IniSettingsStore>(file());
        AppSettings settings(store);
        settings.registerDefaults();
        settings.setFontPointSize(15.5);
        store->setValue(settingkeys::forceTabToWrap, true);
        store->setValue(settingkeys::copyTableDefaultType, std::int64_t(4));
        store->setValue("html-default-odd-row-bg", std::string("#fafafa, ivory"));
    }
    auto store = std::make_shared<IniSettingsStore>(file());
    AppSettings settings(store);
    settings.registerDefaults();
    EXPECT_DOUBLE_EQ(settings.fontPointSize(), 15.5);
    EXPECT_TRUE(settings.boolForKey(settingkeys::forceTabToWrap));
    EXPECT_EQ(settings.copyTableDefaultType(), CopyTableFormat::html);
    EXPECT_EQ(settings.stringForKey("html-default-odd-row-bg"), "#fafafa, ivory");
}

TEST_F(IniSettingsStoreTest, RegisteringAgainKeepsWhatTheUserSet)
{
    auto store = std::make_shared<IniSettingsStore>(file());
    AppSettings settings(store);
    settings.registerDefaults();
    store->setValue(settingkeys::autoGrowTable, false);
    settings.registerDefaults();
    EXPECT_FALSE(settings.boolForKey(settingkeys::autoGrowTable));
}

TEST_F(IniSettingsStoreTest, RemovingAValueBringsBackTheDefault)
{
    auto store = std::make_shared<IniSettingsStore>(file());
    AppSettings settings(store);
    settings.registerDefaults();
    store->setValue(settingkeys::exportMarkdownDefaultVariant, std::int64_t(0));
    EXPECT_EQ(settings.exportMarkdownDefaultVariant(), MarkdownTableVariant{0});
    store->removeValue(settingkeys::exportMarkdownDefaultVariant);
    EXPECT_EQ(settings.exportMarkdownDefaultVariant(), MarkdownTableVariant::bothPipes());
}

TEST_F(IniSettingsStoreTest, KeysUnderAGroupAreListedAndRemovedWithIt)
{
    IniSettingsStore store(file());
    store.setValue("Group", std::string("own value"));
    store.setValue("Group/b", std::int64_t{2});
    store.setValue("Group/a%2Fx", std::int64_t{1});
    store.setValue("Group-other", true);
    EXPECT_EQ(store.keysUnder("Group"), (std::vector<std::string>{"a%2Fx", "b"}));
    EXPECT_TRUE(store.keysUnder("Missing").empty());

    store.removeValue("Group");
    EXPECT_EQ(store.value("Group"), std::nullopt);
    EXPECT_TRUE(IniSettingsStore(file()).keysUnder("Group").empty());
    EXPECT_EQ(store.value("Group-other"), SettingValue(std::string("true")));
}

// A locale whose decimal separator is a comma, as in many users' settings.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(IniSettingsStoreTest, NumbersAreWrittenAndReadTheSameInEveryLocale)
{
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        auto store = std::make_shared<IniSettingsStore>(file());
        AppSettings(store).setFontPointSize(12.25);
    }
    EXPECT_NE(fileText().find("FontPointSize=12.25"), std::string::npos) << fileText();
    auto store = std::make_shared<IniSettingsStore>(file());
    AppSettings settings(store);
    settings.registerDefaults();
    EXPECT_DOUBLE_EQ(settings.fontPointSize(), 12.25);
    std::locale::global(previous);
    QLocale::setDefault(QLocale::c());
}

struct StoredTextCase {
    const char* name;
    const char* line;
    const char* key;
    SettingValue expected;
};

const StoredTextCase storedTextCases[] = {
    {"boolean true", "AutoGrowTable=true", settingkeys::autoGrowTable, true},
    {"boolean as a number", "ForceTabToWrap=1", settingkeys::forceTabToWrap, true},
    {"boolean false", "AutoselectFirstCell=false", settingkeys::autoselectFirstCell, false},
    {"integer", "CopyTableDefaultType=5", settingkeys::copyTableDefaultType, std::int64_t(5)},
    {"negative integer", "CopyTableDefaultType=-1", settingkeys::copyTableDefaultType, std::int64_t(-1)},
    {"whole font size", "FontPointSize=14", settingkeys::fontPointSize, 14.0},
    {"font size with a fraction", "FontPointSize=10.5", settingkeys::fontPointSize, 10.5},
    {"not a number stays text", "CopyTableDefaultType=html", settingkeys::copyTableDefaultType, std::string("html")},
    {"comma fraction is no number", "FontPointSize=\"10,5\"", settingkeys::fontPointSize, std::string("10,5")},
    {"infinite size is no size", "FontPointSize=inf", settingkeys::fontPointSize, std::string("inf")},
    {"key without default is text", "html-default-cell-prefix-override=c", "html-default-cell-prefix-override",
     std::string("c")},
};

class StoredTextTest : public IniSettingsStoreTest, public ::testing::WithParamInterface<StoredTextCase> {};

TEST_P(StoredTextTest, ReadsAsTheTypeOfTheDefault)
{
    const StoredTextCase& c = GetParam();
    writeFile(std::string("[General]\n") + c.line + "\n");
    IniSettingsStore store(file());
    store.registerDefaults(AppSettings::defaultValues());
    EXPECT_EQ(store.value(c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredTextTest, ::testing::ValuesIn(storedTextCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(SettingText, RoundTripsEveryType)
{
    for (const SettingValue& value : {SettingValue(true), SettingValue(false), SettingValue(std::int64_t(-42)),
                                      SettingValue(0.1), SettingValue(1e300), SettingValue(std::string("a=b"))})
        EXPECT_EQ(parseSetting(settingText(value), value), value) << settingText(value);
}

} // namespace
