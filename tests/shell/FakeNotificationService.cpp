#include "FakeNotificationService.h"

namespace {
const QString connectionName = QStringLiteral("fake-notification-service");
}

FakeNotificationService::FakeNotificationService()
    : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
{
    registered_ = connection_.isConnected() &&
                  connection_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                             QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllSlots) &&
                  connection_.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

FakeNotificationService::~FakeNotificationService()
{
    connection_.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    connection_.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    QDBusConnection::disconnectFromBus(connectionName);
}

uint FakeNotificationService::Notify(const QString& applicationName, uint, const QString&, const QString& summary,
                                     const QString& body, const QStringList&, const QVariantMap&, int)
{
    received_.append({applicationName, summary, body});
    return uint(received_.size());
}
