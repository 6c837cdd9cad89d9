#pragma once

#include "shell/AppInfo.h"

#include <QObject>

#include <optional>
#include <string>

class Logger;
class MenuCommands;
class OpensURLs;
class QAction;

// The application-wide commands of every window's menu bar: Settings, and in the Help menu
// Keyboard Shortcuts, the product's web pages (hidden when no web host is configured), Send
// Feedback and About. The actions are shared by all windows. The new-document commands belong
// to the documents, which register them for their windows' File menu.
class ApplicationCommands : public QObject {
    Q_OBJECT
public:
    ApplicationCommands(AppInfo info, OpensURLs& urls, Logger& logger);

    // Registers the commands with a window's MenuCommands, from which the window builds its
    // menus once it has loaded.
    void registerIn(MenuCommands& registry) const;

    QAction* showPreferencesWindow() const { return showPreferencesWindow_; }
    QAction* showKeyboardShortcuts() const { return showKeyboardShortcuts_; }
    QAction* showOnlineHelp() const { return showOnlineHelp_; }
    QAction* showReleaseNotes() const { return showReleaseNotes_; }
    QAction* showRoadmap() const { return showRoadmap_; }
    QAction* sendFeedback() const { return sendFeedback_; }
    QAction* showAboutWindow() const { return showAboutWindow_; }

Q_SIGNALS:
    // The commands that show one of the application's own windows.
    void aboutWindowRequested();
    void preferencesWindowRequested();
    void keyboardShortcutsRequested();

private:
    QAction* command(const QString& title, void (ApplicationCommands::*requested)());
    // An action that opens the URL with the desktop's program; hidden without one.
    QAction* link(const QString& title, std::optional<std::string> url);

    OpensURLs& urls_;
    Logger& logger_;
    QAction* showPreferencesWindow_;
    QAction* showKeyboardShortcuts_;
    QAction* showOnlineHelp_;
    QAction* showReleaseNotes_;
    QAction* showRoadmap_;
    QAction* sendFeedback_;
    QAction* showAboutWindow_;
};
