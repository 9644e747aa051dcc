#pragma once

#include <QString>

namespace halvane {

class NotificationCenter;

// Tells the user what a scheduled run did, through the desktop's notification service.
// Holds no state of its own; safe on any thread.
class UserNotificationService final
{
public:
    static constexpr const char *summaryTitle = "Sorrelby Mac Scheduled Cleanup Complete";

    explicit UserNotificationService(NotificationCenter &center);

    // Over the desktop's notification service.
    static UserNotificationService &shared();

    // "Reclaimed 1.5 MB across 3 files. Tap to view details or undo." (no singular form).
    static QString summaryBody(qint64 filesCleaned, qint64 bytesReclaimed);

    // Posts the summary of a scheduled run; nothing when fewer than one file was cleaned.
    // A notification the service does not take is reported on standard output
    // ("Failed to dispatch notification: …"), never to the caller.
    void postCleanupSummary(qint64 filesCleaned, qint64 bytesReclaimed);

private:
    NotificationCenter &m_center;
};

} // namespace halvane
