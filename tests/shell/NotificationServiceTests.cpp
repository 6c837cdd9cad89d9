#include "shell/FreedesktopNotificationCenter.h"

#include "settings/AppSettings.h"
#include "FakeNotificationService.h"
#include "ShellTestSupport.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// These run on a private session bus (dbus-run-session).
namespace {

class NoticeView : public DisplaysUserNotification {
public:
    void display(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

struct Document : DocumentInformation {
    std::string displayName() const override { return "Inventory.csv"; }
};

TEST(NotificationService, ANotificationReachesTheDesktopService)
{
    FakeNotificationService service;
    ASSERT_TRUE(service.registered());
    RecordingLogger logger;
    FreedesktopNotificationCenter center(logger, "Coravelle");
    center.start();

    auto settings = std::make_shared<InMemorySettingsStore>();
    AppSettings(settings).registerDefaults();
    NoticeView view;
    ShowUserNotification(UserNotificationPresenter(view), settings, center)
        .show(UserNotification::fileUpdated(Document()));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.received().isEmpty(); }, 20000));
    ASSERT_EQ(service.received().size(), 1);
    EXPECT_EQ(service.received()[0].applicationName, "Coravelle");
    EXPECT_EQ(service.received()[0].summary, "Table Updated");
    EXPECT_EQ(service.received()[0].body, "New contents in Inventory.csv.");
    EXPECT_TRUE(view.messages.empty());
}

struct BodyCase {
    const char* name;
    std::string text;
    QString body;
};

class NotificationBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(NotificationBodyTest, MarkupCharactersAreEntities)
{
    EXPECT_EQ(notificationBody(GetParam().text), GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NotificationBodyTest,
    ::testing::Values(BodyCase{"plain", "New contents in Inventory.csv.", "New contents in Inventory.csv."},
                      BodyCase{"markup", "New contents in R&D <b>x.md.", "New contents in R&amp;D &lt;b&gt;x.md."},
                      BodyCase{"entityAsWritten", "a &amp; b", "a &amp;amp; b"},
                      BodyCase{"quotesAndNonAscii", "\"Ä's\" > 1", "\"Ä's\" &gt; 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotificationService, AFileNameWithMarkupReachesTheServiceEscaped)
{
    FakeNotificationService service;
    ASSERT_TRUE(service.registered());
    RecordingLogger logger;
    FreedesktopNotificationCenter center(logger, "Coravelle");
    center.deliver({"Table <Updated>", "New contents in R&D <b>x.md."});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.received().isEmpty(); }, 20000));
    EXPECT_EQ(service.received()[0].summary, "Table <Updated>");
    EXPECT_EQ(service.received()[0].body, "New contents in R&amp;D &lt;b&gt;x.md.");
}

TEST(NotificationService, NotificationsSentWhileConnectingAreDeliveredInOrder)
{
    FakeNotificationService service;
    ASSERT_TRUE(service.registered());
    RecordingLogger logger;
    FreedesktopNotificationCenter center(logger, "Coravelle");
    center.deliver({"First", "1"});
    center.deliver({"Second", "2"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.received().size() == 2; }, 20000));
    EXPECT_EQ(service.received()[0].summary, "First");
    EXPECT_EQ(service.received()[1].summary, "Second");
}

TEST(NotificationService, WithoutAServiceTheFailureIsLoggedAndNothingWaits)
{
    RecordingLogger logger;
    FreedesktopNotificationCenter center(logger, "Coravelle");
    center.start();
    center.deliver({"Table Updated", "New contents in a.md."});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !logger.lines.empty(); }, 30000));
    EXPECT_EQ(logger.lines[0].level, LogLevel::warning);
    EXPECT_EQ(logger.lines[0].message.rfind("The desktop did not show a notification: ", 0), 0u)
        << logger.lines[0].message;
}

} // namespace
