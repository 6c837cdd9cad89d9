#include "shell/ApplicationCommands.h"

#include "ShellTestSupport.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

const AppInfo withoutSite{"Coravelle", "0.1.0", "1", "help@coravelle.example", ""};

std::vector<QString> menuTitles(QMainWindow& window)
{
    std::vector<QString> titles;
    for (QAction* action : window.menuBar()->actions())
        titles.push_back(action->text());
    return titles;
}

TEST(ApplicationCommandsTest, WithoutAWebHostTheWebPagesAreHidden)
{
    RecordingLogger logger;
    RecordingURLOpener urls;
    ApplicationCommands commands(withoutSite, urls, logger, {});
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
    ApplicationCommands commands(info, urls, logger, {});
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

TEST(ApplicationCommandsTest, EachCommandRunsItsHandler)
{
    RecordingLogger logger;
    RecordingURLOpener urls;
    std::vector<std::string> ran;
    ApplicationCommands commands(withoutSite, urls, logger,
                                 {[&] { ran.push_back("about"); }, [&] { ran.push_back("settings"); },
                                  [&] { ran.push_back("shortcuts"); }});
    commands.showAboutWindow()->trigger();
    commands.showPreferencesWindow()->trigger();
    commands.showKeyboardShortcuts()->trigger();
    EXPECT_EQ(ran, (std::vector<std::string>{"about", "settings", "shortcuts"}));
    EXPECT_TRUE(urls.urls.empty());
}

TEST(ApplicationCommandsTest, TheApplicationMenusStayAfterTheWindowsOwnMenus)
{
    RecordingLogger logger;
    RecordingURLOpener urls;
    ApplicationCommands commands(withoutSite, urls, logger, {});
    QMainWindow window;
    commands.addTo(window);
    window.menuBar()->addMenu("&File");
    window.menuBar()->addMenu("&Edit");
    EXPECT_EQ(menuTitles(window), (std::vector<QString>{"&File", "&Edit", "&Settings", "&Help"}));
    const QList<QAction*> help = window.menuBar()->actions().back()->menu()->actions();
    EXPECT_TRUE(help.contains(commands.showAboutWindow()));
    EXPECT_TRUE(help.contains(commands.sendFeedback()));
    EXPECT_TRUE(help.contains(commands.showKeyboardShortcuts()));
}

} // namespace
