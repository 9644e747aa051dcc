/*
 * Posts the summary of a scheduled run through a notification center, formatting the size with the
 * shared byte-count formatter.
 */
#include "HalvaneCore/Scheduling/UserNotificationService.h"

#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneCore/Platform/NotificationCenter.h"

namespace halvane {

UserNotificationService::UserNotificationService(NotificationCenter &center)
    : m_center(center)
{
}

UserNotificationService &UserNotificationService::shared()
{
    static UserNotificationService service(NotificationCenter::current());
    return service;
}

QString UserNotificationService::summaryBody(qint64 filesCleaned, qint64 bytesReclaimed)
{
    return QStringLiteral("Reclaimed %1 across %2 files. Tap to view details or undo.")
        .arg(formattedByteCount(bytesReclaimed), QString::number(filesCleaned));
}

void UserNotificationService::postCleanupSummary(qint64 filesCleaned, qint64 bytesReclaimed)
{
    // Zero or negative counts post nothing, so empty runs stay silent.
    if (filesCleaned < 1)
        return;
    try {
        m_center.post(QString::fromLatin1(summaryTitle), summaryBody(filesCleaned, bytesReclaimed));
    } catch (const Error &error) {
        // An Error from the center is printed as one line and swallowed, so a failed post does not
        // undo a completed run.
        FailureReport::printLine(QStringLiteral("Failed to dispatch notification: ") + error.description());
    }
}

} // namespace halvane
