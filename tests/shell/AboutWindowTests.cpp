#include "shell/AboutWindow.h"
#include "shell/BundledPageView.h"
#include "shell/KeyboardShortcutsWindow.h"
#include "shell/PreferencesController.h"
#include "settings/SettingsStore.h"

#include "ShellTestSupport.h"

#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextTable>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <utility>
#include <vector>

namespace {

const AppInfo aboutInfo{"Coravelle", "2.0", "150", "help@coravelle.example", ""};

class AboutWindowTest : public ::testing::Test {
protected:
    QString pageFile(const std::string& bytes) const
    {
        const QString path = temporary.filePath("About.html");
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }
    bool logged(LogLevel level, const std::string& message) const
    {
        for (const auto& line : logger.lines)
            if (line.level == level && line.message == message)
                return true;
        return false;
    }

    QTemporaryDir temporary;
    RecordingLogger logger;
    RecordingURLOpener urls;
};

struct VersionCase {
    const char* name;
    QString versionTemplate;
    AppInfo info;
    QString shown;
};

class VersionTextTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionTextTest, FillsInVersionAndBuild)
{
    EXPECT_EQ(filledVersionText(GetParam().versionTemplate, GetParam().info), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, VersionTextTest,
    ::testing::Values(VersionCase{"both", "Version VVVV (build BB)", aboutInfo, "Version 2.0 (build 150)"},
                      VersionCase{"none", "Made with care", aboutInfo, "Made with care"},
                      VersionCase{"twice", "VVVV/VVVV BB", aboutInfo, "2.0/2.0 150"},
                      VersionCase{"unknown", "VVVV (BB)", AppInfo{"Coravelle", "", "", "a@b.c"}, "? (?)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutWindowTest, ShowsTheBundledPageWithTheVersion)
{
    AboutWindow window(aboutInfo, urls, logger);
    window.presentWindow();
    EXPECT_EQ(window.versionTextField()->text(), "Version 2.0 (build 150)");
    EXPECT_TRUE(window.page()->isPageLoaded());
    const QString text = window.page()->toPlainText();
    EXPECT_TRUE(text.contains("Coravelle edits the tables")) << text.toStdString();
    EXPECT_TRUE(text.contains("help@coravelle.example"));
    EXPECT_FALSE(text.contains("{{"));
    EXPECT_TRUE(logger.lines.empty());
    QTest::qWait(1);
    EXPECT_TRUE(window.isVisible());
}

struct FoldersCase {
    const char* name;
    AboutFolders folders;
    QString settingsShown;
    QString logShown;
};

class AboutFoldersTest : public AboutWindowTest, public ::testing::WithParamInterface<FoldersCase> {};

TEST_P(AboutFoldersTest, ThePageNamesTheFoldersOfThisRun)
{
    AboutWindow window(aboutInfo, urls, logger, AboutWindow::defaultPagePath(), GetParam().folders);
    const QString text = window.page()->toPlainText().simplified();
    EXPECT_TRUE(text.contains("keeps its settings in " + GetParam().settingsShown + " and its log in " +
                              GetParam().logShown + "."))
        << text.toStdString();
    EXPECT_FALSE(text.contains("~/.config"));
    EXPECT_FALSE(text.contains("{{"));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, AboutFoldersTest,
    ::testing::Values(FoldersCase{"xdgFolders",
                                  {"/srv/ada/conf/coravelle/coravelle.ini", "/srv/ada/state/coravelle/log"},
                                  "/srv/ada/conf/coravelle/coravelle.ini", "/srv/ada/state/coravelle/log"},
                      FoldersCase{"runtimeFallback",
                                  {"/home/ada/.config/coravelle/coravelle.ini", "/run/user/1000/coravelle"},
                                  "/home/ada/.config/coravelle/coravelle.ini", "/run/user/1000/coravelle"},
                      FoldersCase{"markupAndControls",
                                  {"/tmp/<b>x\n/coravelle/coravelle.ini", "/tmp/a&b/log"},
                                  "/tmp/<b>x\\n/coravelle/coravelle.ini", "/tmp/a&b/log"},
                      FoldersCase{"noLogFolder",
                                  {"/home/ada/.config/coravelle/coravelle.ini", std::nullopt},
                                  "/home/ada/.config/coravelle/coravelle.ini",
                                  "memory only, as no log folder could be made"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutWindowTest, WithoutAWebHostTheSiteLinkIsHidden)
{
    AboutWindow window(aboutInfo, urls, logger);
    EXPECT_TRUE(window.linkTextField()->isHidden());
    AppInfo withSite = aboutInfo;
    withSite.webHost = "coravelle.example";
    AboutWindow linked(withSite, urls, logger);
    EXPECT_FALSE(linked.linkTextField()->isHidden());
    Q_EMIT linked.linkTextField()->linkActivated("https://coravelle.example/");
    EXPECT_EQ(urls.urls, std::vector<std::string>{"https://coravelle.example/"});
}

struct FailureCase {
    const char* name;
    std::optional<std::string> page;
    std::string logLine;
};

class AboutPageFailureTest : public AboutWindowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AboutPageFailureTest, IsLoggedAndClosesTheWindow)
{
    const QString path = GetParam().page ? pageFile(*GetParam().page) : temporary.filePath("missing.html");
    AboutWindow window(aboutInfo, urls, logger, path);
    window.presentWindow();
    EXPECT_TRUE(logged(LogLevel::error, GetParam().logLine));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
}

INSTANTIATE_TEST_SUITE_P(Pages, AboutPageFailureTest,
                         ::testing::Values(FailureCase{"missing", std::nullopt, "about page missing"},
                                           FailureCase{"notUTF8", std::string("<p>caf\xe9</p>"), "cannot parse about page HTML"},
                                           FailureCase{"empty", std::string(), "cannot parse about page HTML"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    QString link;
    std::vector<std::string> opened;
};

class PageLinkTest : public AboutWindowTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(PageLinkTest, OnlyWebAndMailLinksOpen)
{
    BundledPageView page(urls, logger);
    ASSERT_EQ(page.loadPage(pageFile("<p>x</p>")), BundledPageView::LoadResult::loaded);
    Q_EMIT page.anchorClicked(QUrl(GetParam().link));
    EXPECT_EQ(urls.urls, GetParam().opened);
    EXPECT_EQ(logger.lines.size(), GetParam().opened.empty() ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Links, PageLinkTest,
    ::testing::Values(LinkCase{"https", "https://coravelle.example/a?b=c", {"https://coravelle.example/a?b=c"}},
                      LinkCase{"http", "http://coravelle.example/", {"http://coravelle.example/"}},
                      LinkCase{"mailto", "mailto:help@coravelle.example", {"mailto:help@coravelle.example"}},
                      LinkCase{"file", "file:///etc/passwd", {}},
                      LinkCase{"ownScheme", "coravelle://preference/html-default-odd-row-bg/delete", {}},
                      LinkCase{"script", "javascript:alert(1)", {}},
                      LinkCase{"relative", "other.html", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AboutWindowTest, ALinkNoProgramOpensIsLogged)
{
    urls.succeeds = false;
    BundledPageView page(urls, logger);
    page.openLink(QUrl("https://coravelle.example/"));
    ASSERT_EQ(logger.lines.size(), 1u);
    EXPECT_EQ(logger.lines[0].level, LogLevel::error);
}

TEST_F(AboutWindowTest, ThePageFollowsThePalette)
{
    BundledPageView page(urls, logger);
    ASSERT_EQ(page.loadPage(pageFile("<p>text <a href='https://a.example/'>link</a></p>")),
              BundledPageView::LoadResult::loaded);
    QPalette light = page.palette();
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    page.setPalette(light);
    EXPECT_FALSE(page.showsDarkAppearance());
    EXPECT_TRUE(page.document()->defaultStyleSheet().contains("#000000"));
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor("#202124"));
    dark.setColor(QPalette::Text, QColor("#e8eaed"));
    page.setPalette(dark);
    EXPECT_TRUE(page.showsDarkAppearance());
    EXPECT_TRUE(page.document()->defaultStyleSheet().contains("#e8eaed"));
    EXPECT_TRUE(page.toPlainText().contains("text link"));
}

TEST_F(AboutWindowTest, KeyboardShortcutsShowTheBundledPageAtItsAnchor)
{
    KeyboardShortcutsWindow window(urls, logger);
    window.resize(300, 120);
    window.showAnchor("shortcuts");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.page()->toPlainText().contains("Ctrl+S"));
    EXPECT_TRUE(logger.lines.empty());
    window.close();
}

using ShortcutRows = std::vector<std::pair<std::string, std::string>>;

// The keys and what they do, row by row, of every table the page shows.
ShortcutRows shortcutsOnThePage(const QTextDocument& page)
{
    auto text = [](const QTextTableCell& cell) {
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText().toStdString();
    };
    ShortcutRows rows;
    for (QTextFrame* frame : page.rootFrame()->childFrames())
        if (const auto* table = qobject_cast<QTextTable*>(frame))
            for (int row = 0; row < table->rows(); ++row)
                rows.emplace_back(text(table->cellAt(row, 0)), text(table->cellAt(row, 1)));
    return rows;
}

// The rows of the tables in the README's "Keyboard shortcuts" section, without their heads.
ShortcutRows shortcutsInTheReadme()
{
    std::ifstream readme(README_PATH);
    EXPECT_TRUE(readme.is_open()) << README_PATH;
    ShortcutRows rows;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("## "))
            inSection = line == "## Keyboard shortcuts";
        if (!inSection || !line.starts_with("| ") || line.starts_with("| Keys |"))
            continue;
        const std::size_t middle = line.find(" | ");
        rows.emplace_back(line.substr(2, middle - 2), line.substr(middle + 3, line.size() - middle - 5));
    }
    return rows;
}

TEST_F(AboutWindowTest, TheReadmeListsTheShortcutsThePageShows)
{
    KeyboardShortcutsWindow window(urls, logger);
    const ShortcutRows page = shortcutsOnThePage(*window.page()->document());
    EXPECT_GT(page.size(), 30u);
    EXPECT_EQ(shortcutsInTheReadme(), page);
}

TEST_F(AboutWindowTest, AMissingHelpPageIsLogged)
{
    KeyboardShortcutsWindow window(urls, logger, temporary.filePath("missing.html"));
    EXPECT_TRUE(logged(LogLevel::error, "help page missing"));
}

// The application's own windows close with Escape and Ctrl+W, with the focus in their page.
TEST_F(AboutWindowTest, EscapeAndCtrlWCloseTheAppsOwnWindows)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                              {Qt::Key_W, Qt::ControlModifier}};
    AboutWindow about(aboutInfo, urls, logger);
    KeyboardShortcutsWindow shortcuts(urls, logger);
    PreferencesController preferences(std::make_shared<InMemorySettingsStore>());
    const std::vector<std::pair<const char*, std::function<QWidget&()>>> windows = {
        {"About", [&]() -> QWidget& { about.presentWindow(); return about; }},
        {"Keyboard Shortcuts", [&]() -> QWidget& { shortcuts.showAnchor(QStringLiteral("shortcuts")); return shortcuts; }},
        {"Settings", [&]() -> QWidget& { preferences.showWindow(); return preferences.preferencesWindow(); }},
    };
    for (const auto& [name, show] : windows)
        for (const auto& [key, modifiers] : keys) {
            SCOPED_TRACE(std::string(name) + (key == Qt::Key_W ? " Ctrl+W" : " Escape"));
            QWidget& window = show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            if (auto* page = window.findChild<BundledPageView*>())
                page->setFocus();
            QTest::keyClick(window.windowHandle(), key, modifiers);
            EXPECT_FALSE(window.isVisible());
        }
}

} // namespace
