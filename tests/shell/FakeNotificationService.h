#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Stands in for the desktop's notification server on the test's private session bus, on a
// connection of its own, and keeps every notification it is sent.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Received {
        QString applicationName;
        QString summary;
        QString body;
    };

    FakeNotificationService();
    ~FakeNotificationService() override;
    bool registered() const { return registered_; }
    const QList<Received>& received() const { return received_; }

public Q_SLOTS:
    uint Notify(const QString& applicationName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout);
    QStringList GetCapabilities() const { return {QStringLiteral("body")}; }

private:
    QDBusConnection connection_;
    bool registered_ = false;
    QList<Received> received_;
};
