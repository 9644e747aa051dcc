/*
 * Tests UserNotificationService against a RecordingNotificationCenter, which keeps each posted
 * title and body and can be set to refuse. A summary is posted only for a positive item count, and
 * a refusal is printed to standard output instead of being raised.
 */
#include <gtest/gtest.h>

#include "HalvaneCore/Scheduling/UserNotificationService.h"
#include "support/QtPrinters.h"
#include "support/RecordingNotificationCenter.h"

namespace halvane {
namespace {

using Notification = testing::RecordingNotificationCenter::Notification;

const QString title = QStringLiteral("Sorrelby Mac Scheduled Cleanup Complete");

TEST(UserNotificationServiceTest, PostsTheSummaryOnlyWhenSomethingWasCleaned)
{
    testing::RecordingNotificationCenter center;
    UserNotificationService service(center);

    // Zero and negative counts post nothing, whatever the byte total.
    service.postCleanupSummary(0, 5000);
    service.postCleanupSummary(-1, 5000);
    EXPECT_TRUE(center.posted.isEmpty());

    service.postCleanupSummary(3, 1500000);
    service.postCleanupSummary(1, 0); // moved, not trashed: no bytes
    // Sizes are shown in decimal units: 1500000 bytes reads as 1.5 MB, and zero bytes is written
    // as Zero KB.
    EXPECT_EQ(center.posted,
              (QList<Notification>{
                  {title, QStringLiteral("Reclaimed 1.5 MB across 3 files. Tap to view details or undo.")},
                  {title, QStringLiteral("Reclaimed Zero KB across 1 files. Tap to view details or undo.")}}));
}

TEST(UserNotificationServiceTest, ARefusedNotificationIsOnlyPrinted)
{
    testing::RecordingNotificationCenter center;
    center.refusal = QStringLiteral("No notification server");
    UserNotificationService service(center);

    ::testing::internal::CaptureStdout();
    // Only this call reaches the center. The zero-count call after it posts nothing, so exactly
    // one line is printed.
    service.postCleanupSummary(2, 10);
    service.postCleanupSummary(0, 10);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Failed to dispatch notification: No notification server\n");
}

} // namespace
} // namespace halvane
