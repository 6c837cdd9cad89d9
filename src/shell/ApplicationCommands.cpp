#include "shell/ApplicationCommands.h"

#include "shell/Logger.h"
#include "shell/MenuCommands.h"
#include "shell/ReportEmailer.h"
#include "shell/WebPages.h"

#include <QAction>

ApplicationCommands::ApplicationCommands(AppInfo info, OpensURLs& urls, Logger& logger) : urls_(urls), logger_(logger)
{
    showPreferencesWindow_ = command(tr("Settings\u2026"), &ApplicationCommands::preferencesWindowRequested);
    showPreferencesWindow_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    showPreferencesWindow_->setMenuRole(QAction::PreferencesRole);
    showKeyboardShortcuts_ = command(tr("Keyboard Shortcuts"), &ApplicationCommands::keyboardShortcutsRequested);
    showKeyboardShortcuts_->setShortcut(QKeySequence::HelpContents);
    showOnlineHelp_ = link(tr("Online Help"), webPageURL(info, "/help/"));
    showReleaseNotes_ = link(tr("Release Notes"), webPageURL(info, "/release-notes/"));
    showRoadmap_ = link(tr("Roadmap"), webPageURL(info, "/roadmap/"));
    sendFeedback_ = link(tr("Send Feedback\u2026"), feedbackURL(info));
    showAboutWindow_ = command(tr("About %1").arg(QString::fromStdString(info.name)), &ApplicationCommands::aboutWindowRequested);
    showAboutWindow_->setMenuRole(QAction::AboutRole);
}

QAction* ApplicationCommands::command(const QString& title, void (ApplicationCommands::*requested)())
{
    auto* action = new QAction(title, this);
    connect(action, &QAction::triggered, this, requested);
    return action;
}

QAction* ApplicationCommands::link(const QString& title, std::optional<std::string> url)
{
    auto* action = new QAction(title, this);
    action->setVisible(url.has_value());
    if (url)
        connect(action, &QAction::triggered, this, [this, url = *url] {
            if (!urls_.openURL(url))
                logger_.error("No program opened " + url);
        });
    return action;
}

void ApplicationCommands::registerIn(MenuCommands& registry) const
{
    registry.add(MenuItem::showPreferencesWindow, showPreferencesWindow_);
    registry.add(MenuItem::showKeyboardShortcuts, showKeyboardShortcuts_);
    registry.add(MenuItem::showOnlineHelp, showOnlineHelp_);
    registry.add(MenuItem::showReleaseNotes, showReleaseNotes_);
    registry.add(MenuItem::showRoadmap, showRoadmap_);
    registry.add(MenuItem::sendFeedback, sendFeedback_);
    registry.add(MenuItem::showAboutWindow, showAboutWindow_);
}
