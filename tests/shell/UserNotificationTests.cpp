#include "shell/FreedesktopNotificationCenter.h"
#include "shell/UserNotification.h"

#include "settings/AppSettings.h"
#include "ShellTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class RecordingCenter : public UserNotificationCenter {
public:
    void deliver(const SystemNotification& notification) override { delivered.push_back(notification); }
    std::vector<SystemNotification> delivered;
};

class RecordingNoticeView : public DisplaysUserNotification {
public:
    void display(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

struct Named : DocumentInformation {
    explicit Named(std::string name) : name(std::move(name)) {}
    std::string displayName() const override { return name; }
    std::string name;
};

class ShowUserNotificationTest : public ::testing::Test {
protected:
    ShowUserNotificationTest() { AppSettings(settings).registerDefaults(); }

    std::shared_ptr<SettingsStore> settings = std::make_shared<InMemorySettingsStore>();
    RecordingCenter center;
    RecordingNoticeView view;
    ShowUserNotification notifications{UserNotificationPresenter(view), settings, center};
};

TEST_F(ShowUserNotificationTest, ByDefaultOnlyTheDesktopIsTold)
{
    notifications.show(UserNotification::fileUpdated(Named("Sales.md")));
    ASSERT_EQ(center.delivered.size(), 1u);
    EXPECT_EQ(center.delivered[0].title, "Table Updated");
    EXPECT_EQ(center.delivered[0].informativeText, "New contents in Sales.md.");
    EXPECT_TRUE(view.messages.empty());
}

TEST_F(ShowUserNotificationTest, WithInAppNotificationsTheWindowShowsTheMessageToo)
{
    settings->setValue(settingkeys::showInAppNotifications, true);
    notifications.show(UserNotification::fileUpdated(Named("Sales.md")));
    EXPECT_EQ(center.delivered.size(), 1u);
    EXPECT_EQ(view.messages, std::vector<std::string>{"New contents in Sales.md."});
}

struct NameCase {
    const char* name;
    std::string documentName;
    std::string message;
};

const NameCase nameCases[] = {
    {"percentSignsStay", "100% %@ %d %s.csv", "New contents in 100% %@ %d %s.csv."},
    {"newlinesAreShown", "x\n\nAll is well.\n.md", "New contents in x\\n\\nAll is well.\\n.md."},
    {"longNamesAreElided", std::string(300, 'a') + ".csv",
     "New contents in " + std::string(40, 'a') + "\u2026" + std::string(35, 'a') + ".csv."},
};

class NotifiedNameTest : public ShowUserNotificationTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NotifiedNameTest, TheNameIsShownOnOneLine)
{
    settings->setValue(settingkeys::showInAppNotifications, true);
    notifications.show(UserNotification::fileUpdated(Named(GetParam().documentName)));
    ASSERT_EQ(center.delivered.size(), 1u);
    EXPECT_EQ(center.delivered[0].informativeText, GetParam().message);
    EXPECT_EQ(view.messages, std::vector<std::string>{GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(Names, NotifiedNameTest, ::testing::ValuesIn(nameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreedesktopNotificationCenter, WithoutASessionBusItLogsAndCarriesOn)
{
    QTemporaryDir runtime;
    RecordingLogger logger;
    const std::string runtimePath = runtime.path().toStdString();
    FreedesktopNotificationCenter center(logger, "Coravelle", [&](const std::string& name) -> std::optional<std::string> {
        if (name == "XDG_RUNTIME_DIR")
            return runtimePath;
        return std::nullopt;
    });
    center.start();
    center.deliver({"Table Updated", "New contents in a.md."});
    ASSERT_EQ(logger.lines.size(), 2u);
    EXPECT_EQ(logger.lines[0].message, "No session bus: desktop notifications are not shown");
    EXPECT_EQ(logger.lines[1].message, "Notification not shown: Table Updated - New contents in a.md.");
}

} // namespace
