#include "shell/ApplicationCommands.h"

#include "ShellTestSupport.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

const AppInfo withoutSite{"Coravelle", "0.1.0", "1", "help@coravelle.example", ""};

TEST(ApplicationCommandsTest, WithoutAWebHostTheWebPagesAreHidden)
{
    RecordingLogger logger;
    RecordingURLOpener urls;
    ApplicationCommands commands(withoutSite, urls, logger);
    EXPECT_FALSE(commands.showOnlineHelp()->isVisible());
    EXPECT_FALSE(commands.showReleaseNotes()->isVisible());
    EXPECT_FALSE(commands.showRoadmap()->isVisible());
    EXPECT_TRUE(commands.sendFeedback()->isVisible());
    commands.sendFeedback()->trigger();
    EXPECT_EQ(urls.urls, std::vector<std::string>{"mailto:help@coravelle.example"});
}

TEST(ApplicationCommandsTest, TheWebPagesOpenOnTheConfiguredHost)
{
    RecordingLogger logger;
    RecordingURLOpener urls;
    AppInfo info = withoutSite;
    info.webHost = "coravelle.example";
    ApplicationCommands commands(info, urls, logger);
    commands.showOnlineHelp()->trigger();
    commands.showReleaseNotes()->trigger();
    commands.showRoadmap()->trigger();
    EXPECT_EQ(urls.urls, (std::vector<std::string>{"https://coravelle.example/help/",
                                                   "https://coravelle.example/release-notes/",
                                                   "https://coravelle.example/roadmap/"}));
    urls.succeeds = false;
    commands.showRoadmap()->trigger();
    ASSERT_EQ(logger.lines.size(), 1u);
    EXPECT_EQ(logger.lines[0].level, LogLevel::error);
}

TEST(ApplicationCommandsTest, EachCommandSignalsItsRequest)
{
    RecordingLogger logger;
    RecordingURLOpener urls;
    ApplicationCommands commands(withoutSite, urls, logger);
    QSignalSpy about(&commands, &ApplicationCommands::aboutWindowRequested);
    QSignalSpy settings(&commands, &ApplicationCommands::preferencesWindowRequested);
    QSignalSpy shortcuts(&commands, &ApplicationCommands::keyboardShortcutsRequested);
    const struct {
        QAction* action;
        std::vector<int> counts;
    } steps[] = {
        {commands.showAboutWindow(), {1, 0, 0}},
        {commands.showPreferencesWindow(), {1, 1, 0}},
        {commands.showKeyboardShortcuts(), {1, 1, 1}},
    };
    for (const auto& step : steps) {
        step.action->trigger();
        EXPECT_EQ((std::vector<int>{int(about.count()), int(settings.count()), int(shortcuts.count())}), step.counts)
            << step.action->text().toStdString();
    }
    EXPECT_TRUE(urls.urls.empty());
}

} // namespace
