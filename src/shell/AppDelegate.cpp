#include "shell/AppDelegate.h"

#include "settings/AppSettings.h"
#include "shell/AboutWindow.h"
#include "shell/AppInfo.h"
#include "shell/AppLogger.h"
#include "shell/ApplicationCommands.h"
#include "shell/DesktopURLOpener.h"
#include "shell/DocumentURLOpener.h"
#include "shell/ErrorAlertDialog.h"
#include "shell/ErrorHandler.h"
#include "shell/FreedesktopNotificationCenter.h"
#include "shell/IniSettingsStore.h"
#include "shell/KeyboardShortcutsWindow.h"
#include "shell/LaunchArguments.h"
#include "shell/MenuCommands.h"
#include "shell/PreferencesController.h"
#include "shell/QuitSequence.h"
#include "shell/TestMode.h"
#include "shell/TextEmailer.h"
#include "urlcommands/URLActionDispatch.h"
#include "urlcommands/URLSchemeHandler.h"

#include <QAction>
#include <QApplication>
#include <QEventLoopLocker>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include <stdexcept>

AppDelegate::AppDelegate(Environment environment) : environment_(std::move(environment)) {}

AppDelegate::~AppDelegate()
{
    // The process's store must not outlive the application that installed it as its file.
    if (settings_)
        setStandardSettingsStore(std::make_shared<InMemorySettingsStore>());
}

void AppDelegate::applicationWillFinishLaunching() { bootstrap(); }

void AppDelegate::bootstrap()
{
    setUpErrorReporting();

    settings_ = std::make_shared<IniSettingsStore>(IniSettingsStore::defaultFile(configHome(environment_)));
    setStandardSettingsStore(settings_);
    AppSettings(settings_).registerDefaults(QApplication::font().pointSizeF());

    preferencesController_ = std::make_unique<PreferencesController>(settings_);
    urlSchemeHandler_ = std::make_unique<URLSchemeHandler>(
        [this](const StringAction& action) { handleURLAction(action); },
        [](std::string_view url, const std::string& reason) {
            applicationLogger().warning(URLSchemeHandler::unusedURLMessage(url, reason));
        });

    notifications_ = std::make_unique<FreedesktopNotificationCenter>(applicationLogger(), applicationInfo().name,
                                                                     environment_);
    quitAction_ = std::make_unique<QAction>(QObject::tr("&Quit"));
    // Ctrl+Q on every Linux desktop, named outright: a platform without a Quit binding of its
    // own (the offscreen one of the tests) would leave the command without its key.
    quitAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // How a window's File menu finds it among the window's actions, to end the menu with it.
    quitAction_->setMenuRole(QAction::QuitRole);
    QObject::connect(quitAction_.get(), &QAction::triggered, [this] { quit(); });
    commands_ = std::make_unique<ApplicationCommands>(applicationInfo(), *urls_, applicationLogger());
    // The commands go with the delegate, which owns them: no context object is needed.
    QObject::connect(commands_.get(), &ApplicationCommands::aboutWindowRequested, [this] { showAboutWindow(); });
    QObject::connect(commands_.get(), &ApplicationCommands::preferencesWindowRequested, [this] { showPreferencesWindow(); });
    QObject::connect(commands_.get(), &ApplicationCommands::keyboardShortcutsRequested, [this] { showKeyboardShortcuts(); });
    auto prepareWindow = [this](QMainWindow& window) {
        window.addAction(quitAction_.get());
        if (MenuCommands* registry = MenuCommands::of(window))
            commands_->registerIn(*registry);
    };
    if (!makeDocuments_)
        throw std::logic_error("The application was started without documents to open files with");
    documents_ = makeDocuments_(services(), prepareWindow);
    quitSequence_ = std::make_unique<QuitSequence>(*documents_);
    urlDocumentOpener_ = std::make_unique<DocumentURLOpener>(
        *documents_,
        [this](const std::string& question, std::function<void(bool)> answered) {
            confirmOpenRequest(question, std::move(answered));
        },
        // Told with the files of the arguments that carried the URL.
        [this](const std::filesystem::path& file) {
            refuseFile(file.string(), UnopenedFiles::reasonForPassedOn(file).value_or(UnopenedFiles::Reason::missing));
        });
    urlActionDispatch_ = std::make_unique<URLActionDispatch>(settings_, *urlDocumentOpener_);
}

void AppDelegate::setOpenRequestConfirmation(OpenRequestConfirmation confirm)
{
    confirmOpenRequest_ = std::move(confirm);
}

void AppDelegate::confirmOpenRequest(const std::string& question, std::function<void(bool)> answered)
{
    if (confirmOpenRequest_)
        return confirmOpenRequest_(question, std::move(answered));
    if (inTestMode()) {
        applicationLogger().info("Refused in test mode: " + question);
        return answered(false);
    }
    confirmOpenRequestInMessageBox(question, std::move(answered));
}

