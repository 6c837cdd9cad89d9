#include "shell/AppDelegate.h"

#include "shell/AboutWindow.h"
#include "shell/BundledPageView.h"
#include "shell/DocumentURLOpener.h"
#include "shell/KeyboardShortcutsWindow.h"
#include "urlcommands/FileOpenConsent.h"
#include "shell/ApplicationCommands.h"
#include "shell/PreferencesController.h"

#include "settings/AppSettings.h"
#include "shell/AlertPresenter.h"
#include "shell/AppLogger.h"
#include "PlainDocumentWindows.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class AppDelegateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        delegate.setMakeDocuments(PlainDocumentWindows::make);
        delegate.applicationWillFinishLaunching();
    }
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
    delegate.openArguments({});
    EXPECT_EQ(windowTitles(), std::vector<QString>{"Untitled"});
}

TEST_F(AppDelegateTest, EachFileOpensAWindowTitledAfterIt)
{
    const fs::path file = root() / "Sales 2024.md";
    std::ofstream(file) << "| a |\n|---|\n";
    delegate.openArguments({file.string()});
    EXPECT_EQ(windowTitles(), std::vector<QString>{"Sales 2024.md"});
    EXPECT_TRUE(alerts().alerts.empty());
}

// The alerts about files that could not be opened, once the burst they came in has ended.
std::vector<UnopenedFiles::Message> notOpenedAlertsAfterTheBurst(AppDelegate& delegate)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return !delegate.isTellingUnopenedFiles(); }, 10'000));
    return dynamic_cast<PlainDocumentWindows&>(delegate.documents()).notOpenedAlerts;
}

TEST_F(AppDelegateTest, AMissingFileIsToldInADocumentAlertAndOpensNoWindow)
{
    delegate.openArguments({(root() / "missing.csv").string()});
    EXPECT_TRUE(delegate.isTellingUnopenedFiles()) << "a start waits for the rest of its burst";
    const auto told = notOpenedAlertsAfterTheBurst(delegate);
    EXPECT_TRUE(windowTitles().empty());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, "The file \u201Cmissing.csv\u201D couldn\u2019t be opened.");
    EXPECT_TRUE(alerts().alerts.empty()) << "not the error alert with its report";
}

TEST_F(AppDelegateTest, FilesThatCannotBeOpenedMakeOneAlertOnceNoMoreFollow)
{
    fs::create_directories(root() / "folder");
    const fs::path file = root() / "Sales.md";
    std::ofstream(file) << "| a |\n|---|\n";
    delegate.openArguments({(root() / "a.csv").string(), (root() / "folder").string()}, true);
    delegate.openArguments({"/tmp/" + std::string(30000, 'x'), file.string(), (root() / "b\nc.csv").string()}, false);
    const auto told = notOpenedAlertsAfterTheBurst(delegate);
    EXPECT_EQ(windowTitles(), std::vector<QString>{"Sales.md"});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, "4 files couldn\u2019t be opened.");
    EXPECT_NE(told[0].detail.find("\u201Cb\\nc.csv\u201D don\u2019t exist"), std::string::npos) << told[0].detail.substr(0, 300);
    EXPECT_LT(told[0].detail.size(), 1000u);
    // A later start's files are told about on their own.
    delegate.openArguments({(root() / "d.csv").string()});
    const auto later = notOpenedAlertsAfterTheBurst(delegate);
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[1].title, "The file \u201Cd.csv\u201D couldn\u2019t be opened.");
    EXPECT_TRUE(alerts().alerts.empty());
}

// 300 later starts, one after another, each with a file that is not there: one alert.
TEST_F(AppDelegateTest, ABurstOfStartsWithMissingFilesSharesOneAlert)
{
    for (int start = 0; start < 300; ++start)
        delegate.openArguments({(root() / ("missing" + std::to_string(start) + ".md")).string()}, false);
    const auto told = notOpenedAlertsAfterTheBurst(delegate);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, "300 files couldn\u2019t be opened.");
    EXPECT_TRUE(alerts().alerts.empty());
}

// The question box shown now, if any.
QMessageBox* shownQuestion()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

int shownQuestionCount()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
    return count;
}

void answerShownQuestion(const QString& button)
{
    QMessageBox* box = shownQuestion();
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* candidate : box->buttons())
        if (candidate->text() == button)
            return candidate->click();
    FAIL() << "no button " << button.toStdString();
}

