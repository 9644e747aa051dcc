#pragma once

#include "HalvaneCore/Platform/NotificationCenter.h"

namespace halvane {

// Notifications through org.freedesktop.Notifications.Notify on the session bus, as a
// blocking call (QtDBus connections run on a thread of their own, so this works from any
// thread, also while the main thread is blocked). Safe on any thread.
class FreedesktopNotificationCenter final : public NotificationCenter
{
public:
    // How long a call waits for the notification server's answer.
    static constexpr int replyTimeoutMilliseconds = 10000;
    // The name the desktop shows as the notification's sender.
    static constexpr const char *applicationName = "Halvane";

    void post(const QString &title, const QString &body) override;
};

} // namespace halvane
