/*
 * Posts a desktop notification by a blocking D-Bus method call on the session bus. An unreachable
 * bus or an error reply becomes a PlatformError, whose text is the server's message, or the error
 * name when the message is empty.
 */
#include "HalvaneCore/Platform/FreedesktopNotificationCenter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include "HalvaneCore/Platform/PlatformError.h"

namespace halvane {

void FreedesktopNotificationCenter::post(const QString &title, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        throw PlatformError(QStringLiteral("The session bus is not available: %1").arg(bus.lastError().message()));

    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // app_name, replaces_id (0: a new notification), app_icon, summary, body, actions,
    // hints, expire_timeout (-1: the server's default).
    call << QString::fromLatin1(applicationName) << quint32(0) << QString() << title << body << QStringList()
         << QVariantMap() << qint32(-1);
    // Waits at most replyTimeoutMilliseconds; a timeout also comes back as an error reply, so it
    // throws too.
    const QDBusMessage reply = bus.call(call, QDBus::Block, replyTimeoutMilliseconds);
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw PlatformError(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
}

} // namespace halvane
