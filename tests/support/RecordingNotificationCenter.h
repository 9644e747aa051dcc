#pragma once

#include <QList>
#include <QString>

#include "HalvaneCore/Platform/NotificationCenter.h"
#include "HalvaneCore/Platform/PlatformError.h"

namespace halvane::testing {

// A notification center that keeps what it is given, or refuses it when told to.
class RecordingNotificationCenter final : public NotificationCenter
{
public:
    struct Notification
    {
        QString title;
        QString body;
        friend bool operator==(const Notification &, const Notification &) = default;
    };

    void post(const QString &title, const QString &body) override
    {
        if (refusal)
            throw PlatformError(*refusal);
        posted.append({title, body});
    }

    QList<Notification> posted;
    std::optional<QString> refusal;
};

} // namespace halvane::testing
