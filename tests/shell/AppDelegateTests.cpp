#include "shell/AppDelegate.h"

#include "settings/AppSettings.h"
#include "shell/AlertPresenter.h"
#include "shell/AppLogger.h"
#include "shell/DocumentWindows.h"
#include "utilities/GlobalHooks.h"

#include <QApplication>
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override { delegate.applicationWillFinishLaunching(); }
    void TearDown() override { QApplication::closeAllWindows(); }

    fs::path root() const { return fs::path(temporary.path().toStdString()); }
    fs::path settingsFile() const { return root() / "config" / "coravelle" / "coravelle.ini"; }
    RecordingAlertPresenter& alerts() { return dynamic_cast<RecordingAlertPresenter&>(delegate.alerts()); }

    std::vector<QString> windowTitles() const
    {
        std::vector<QString> titles;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
                titles.push_back(widget->windowTitle());
        return titles;
    }

    QTemporaryDir temporary;
    AppDelegate delegate{[root = temporary.path().toStdString()](const std::string& name) -> std::optional<std::string> {
        if (name == "HOME")
            return root + "/home";
        if (name == "XDG_CONFIG_HOME")
            return root + "/config";
        return std::nullopt;
    }};
};

TEST_F(AppDelegateTest, TheCoresLogReachesTheApplicationLogger)
{
    hooks::log("> InsertRow");
    const auto history = applicationLogger().history();
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back().substr(10), "> InsertRow");
}

TEST_F(AppDelegateTest, TheLogFileIsInTheStateFolder)
{
    applicationLogger().debug("written");
    const auto file = applicationLogger().currentFile();
    ASSERT_TRUE(file);
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    ASSERT_NE(stateHome, nullptr);
    EXPECT_EQ(file->parent_path(), fs::path(stateHome) / "coravelle" / "log");
    EXPECT_TRUE(fs::exists(*file));
}

TEST_F(AppDelegateTest, TheCoresErrorsAreRecordedAsAlertsInTestMode)
{
    hooks::handleError(std::make_exception_ptr(std::runtime_error("reducer failed")));
    ASSERT_EQ(alerts().alerts.size(), 1u);
    EXPECT_EQ(alerts().alerts[0].reportText.rfind("Reported error: reducer failed", 0), 0u);
}

TEST_F(AppDelegateTest, DefaultsAreRegisteredWithoutWritingTheSettingsFile)
{
    AppSettings settings;
    EXPECT_TRUE(settings.boolForKey(settingkeys::autoGrowTable));
    EXPECT_TRUE(settings.boolForKey(settingkeys::autoselectFirstCell));
    EXPECT_FALSE(settings.boolForKey(settingkeys::showInAppNotifications));
    EXPECT_EQ(settings.fontPointSize(), QApplication::font().pointSizeF());
    EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(AppDelegateTest, AChangedSettingGoesToTheSettingsFile)
{
    AppSettings().setFontPointSize(18);
    std::ifstream in(settingsFile());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("FontPointSize=18.0"), std::string::npos) << text;
}

TEST_F(AppDelegateTest, WithoutFilesAnUntitledWindowOpens)
{
    delegate.openFiles({});
    EXPECT_EQ(windowTitles(), std::vector<QString>{"Untitled"});
}

TEST_F(AppDelegateTest, EachFileOpensAWindowTitledAfterIt)
{
    const fs::path file = root() / "Sales 2024.md";
    std::ofstream(file) << "| a |\n|---|\n";
    delegate.openFiles({file.string()});
    EXPECT_EQ(windowTitles(), std::vector<QString>{"Sales 2024.md"});
    EXPECT_TRUE(alerts().alerts.empty());
}

TEST_F(AppDelegateTest, AMissingFileIsReportedAndOpensNoWindow)
{
    delegate.openFiles({(root() / "missing.csv").string()});
    EXPECT_TRUE(windowTitles().empty());
    ASSERT_EQ(alerts().alerts.size(), 1u);
    EXPECT_NE(alerts().alerts[0].reportText.find("missing.csv"), std::string::npos);
}

TEST_F(AppDelegateTest, QuitClosesEveryWindow)
{
    delegate.openFiles({});
    delegate.openFiles({});
    EXPECT_EQ(windowTitles().size(), 2u);
    delegate.quit();
    EXPECT_TRUE(windowTitles().empty());
}

TEST_F(AppDelegateTest, TheSettingsControllerAndURLHandlerAreKept)
{
    EXPECT_NE(delegate.preferencesController(), nullptr);
    EXPECT_NE(delegate.urlSchemeHandler(), nullptr);
}

} // namespace
