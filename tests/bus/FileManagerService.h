/*
 * Plays a desktop file manager for the bus tests. It opens its own named session-bus connection,
 * exports its slots at the FileManager1 object path and claims the service name, then appends each
 * ShowItems list of URIs to a history. The object lives on a private thread, so calls arrive there
 * while tests read the history from the main thread through shown(). A mutex guards the history,
 * and shown() returns a copy taken under the lock.
 */
#pragma once

#include <mutex>

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThread>

namespace halvane::testing {

// A file manager on the session bus, as a desktop runs one: it owns
// org.freedesktop.FileManager1 and keeps every ShowItems call. It answers on a thread of its
// own.
class FileManagerService final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    FileManagerService()
        : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("file-manager")))
    {
        // The object moves to the private thread before it is registered, so bus calls for it are
        // delivered on that thread.
        moveToThread(&m_thread);
        m_thread.start();
        m_registered = m_connection.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), this,
                                                   QDBusConnection::ExportAllSlots)
            && m_connection.registerService(QStringLiteral("org.freedesktop.FileManager1"));
    }

    // Unregisters before stopping the thread, so no call arrives for a thread that is no longer
    // running.
    ~FileManagerService() override
    {
        m_connection.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        m_connection.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        m_thread.quit();
        m_thread.wait();
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    }

    // False when either the object path or the service name could not be taken.
    bool isRegistered() const { return m_registered; }

    QList<QStringList> shown() const
    {
        const std::lock_guard lock(m_mutex);
        return m_shown;
    }

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString & /*startupId*/)
    {
        const std::lock_guard lock(m_mutex);
        m_shown.append(uris);
    }

private:
    QThread m_thread;
    QDBusConnection m_connection;
    bool m_registered = false;
    mutable std::mutex m_mutex;
    QList<QStringList> m_shown;
};

} // namespace halvane::testing
