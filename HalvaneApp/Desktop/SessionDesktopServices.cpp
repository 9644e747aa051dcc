#include "HalvaneApp/Desktop/SessionDesktopServices.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QMetaObject>
#include <QStringList>

namespace halvane {

SessionDesktopServices::SessionDesktopServices(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

void SessionDesktopServices::showItems(const QList<QUrl> &items, QObject *context, std::function<void(bool)> done)
{
    if (!m_bus.isConnected()) {
        // Answered later, as a bus reply would be.
        QMetaObject::invokeMethod(context, [done = std::move(done)] { done(false); }, Qt::QueuedConnection);
        return;
    }
    QStringList uris;
    for (const QUrl &item : items)
        uris.append(item.toString(QUrl::FullyEncoded));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The startup id is left empty: the file manager raises its own window.
    call << uris << QString();
    // Asynchronous: a file manager started by the bus for this call may take seconds to answer.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, showItemsTimeoutMilliseconds), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         done(!watcher->isError());
                     });
}

bool SessionDesktopServices::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace halvane
