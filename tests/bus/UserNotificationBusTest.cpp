/*
 * Sends cleanup summaries through UserNotificationService and FreedesktopNotificationCenter to the
 * test NotificationServer on the session bus, then checks what the server kept. With no server
 * registered, a direct post throws, while the service only prints the failure.
 */
#include <gtest/gtest.h>

#include "HalvaneCore/Platform/FreedesktopNotificationCenter.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Scheduling/UserNotificationService.h"
#include "bus/NotificationServer.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

TEST(UserNotificationBusTest, TheDesktopsServerReceivesTheSummary)
{
    testing::NotificationServer server;
    ASSERT_TRUE(server.isRegistered());
    FreedesktopNotificationCenter center;
    UserNotificationService service(center);

    service.postCleanupSummary(0, 4096); // nothing moved: nothing sent
    // Three files and 1500000 bytes appear below as 1.5 MB, so the size is shown in units of
    // 1000000 bytes.
    service.postCleanupSummary(3, 1500000);
    service.postCleanupSummary(3, 1500000);

    // The calls are synchronous, so the server has answered each before this line.
    const QList<testing::NotificationServer::Received> received = server.received();
    ASSERT_EQ(received.size(), 2);
    for (const auto &notification : received) {
        EXPECT_EQ(notification.summary, QStringLiteral("Sorrelby Mac Scheduled Cleanup Complete"));
        EXPECT_EQ(notification.body, QStringLiteral("Reclaimed 1.5 MB across 3 files. Tap to view details or undo."));
        EXPECT_EQ(notification.appName, QStringLiteral("Halvane"));
        // A new notification each time: the second does not replace the first.
        EXPECT_EQ(notification.replacesId, 0u);
        EXPECT_TRUE(notification.actions.isEmpty());
        // Under the notification spec, -1 asks the server to use its own default timeout.
        EXPECT_EQ(notification.expireTimeout, -1);
    }
}

TEST(UserNotificationBusTest, WithoutANotificationServerTheFailureIsOnlyPrinted)
{
    FreedesktopNotificationCenter center;
    EXPECT_THROW(center.post(QStringLiteral("Title"), QStringLiteral("Body")), PlatformError);

    UserNotificationService service(center);
    ::testing::internal::CaptureStdout();
    service.postCleanupSummary(1, 10);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // rfind from position 0 can only match at the start, so this checks that the printed text
    // begins with the prefix; the next check wants it to end in a newline.
    EXPECT_EQ(printed.rfind("Failed to dispatch notification: ", 0), 0u) << printed;
    EXPECT_EQ(printed.back(), '\n');
}

} // namespace
} // namespace halvane
