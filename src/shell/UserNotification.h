#pragma once

#include "settings/SettingsStore.h"

#include <memory>
#include <string>

// What the user is told about a document.
class DocumentInformation {
public:
    virtual ~DocumentInformation() = default;
    virtual std::string displayName() const = 0;
};

// A document reloaded its file after the file changed on disk.
struct UserNotification {
    static UserNotification fileUpdated(const DocumentInformation& document) { return {document.displayName()}; }

    std::string documentName;

    std::string title() const;
    // "New contents in NAME."; the name on one line as visibletext shows it, "%" and all.
    std::string message() const;
};

// A notification for the desktop's notification service.
struct SystemNotification {
    std::string title;
    std::string informativeText;
};

// Hands notifications to the desktop; never waits for it.
class UserNotificationCenter {
public:
    virtual ~UserNotificationCenter() = default;
    virtual void deliver(const SystemNotification& notification) = 0;
};

// Shows a notice inside a document window.
class DisplaysUserNotification {
public:
    virtual ~DisplaysUserNotification() = default;
    virtual void display(const std::string& message) = 0;
};

class UserNotificationPresenter {
public:
    explicit UserNotificationPresenter(DisplaysUserNotification& view) : view_(view) {}
    DisplaysUserNotification& view() const { return view_; }

private:
    DisplaysUserNotification& view_;
};

// Tells the user of a document's news: always through the desktop, and inside the window too
// when "ShowInAppNotifications" is on.
class ShowUserNotification {
public:
    ShowUserNotification(UserNotificationPresenter presenter, std::shared_ptr<SettingsStore> settings,
                         UserNotificationCenter& center);

    void show(const UserNotification& notification);

private:
    UserNotificationPresenter presenter_;
    std::shared_ptr<SettingsStore> settings_;
    UserNotificationCenter& center_;
};
