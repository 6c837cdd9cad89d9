#pragma once

#include "shell/DocumentWindows.h"
#include "shell/ShellServices.h"
#include "shell/UnopenedFiles.h"
#include "files/XdgFolders.h"

#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AboutWindow;
class AlertPresenter;
class ApplicationCommands;
class DesktopURLOpener;
class DocumentURLOpener;
class ErrorHandler;
class FreedesktopNotificationCenter;
class KeyboardShortcutsWindow;
class OpensDocuments;
class PreferencesController;
class QuitSequence;
class QAction;
class QEventLoopLocker;
class QTimer;
class ReportEmailer;
class StringAction;
class TextEmailer;
class URLActionDispatch;
class URLSchemeHandler;

// Owns the application-wide objects and runs the start-up sequence that wires the services
// into the rest of the program. Made after the QApplication; main thread only.
class AppDelegate {
public:
    explicit AppDelegate(Environment environment = processEnvironment());
    ~AppDelegate();

    // What makes the documents; set before launching, which needs it.
    void setMakeDocuments(MakesDocuments makeDocuments) { makeDocuments_ = std::move(makeDocuments); }
    // How another program's request to open a file is put to the user: the function returns at
    // once and hands the answer on when it comes. By default a message box; in test mode every
    // request is refused unless a test sets its own.
    using OpenRequestConfirmation =
        std::function<void(const std::string& question, std::function<void(bool agreed)> answered)>;
    void setOpenRequestConfirmation(OpenRequestConfirmation confirm);

    // Before the event loop runs: logging, error reporting, settings defaults, settings-window
    // controller, URL handler - in this order.
    void applicationWillFinishLaunching();
    // Once the event loop runs: the notification service.
    void applicationDidFinishLaunching();

    // The arguments the program was started with: each "coravelle:" URL is carried out, each
    // file (a name, or a "file:" URL) is opened; no argument at all makes a new untitled
    // document. Files that do not exist or are no regular files, named or in an open URL, are
    // told about in one alert once no more arguments follow (`moreToCome` false) and no later
    // start has handed files over for a moment: a burst of starts makes one alert. Failures
    // that come while it is up are told once it is closed.
    void openArguments(const std::vector<std::string>& arguments, bool moreToCome = false);
    // The same for the arguments a later start handed over, but for a path into the process
    // file system (/dev/fd/3, /proc/self/fd/3): it named what the later start held, which this
    // process cannot reach, and is told about as a file that cannot be opened.
    void openHandedOverArguments(const std::vector<std::string>& arguments, bool moreToCome);
    // Files that could not be opened wait to be told about, or their alert is up.
    bool isTellingUnopenedFiles() const;
    // How long the files that could not be opened wait for more of a burst, and at most.
    static constexpr int unopenedQuietMilliseconds = 1000;
    static constexpr int unopenedLongestWaitMilliseconds = 5000;
    // Closes the documents one after another, asking about unsaved edits one at a time, then
    // every other window, and quits once none is left open; Cancel on a question stops it.
    void quit();

    // The URL commands the program knows (open, preference); anything else is ignored.
    void handleURLAction(const StringAction& action);

    // The application menu's commands.
    void showAboutWindow();
    void showPreferencesWindow();
    void showKeyboardShortcuts();

    ShellServices services();
    AlertPresenter& alerts() { return *alerts_; }
    OpensDocuments& documents() { return *documents_; }
    PreferencesController* preferencesController() const { return preferencesController_.get(); }
    URLSchemeHandler* urlSchemeHandler() const { return urlSchemeHandler_.get(); }
    ApplicationCommands* commands() const { return commands_.get(); }
    // Made by the first About command.
    AboutWindow* aboutWindow() const { return aboutWindow_.get(); }
    KeyboardShortcutsWindow* keyboardShortcutsWindow() const { return keyboardShortcutsWindow_.get(); }

private:
    void bootstrap();
    void setUpErrorReporting();
    void confirmOpenRequest(const std::string& question, std::function<void(bool agreed)> answered);
    enum class ArgumentsFrom { ownStart, laterStart };
    void openArguments(const std::vector<std::string>& arguments, bool moreToCome, ArgumentsFrom from);
    void openFile(const std::string& path, ArgumentsFrom from);
    // Told in the alert about the files that could not be opened.
    void refuseFile(const std::string& path, UnopenedFiles::Reason reason);
    void scheduleUnopenedAlert();
    void tellUnopenedFiles();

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
    std::unique_ptr<ApplicationCommands> commands_;
    MakesDocuments makeDocuments_;
    std::unique_ptr<OpensDocuments> documents_;
    std::unique_ptr<QuitSequence> quitSequence_;
    OpenRequestConfirmation confirmOpenRequest_;
    std::unique_ptr<DocumentURLOpener> urlDocumentOpener_;
    std::unique_ptr<URLActionDispatch> urlActionDispatch_;
    std::unique_ptr<AboutWindow> aboutWindow_;
    std::unique_ptr<KeyboardShortcutsWindow> keyboardShortcutsWindow_;
    UnopenedFiles unopened_;
    std::unique_ptr<QTimer> unopenedTimer_;
    QElapsedTimer firstUntold_;
    bool unopenedAlertUp_ = false;
    // While files wait to be told about, or their alert is up: the program does not end for want
    // of a window meanwhile, and ends once this goes if none is left.
    std::unique_ptr<QEventLoopLocker> unopenedKeepsRunning_;
    // Lets the alert's answer know whether the delegate is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
