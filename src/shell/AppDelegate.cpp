#include "shell/AppDelegate.h"

#include "settings/AppSettings.h"
#include "shell/AppInfo.h"
#include "shell/AppLogger.h"
#include "shell/DesktopURLOpener.h"
#include "shell/DocumentWindows.h"
#include "shell/ErrorAlertDialog.h"
#include "shell/ErrorHandler.h"
#include "shell/FreedesktopNotificationCenter.h"
#include "shell/IniSettingsStore.h"
#include "shell/PreferencesController.h"
#include "shell/TestMode.h"
#include "shell/TextEmailer.h"
#include "shell/URLSchemeHandler.h"
#include "utilities/GlobalHooks.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>

AppDelegate::AppDelegate(Environment environment) : environment_(std::move(environment)) {}

AppDelegate::~AppDelegate()
{
    // The hooks must not reach the handler and the store once they are gone.
    if (errorHandler_)
        hooks::setErrorHandler(hooks::logError);
    if (settings_)
        setStandardSettingsStore(std::make_shared<InMemorySettingsStore>());
}

void AppDelegate::applicationWillFinishLaunching() { bootstrap(); }

void AppDelegate::bootstrap()
{
    setupLogging();
    setUpErrorReporting();

    settings_ = std::make_shared<IniSettingsStore>(IniSettingsStore::defaultFile(configHome(environment_)));
    setStandardSettingsStore(settings_);
    AppSettings(settings_).registerDefaults(QApplication::font().pointSizeF());

    preferencesController_ = std::make_unique<PreferencesController>();
    urlSchemeHandler_ =
        std::make_unique<URLSchemeHandler>([this](const std::string& url) { handleURLAction(url); });

    notifications_ = std::make_unique<FreedesktopNotificationCenter>(applicationLogger(), applicationInfo().name,
                                                                     environment_);
    quitAction_ = std::make_unique<QAction>(QObject::tr("Quit"));
    quitAction_->setShortcut(QKeySequence::Quit);
    QObject::connect(quitAction_.get(), &QAction::triggered, [this] { quit(); });
    documents_ = std::make_unique<PlainDocumentWindows>(
        *errorHandler_, [this](QMainWindow& window) { window.addAction(quitAction_.get()); });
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
    errorHandler_->installAsErrorHook();
}

void AppDelegate::applicationDidFinishLaunching() { notifications_->start(); }

void AppDelegate::handleURLAction(const std::string& url) { applicationLogger().debug("URL received: " + url); }

void AppDelegate::openFiles(const std::vector<std::string>& files)
{
    if (files.empty())
        documents_->newDocument();
    for (const std::string& file : files)
        documents_->openDocument(file);
}

void AppDelegate::quit()
{
    QApplication::closeAllWindows();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            return;
    QCoreApplication::quit();
}

ShellServices AppDelegate::services()
{
    return {applicationLogger(), *errorHandler_, *alerts_, *emailer_, settings_, *notifications_};
}
