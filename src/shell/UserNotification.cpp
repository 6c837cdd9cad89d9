#include "shell/UserNotification.h"

#include "settings/AppSettings.h"
#include "utilities/Localized.h"
#include "utilities/VisibleText.h"

std::string UserNotification::title() const { return localized("notif.fileUpdated.title", "Table Updated"); }

std::string UserNotification::message() const
{
    const std::string format = localized("notif.fileUpdated.message", "New contents in %@.");
    const auto placeholder = format.find("%@");
    if (placeholder == std::string::npos)
        return format;
    return format.substr(0, placeholder) + visibletext::shownName(documentName) + format.substr(placeholder + 2);
}

ShowUserNotification::ShowUserNotification(UserNotificationPresenter presenter,
                                           std::shared_ptr<SettingsStore> settings, UserNotificationCenter& center)
    : presenter_(presenter), settings_(std::move(settings)), center_(center)
{
}

void ShowUserNotification::show(const UserNotification& notification)
{
    const std::string message = notification.message();
    center_.deliver({notification.title(), message});
    if (!AppSettings(settings_).boolForKey(settingkeys::showInAppNotifications))
        return;
    presenter_.view().display(message);
}
