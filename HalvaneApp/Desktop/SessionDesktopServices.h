#pragma once

#include <QDBusConnection>

#include "HalvaneApp/Desktop/DesktopServices.h"

namespace halvane {

// The desktop of a freedesktop session: the file manager behind
// org.freedesktop.FileManager1 on the given bus, and the default handlers of QDesktopServices.
class SessionDesktopServices final : public DesktopServices
{
public:
    static constexpr int showItemsTimeoutMilliseconds = 10'000;

    explicit SessionDesktopServices(QDBusConnection bus = QDBusConnection::sessionBus());

    void showItems(const QList<QUrl> &items, QObject *context, std::function<void(bool)> done) override;
    bool openUrl(const QUrl &url) override;

private:
    QDBusConnection m_bus;
};

} // namespace halvane
