#pragma once

#include "shell/UserNotification.h"
#include "files/XdgFolders.h"

#include <QFutureWatcher>

#include <memory>
#include <vector>

class Logger;

// The body as the notification service reads it: services that understand markup take "&", "<"
// and ">" as its start, so those are written as entities; every other character stays.
QString notificationBody(const std::string& text);

// Posts notifications to the desktop's notification service (org.freedesktop.Notifications) on
// the session bus. Connecting to the bus happens on a worker thread and every call is
// asynchronous, so a slow or missing bus never holds up the interface; without a bus or a
// service the notification is logged and dropped. Main thread only.
class FreedesktopNotificationCenter : public UserNotificationCenter {
public:
    FreedesktopNotificationCenter(Logger& logger, std::string applicationName,
                                  Environment environment = processEnvironment());
    ~FreedesktopNotificationCenter() override;

    // Begins connecting; notifications delivered before the connection is up wait for it.
    void start();
    void deliver(const SystemNotification& notification) override;

private:
    enum class State { idle, connecting, connected, unavailable };

    bool sessionBusConfigured() const;
    void connected(bool success);
    void send(const SystemNotification& notification);

    Logger& logger_;
    std::string applicationName_;
    Environment environment_;
    State state_ = State::idle;
    std::vector<SystemNotification> waiting_;
    std::unique_ptr<QFutureWatcher<bool>> connecting_;
};
