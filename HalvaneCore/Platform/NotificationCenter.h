#pragma once

#include <QString>

namespace halvane {

// The desktop's notification service: shows one notification with a title and a body,
// delivered at once, with the server's default sound and lifetime. Each call is a new
// notification; none replaces another.
class NotificationCenter
{
public:
    virtual ~NotificationCenter() = default;

    // The desktop's own (org.freedesktop.Notifications on the session bus).
    static NotificationCenter &current();

    // Returns once the service has taken the notification. Throws PlatformError when there
    // is no service or it refuses.
    virtual void post(const QString &title, const QString &body) = 0;
};

} // namespace halvane
