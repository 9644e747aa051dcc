#pragma once

#include <mutex>

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

namespace halvane::testing {

// A notification server on the session bus, as a desktop runs one: it owns
// org.freedesktop.Notifications and keeps every Notify call. It answers on a thread of its
// own, so a caller may block the main thread on its call.
class NotificationServer final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Received
    {
        QString appName;
        uint replacesId = 0;
        QString summary;
        QString body;
        QStringList actions;
        int expireTimeout = 0;
    };

    NotificationServer()
        : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notification-server")))
    {
        moveToThread(&m_thread);
        m_thread.start();
        m_registered = m_connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                                   QDBusConnection::ExportAllSlots)
            && m_connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    ~NotificationServer() override
    {
        m_connection.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        m_connection.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        m_thread.quit();
        m_thread.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("notification-server"));
    }

    bool isRegistered() const { return m_registered; }

    QList<Received> received() const
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString & /*appIcon*/, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap & /*hints*/, int expireTimeout)
    {
        const std::lock_guard lock(m_mutex);
        m_received.append({appName, replacesId, summary, body, actions, expireTimeout});
        return static_cast<uint>(m_received.size());
    }

private:
    QThread m_thread;
    QDBusConnection m_connection;
    bool m_registered = false;
    mutable std::mutex m_mutex;
    QList<Received> m_received;
};

} // namespace halvane::testing