// The question box: the sentence as its message, the quoted name and the folder below it, shown
// as plain text however the name looks. It is opened, not run: the answer comes later.
TEST(OpenRequestQuestion, ShowsTheNameAsPlainTextBelowTheSentence)
{
    const std::string question = openRequestQuestion("/tmp/<b>R&D<i>\nClick Open.md");
    std::vector<bool> answers;
    confirmOpenRequestInMessageBox(question, [&](bool agreed) { answers.push_back(agreed); });
    QMessageBox* box = shownQuestion();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(box->isModal());
    EXPECT_EQ(box->text(), "Open this file, requested by another program?");
    EXPECT_EQ(box->informativeText(), "\u201C<b>R&D<i>\\nClick Open.md\u201D\nin /tmp");
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->defaultButton()->text(), "&Don\u2019t Open");
    box->reject();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST(OpenRequestQuestion, OpenAgreesAndABoxThatGoesUnansweredRefuses)
{
    std::vector<bool> answers;
    confirmOpenRequestInMessageBox(openRequestQuestion("/tmp/a.md"), [&](bool agreed) { answers.push_back(agreed); });
    answerShownQuestion("&Open");
    confirmOpenRequestInMessageBox(openRequestQuestion("/tmp/b.md"), [&](bool agreed) { answers.push_back(agreed); });
    QMessageBox* box = shownQuestion();
    ASSERT_NE(box, nullptr);
    delete box;
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(AppDelegateTest, QuitClosesEveryWindow)
{
    delegate.openArguments({});
    delegate.openArguments({});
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

namespace {

// The URL commands as other programs send them, through a later start of the program.
class URLCommandTest : public AppDelegateTest {
protected:
    void SetUp() override
    {
        AppDelegateTest::SetUp();
        delegate.setOpenRequestConfirmation([this](const std::string& question, std::function<void(bool)> answered) {
            questions.push_back(question);
            answered(answer);
        });
    }
    std::optional<SettingValue> stored(const char* key) const { return standardSettingsStore()->value(key); }

    std::vector<std::string> questions;
    bool answer = true;
};

TEST_F(URLCommandTest, APreferenceURLStoresAValueTheHTMLExportUses)
{
    delegate.openArguments({"coravelle://preference/HTML-Default-Odd-Row-Bg/Set/%23FFCC00"});
    EXPECT_EQ(stored("html-default-odd-row-bg"), SettingValue(std::string("#FFCC00")));
    delegate.openArguments({"coravelle://preference/html-default-odd-row-bg/set/red;background:url(x)"});
    EXPECT_EQ(stored("html-default-odd-row-bg"), SettingValue(std::string("#FFCC00")));
    delegate.openArguments({"coravelle://preference/html-default-odd-row-bg/delete"});
    EXPECT_FALSE(stored("html-default-odd-row-bg"));
    EXPECT_TRUE(windowTitles().empty());
}

TEST_F(URLCommandTest, APreferenceURLForAnotherSettingChangesNothing)
{
    delegate.openArguments({"coravelle://preference/CopyTableDefaultType/set/5"});
    EXPECT_EQ(stored("CopyTableDefaultType"), SettingValue(std::int64_t(1)));
}

TEST_F(URLCommandTest, AnOpenURLAsksOnceAndOpensTheFile)
{
    const fs::path file = root() / "Sales.md";
    std::ofstream(file) << "| a |\n|---|\n";
    const std::string url = "coravelle://open/file/show?path=" + file.string() + "&table=0&row=3&column=2";
    delegate.openArguments({url});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Open this file, requested by another program?\n\n\u201CSales.md\u201D\nin " + root().string());
    EXPECT_EQ(windowTitles(), std::vector<QString>{"Sales.md"});
    delegate.openArguments({url});
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(URLCommandTest, ARefusedOpenURLOpensNothing)
{
    answer = false;
    const fs::path file = root() / "Sales.md";
    std::ofstream(file) << "| a |\n|---|\n";
    delegate.openArguments({"coravelle://open/file/show?path=" + file.string()});
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_TRUE(windowTitles().empty());
}

std::string logText()
{
    const auto file = applicationLogger().currentFile();
    if (!file)
        return {};
    std::ifstream in(*file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A pipe named in an open URL is told about, and logged, as one named on the command line is;
// the user is not asked about a file that cannot be opened.
TEST_F(URLCommandTest, AnOpenURLForAPipeIsToldAndLoggedAsOnTheCommandLine)
{
    const fs::path pipe = root() / "pipe.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<std::string> ways[] = {{pipe.string()}, {"coravelle://open/file/show?path=" + pipe.string()}};
    for (const auto& arguments : ways) {
        SCOPED_TRACE(arguments[0]);
        const std::size_t toldBefore = dynamic_cast<PlainDocumentWindows&>(delegate.documents()).notOpenedAlerts.size();
        const std::size_t loggedBefore = logText().size();
        delegate.openArguments(arguments);
        const auto told = notOpenedAlertsAfterTheBurst(delegate);
        ASSERT_EQ(told.size(), toldBefore + 1);
        EXPECT_EQ(told.back().title, "The file \u201Cpipe.csv\u201D couldn\u2019t be opened.");
        EXPECT_EQ(told.back().detail, "It is not a regular file but a folder, a pipe or a device. Open a file instead.");
        EXPECT_NE(logText().find("Cannot open " + pipe.string(), loggedBefore), std::string::npos);
    }
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(windowTitles().empty());
    EXPECT_TRUE(alerts().alerts.empty()) << "not the error alert with its report";
}

TEST_F(URLCommandTest, AnOpenURLForNoRegularFileAsksNothingAndTellsWhyNothingOpens)
{
    fs::create_directories(root() / "folder");
    delegate.openArguments({"coravelle://open/file/show?path=" + (root() / "folder").string(),
                            "coravelle://open/file/show?path=relative.md", "coravelle://open/file/show?path=/dev/null"});
    const auto told = notOpenedAlertsAfterTheBurst(delegate);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(windowTitles().empty());
    ASSERT_EQ(told.size(), 1u) << "a relative path is no request for a file";
    EXPECT_EQ(told[0].title, "2 files couldn\u2019t be opened.");
    EXPECT_TRUE(alerts().alerts.empty());
}

// URLs that a later start hands over while the question about one is up are carried out at
// the top of the event loop, not inside the question: one for the same file waits for its
// answer, one for another file is asked about next. None is lost, none asked about twice.
TEST_F(URLCommandTest, RequestsWhileTheQuestionIsUpWaitTheirTurn)
{
    delegate.setOpenRequestConfirmation(confirmOpenRequestInMessageBox);
    const fs::path sales = root() / "Sales.md";
    const fs::path other = root() / "Other.md";
    std::ofstream(sales) << "| a |\n|---|\n";
    std::ofstream(other) << "| b |\n|---|\n";
    const auto url = [](const fs::path& file) { return "coravelle://open/file/show?path=" + file.string(); };

    delegate.openArguments({url(sales) + "&row=1"});
    ASSERT_NE(shownQuestion(), nullptr);
    EXPECT_NE(shownQuestion()->informativeText().indexOf("Sales.md"), -1);
    delegate.openArguments({url(sales) + "&row=2"});
    delegate.openArguments({url(other)});
    EXPECT_EQ(shownQuestionCount(), 1);
    EXPECT_TRUE(windowTitles().empty());

    answerShownQuestion("&Open");
    // Both requests for the file are carried out; the plain windows of these tests open one
    // per request.
    EXPECT_EQ(windowTitles(), (std::vector<QString>{"Sales.md", "Sales.md"}));
    ASSERT_EQ(shownQuestionCount(), 1);
    EXPECT_NE(shownQuestion()->informativeText().indexOf("Other.md"), -1);

    answerShownQuestion("&Don\u2019t Open");
    EXPECT_EQ(shownQuestionCount(), 0);
    EXPECT_EQ(windowTitles().size(), 2u);
    delegate.openArguments({url(other)});
    EXPECT_EQ(shownQuestionCount(), 0);
    EXPECT_TRUE(alerts().alerts.empty());
}

TEST_F(URLCommandTest, AFileURLOpensItsFile)
{
    const fs::path file = root() / "Q3 Report.csv";
    std::ofstream(file) << "a,b\n";
    delegate.openArguments({"file://" + QUrl::fromLocalFile(QString::fromStdString(file.string())).path().toStdString()});
    EXPECT_EQ(windowTitles(), std::vector<QString>{"Q3 Report.csv"});
    EXPECT_TRUE(questions.empty());
}

TEST_F(AppDelegateTest, AboutAndSettingsAreOneWindowEach)
{
    delegate.showAboutWindow();
    AboutWindow* about = delegate.aboutWindow();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    about->close();
    delegate.showAboutWindow();
    EXPECT_EQ(delegate.aboutWindow(), about);
    EXPECT_TRUE(about->isVisible());

    const QString page = about->page()->toPlainText();
    EXPECT_TRUE(page.contains(QString::fromStdString(settingsFile().string()))) << page.toStdString();
    ASSERT_TRUE(applicationLogger().folder());
    EXPECT_TRUE(page.contains(QString::fromStdString(applicationLogger().folder()->string()))) << page.toStdString();

    delegate.showPreferencesWindow();
    QWidget* settings = &delegate.preferencesController()->preferencesWindow();
    EXPECT_TRUE(settings->isVisible());
    delegate.showPreferencesWindow();
    EXPECT_EQ(&delegate.preferencesController()->preferencesWindow(), settings);
}

TEST_F(AppDelegateTest, TheApplicationCommandsShowTheirWindows)
{
    const struct {
        QAction* command;
        std::function<QWidget*()> window;
    } cases[] = {
        {delegate.commands()->showAboutWindow(), [&]() -> QWidget* { return delegate.aboutWindow(); }},
        {delegate.commands()->showPreferencesWindow(),
         [&]() -> QWidget* { return &delegate.preferencesController()->preferencesWindow(); }},
        {delegate.commands()->showKeyboardShortcuts(),
         [&]() -> QWidget* { return delegate.keyboardShortcutsWindow(); }},
    };
    for (const auto& c : cases) {
        c.command->trigger();
        QWidget* window = c.window();
        ASSERT_NE(window, nullptr) << c.command->text().toStdString();
        EXPECT_TRUE(window->isVisible()) << c.command->text().toStdString();
        window->close();
    }
}

TEST_F(AppDelegateTest, EveryWindowHasTheApplicationMenus)
{
    delegate.openArguments({});
    QMainWindow* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(widget); main && main->isVisible())
            window = main;
    ASSERT_NE(window, nullptr);
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_GE(menus.size(), 2);
    EXPECT_EQ(menus.back()->text(), "&Help");
    EXPECT_TRUE(menus.back()->menu()->actions().contains(delegate.commands()->showAboutWindow()));
}

} // namespace