void AppDelegate::setUpErrorReporting()
{
    urls_ = std::make_unique<DesktopURLOpener>();
    emailer_ = std::make_unique<TextEmailer>(applicationInfo(), *urls_, applicationLogger());
    if (inTestMode())
        alerts_ = std::make_unique<RecordingAlertPresenter>();
    else
        alerts_ = std::make_unique<ModalAlertPresenter>();
    errorHandler_ = std::make_unique<ErrorHandler>(applicationLogger(), *alerts_, *emailer_);
}

void AppDelegate::applicationDidFinishLaunching() { notifications_->start(); }

void AppDelegate::handleURLAction(const StringAction& action) { urlActionDispatch_->handleURLAction(action); }

void AppDelegate::openArguments(const std::vector<std::string>& arguments, bool moreToCome)
{
    openArguments(arguments, moreToCome, ArgumentsFrom::ownStart);
}

void AppDelegate::openHandedOverArguments(const std::vector<std::string>& arguments, bool moreToCome)
{
    openArguments(arguments, moreToCome, ArgumentsFrom::laterStart);
}

void AppDelegate::openArguments(const std::vector<std::string>& arguments, bool moreToCome, ArgumentsFrom from)
{
    if (arguments.empty())
        documents_->newDocument();
    for (const std::string& argument : arguments) {
        switch (argumentKind(argument)) {
        case ArgumentKind::urlCommand:
            urlSchemeHandler_->handle(argument);
            break;
        case ArgumentKind::fileURL: {
            const QUrl url(QString::fromStdString(argument));
            if (url.isLocalFile())
                openFile(url.toLocalFile().toStdString(), from);
            else
                applicationLogger().warning("Not a local file: " + argument);
            break;
        }
        case ArgumentKind::fileName:
            openFile(argument, from);
            break;
        }
    }
    if (!moreToCome && !unopened_.empty())
        scheduleUnopenedAlert();
}

bool AppDelegate::isTellingUnopenedFiles() const { return unopenedAlertUp_ || !unopened_.empty(); }

void AppDelegate::scheduleUnopenedAlert()
{
    // Told once the alert up now is closed.
    if (unopenedAlertUp_)
        return;
    if (!unopenedTimer_) {
        unopenedTimer_ = std::make_unique<QTimer>();
        unopenedTimer_->setSingleShot(true);
        QObject::connect(unopenedTimer_.get(), &QTimer::timeout, [this] { tellUnopenedFiles(); });
    }
    if (!unopenedTimer_->isActive())
        firstUntold_.start();
    const qint64 left = unopenedLongestWaitMilliseconds - firstUntold_.elapsed();
    unopenedTimer_->start(int(std::clamp<qint64>(left, 0, unopenedQuietMilliseconds)));
}

void AppDelegate::tellUnopenedFiles()
{
    if (unopened_.empty() || unopenedAlertUp_)
        return;
    unopenedAlertUp_ = true;
    documents_->tellFilesNotOpened(unopened_.takeMessage(), [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired())
            return;
        unopenedAlertUp_ = false;
        if (!unopened_.empty())
            scheduleUnopenedAlert();
        else
            unopenedKeepsRunning_.reset();
    });
}

void AppDelegate::openFile(const std::string& path, ArgumentsFrom from)
{
    // The process's own descriptors, named on its own command line, are its to read; a later
    // start's /dev/fd/3 is not this process's descriptor 3.
    const auto reason =
        from == ArgumentsFrom::laterStart ? UnopenedFiles::reasonForPassedOn(path) : UnopenedFiles::reasonFor(path);
    if (reason) {
        refuseFile(path, *reason);
        return;
    }
    documents_->openDocument(path);
}

void AppDelegate::refuseFile(const std::string& path, UnopenedFiles::Reason reason)
{
    applicationLogger().debug("Cannot open " + path);
    unopened_.add(path, reason);
    if (!unopenedKeepsRunning_)
        unopenedKeepsRunning_ = std::make_unique<QEventLoopLocker>();
}

void AppDelegate::showAboutWindow()
{
    if (!aboutWindow_)
        aboutWindow_ = std::make_unique<AboutWindow>(
            applicationInfo(), *urls_, applicationLogger(), AboutWindow::defaultPagePath(),
            AboutFolders{IniSettingsStore::defaultFile(configHome(environment_)), applicationLogger().folder()});
    aboutWindow_->presentWindow();
}

void AppDelegate::showPreferencesWindow() { preferencesController_->showWindow(); }

void AppDelegate::showKeyboardShortcuts()
{
    if (!keyboardShortcutsWindow_)
        keyboardShortcutsWindow_ = std::make_unique<KeyboardShortcutsWindow>(*urls_, applicationLogger());
    keyboardShortcutsWindow_->showAnchor(QStringLiteral("shortcuts"));
}

void AppDelegate::quit()
{
    if (quitSequence_)
        quitSequence_->quit();
}

ShellServices AppDelegate::services()
{
    return {applicationLogger(), *errorHandler_, *alerts_, *emailer_, settings_, *notifications_,
            RecordsFolder::inStateFolder(programFolderIn(stateHome(environment_)))};
}
