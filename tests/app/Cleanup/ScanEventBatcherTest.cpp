/*
 * Tests ScanEventBatcher, which takes each scan event with its timestamp and returns an output
 * holding an optional status line, a list of items and an end marker. Progress events only change
 * the status, and only once a tenth of a second has passed. Discovered items wait in a pending
 * buffer that pendingCount reports. The buffer is flushed when 25 items have gathered or when a
 * tenth of a second has passed since the last flush. A completed or cancelled event flushes
 * whatever is still pending, together with its end kind, status and byte total.
 */
#include <gtest/gtest.h>

#include "CleanupTestFixture.h"
#include "HalvaneApp/Cleanup/ScanEventBatcher.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// Every batcher starts at this fixed UTC instant, and each step is an offset from it, so the 100
// ms limits fall on exact values.
const QDateTime start(QDate(2026, 3, 14), QTime(9, 0), QTimeZone::utc());

// Turns an offset in milliseconds into a timestamp after the fixed start.
QDateTime at(qint64 milliseconds)
{
    return start.addMSecs(milliseconds);
}

TEST(CleanupScanEventBatcherTest, StatusLineChangesAtMostEveryTenthOfASecond)
{
    struct Step
    {
        qint64 milliseconds;
        std::optional<QString> status;
    };
    struct Case
    {
        const char *name;
        QList<Step> steps;
    };
    // In the first case, 50 and 99 ms are under 100 ms after the start, so they give no status. At
    // 100 ms the third event shows its own count, 3. In the second case, 150 ms is only 50 ms
    // after the status shown at 100 ms, so it is dropped. At 200 ms the dropped event has not
    // delayed anything and count 3 shows.
    const QList<Case> cases = {
        {"first progress too soon after the start",
         {{50, std::nullopt}, {99, std::nullopt}, {100, QStringLiteral("Scanning (3 items): entry")}}},
        {"two events 50 ms apart: the second is dropped",
         {{100, QStringLiteral("Scanning (1 items): entry")}, {150, std::nullopt},
          {200, QStringLiteral("Scanning (3 items): entry")}}},
        {"a dropped event is never shown later", {{40, std::nullopt}, {90, std::nullopt}, {95, std::nullopt}}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ScanEventBatcher batcher(start);
        // Incremented before each event, so the nth step reports n items, which is the number the
        // expected strings read.
        qint64 count = 0;
        for (const Step &step : testCase.steps) {
            const auto output = batcher.handle(ScanEvent::progress(++count, 999, QStringLiteral("entry")),
                                               at(step.milliseconds));
            EXPECT_EQ(output.status, step.status) << "at " << step.milliseconds << " ms";
            // Progress events never carry items or an end marker, whether or not they change the
            // status.
            EXPECT_TRUE(output.items.isEmpty());
            EXPECT_FALSE(output.end);
        }
    }
}

TEST(CleanupScanEventBatcherTest, ItemsGoOutInBatchesOfTwentyFiveOrWhatATenthOfASecondBrought)
{
    ScanEventBatcher batcher(start);
    QList<FileItem> items;
    for (int index = 0; index < 26; ++index)
        items.append(testing::makeItem(QStringLiteral("file%1").arg(index), 10, ScanCategory::caches));

    // All of these arrive at 99 ms, under a tenth of a second after the start, so only the count
    // of 25 can trigger a flush.
    for (int index = 0; index < 24; ++index)
        EXPECT_TRUE(batcher.handle(ScanEvent::itemDiscovered(items.at(index)), at(99)).items.isEmpty());
    EXPECT_EQ(batcher.pendingCount(), 24);

    // The 25th item reaches the batch size, so all 25 go out in arrival order and the buffer
    // empties.
    const auto full = batcher.handle(ScanEvent::itemDiscovered(items.at(24)), at(99));
    EXPECT_EQ(full.items, items.mid(0, 25));
    EXPECT_EQ(batcher.pendingCount(), 0);

    // The 25th item flushed at 99 ms; one item 100 ms later goes out alone.
    EXPECT_TRUE(batcher.handle(ScanEvent::progress(1, 0, QStringLiteral("x")), at(150)).items.isEmpty());
    const auto late = batcher.handle(ScanEvent::itemDiscovered(items.at(25)), at(199));
    EXPECT_EQ(late.items, items.mid(25, 1));
}

TEST(CleanupScanEventBatcherTest, TheLastEventCarriesThePendingItems)
{
    struct Case
    {
        ScanEvent event;
        ScanEventBatcher::End end;
        QString status;
        qint64 totalBytes;
    };
    // A completed scan reports its byte total and no status. A cancelled scan reports a fixed
    // message and a total of zero.
    const QList<Case> cases = {
        {ScanEvent::completed(40, 4321), ScanEventBatcher::End::completed, QString(), 4321},
        {ScanEvent::cancelled(), ScanEventBatcher::End::cancelled, QStringLiteral("Scan cancelled."), 0},
    };
    for (const Case &testCase : cases) {
        // Traced by the expected status, so the completed case shows as an empty trace.
        SCOPED_TRACE(testCase.status.toStdString());
        ScanEventBatcher batcher(start);
        const QList<FileItem> items = {testing::makeItem(QStringLiteral("a"), 1, ScanCategory::logs),
                                       testing::makeItem(QStringLiteral("b"), 2, ScanCategory::logs)};
        // Two items at 10 ms stay pending, because they reach neither the count nor the time
        // limit.
        for (const FileItem &item : items)
            batcher.handle(ScanEvent::itemDiscovered(item), at(10));
        // The end event arrives only 10 ms later, yet it still carries both pending items and
        // leaves the buffer empty.
        const auto last = batcher.handle(testCase.event, at(20));
        EXPECT_EQ(last.items, items);
        EXPECT_EQ(last.end, testCase.end);
        EXPECT_EQ(last.status, testCase.status);
        EXPECT_EQ(last.totalBytes, testCase.totalBytes);
        EXPECT_EQ(batcher.pendingCount(), 0);
    }
}

} // namespace
} // namespace halvane
