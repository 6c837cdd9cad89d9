#include "shell/FreedesktopNotificationCenter.h"

#include "shell/Logger.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

#include <filesystem>

QString notificationBody(const std::string& text)
{
    QString body;
    for (const QChar c : QString::fromStdString(text)) {
        switch (c.unicode()) {
        case '&': body += QStringLiteral("&amp;"); break;
        case '<': body += QStringLiteral("&lt;"); break;
        case '>': body += QStringLiteral("&gt;"); break;
        default: body += c; break;
        }
    }
    return body;
}

FreedesktopNotificationCenter::FreedesktopNotificationCenter(Logger& logger, std::string applicationName,
                                                             Environment environment)
    : logger_(logger), applicationName_(std::move(applicationName)), environment_(std::move(environment))
{
}

FreedesktopNotificationCenter::~FreedesktopNotificationCenter()
{
    if (connecting_)
        connecting_->waitForFinished();
}

// Without an address or the standard socket the bus library would try to launch a bus of its
// own, which can take long; that is left to the desktop session.
bool FreedesktopNotificationCenter::sessionBusConfigured() const
{
    if (auto address = environment_("DBUS_SESSION_BUS_ADDRESS"); address && !address->empty())
        return true;
    auto runtime = runtimeFolder(environment_);
    std::error_code error;
    return runtime && std::filesystem::is_socket(*runtime / "bus", error);
}

void FreedesktopNotificationCenter::start()
{
    if (state_ != State::idle)
        return;
    if (!sessionBusConfigured()) {
        logger_.warning("No session bus: desktop notifications are not shown");
        state_ = State::unavailable;
        return;
    }
    state_ = State::connecting;
    connecting_ = std::make_unique<QFutureWatcher<bool>>();
    QObject::connect(connecting_.get(), &QFutureWatcher<bool>::finished, connecting_.get(),
                     [this] { connected(connecting_->result()); });
    connecting_->setFuture(QtConcurrent::run([] { return QDBusConnection::sessionBus().isConnected(); }));
}

void FreedesktopNotificationCenter::connected(bool success)
{
    state_ = success ? State::connected : State::unavailable;
    if (!success)
        logger_.warning("Cannot connect to the session bus: desktop notifications are not shown");
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& notification : waiting)
        deliver(notification);
}

void FreedesktopNotificationCenter::deliver(const SystemNotification& notification)
{
    switch (state_) {
    case State::idle:
        start();
        deliver(notification);
        return;
    case State::connecting:
        waiting_.push_back(notification);
        return;
    case State::connected:
        send(notification);
        return;
    case State::unavailable:
        logger_.info("Notification not shown: " + notification.title + " - " + notification.informativeText);
        return;
    }
}

void FreedesktopNotificationCenter::send(const SystemNotification& notification)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                       QStringLiteral("/org/freedesktop/Notifications"),
                                       QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    call << QString::fromStdString(applicationName_) << 0u << QString() << QString::fromStdString(notification.title)
         << notificationBody(notification.informativeText) << QStringList() << QVariantMap() << -1;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call));
    Logger& logger = logger_;
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [&logger](QDBusPendingCallWatcher* finished) {
        if (finished->isError())
            logger.warning("The desktop did not show a notification: " +
                           finished->error().message().toStdString());
        finished->deleteLater();
    });
}
