#pragma once

#include "shell/ShellServices.h"
#include "shell/XdgFolders.h"

#include <memory>
#include <string>
#include <vector>

class AlertPresenter;
class ErrorHandler;
class FreedesktopNotificationCenter;
class OpensDocuments;
class PreferencesController;
class QAction;
class ReportEmailer;
class TextEmailer;
class URLSchemeHandler;
class DesktopURLOpener;

// Owns the application-wide objects and runs the start-up sequence that wires the services
// into the rest of the program. Made after the QApplication; main thread only.
class AppDelegate {
public:
    explicit AppDelegate(Environment environment = processEnvironment());
    ~AppDelegate();

    // Before the event loop runs: logging, error reporting, settings defaults, settings-window
    // controller, URL handler - in this order.
    void applicationWillFinishLaunching();
    // Once the event loop runs: the notification service.
    void applicationDidFinishLaunching();

    // Opens each file, or a new untitled document when there is none.
    void openFiles(const std::vector<std::string>& files);
    // Closes every window and quits when none is left open.
    void quit();

    ShellServices services();
    AlertPresenter& alerts() { return *alerts_; }
    OpensDocuments& documents() { return *documents_; }
    PreferencesController* preferencesController() const { return preferencesController_.get(); }
    URLSchemeHandler* urlSchemeHandler() const { return urlSchemeHandler_.get(); }

private:
    void bootstrap();
    void setUpErrorReporting();
    void handleURLAction(const std::string& url);

    Environment environment_;
    std::unique_ptr<DesktopURLOpener> urls_;
    std::unique_ptr<TextEmailer> emailer_;
    std::unique_ptr<AlertPresenter> alerts_;
    std::unique_ptr<ErrorHandler> errorHandler_;
    std::shared_ptr<SettingsStore> settings_;
    std::unique_ptr<PreferencesController> preferencesController_;
    std::unique_ptr<URLSchemeHandler> urlSchemeHandler_;
    std::unique_ptr<FreedesktopNotificationCenter> notifications_;
    std::unique_ptr<QAction> quitAction_;
    std::unique_ptr<OpensDocuments> documents_;
};
