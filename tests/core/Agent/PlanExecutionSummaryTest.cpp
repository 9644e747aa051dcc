/*
 * Checks that a PlanExecutionSummary returns the batch id, item count, byte count and timestamp it
 * was built with, and that equality depends on all four: changing any single one makes two
 * summaries unequal.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "HalvaneCore/Agent/PlanExecutionSummary.h"

namespace halvane {
namespace {

TEST(PlanExecutionSummaryTest, KeepsItsFieldsAndComparesAllFour)
{
    const QUuid batch = QUuid::createUuid();
    const QDateTime finished(QDate(2025, 7, 1), QTime(12, 0), QTimeZone::utc());
    const PlanExecutionSummary summary(batch, 4, 9000, finished);
    EXPECT_EQ(summary.batchId(), batch);
    EXPECT_EQ(summary.itemsProcessed(), 4);
    EXPECT_EQ(summary.bytesReclaimed(), 9000);
    EXPECT_EQ(summary.timestamp(), finished);

    EXPECT_EQ(summary, PlanExecutionSummary(batch, 4, 9000, finished));
    EXPECT_NE(summary, PlanExecutionSummary(QUuid::createUuid(), 4, 9000, finished));
    EXPECT_NE(summary, PlanExecutionSummary(batch, 5, 9000, finished));
    EXPECT_NE(summary, PlanExecutionSummary(batch, 4, 9001, finished));
    // One millisecond is enough, so the timestamp is compared at full precision and not to the
    // second.
    EXPECT_NE(summary, PlanExecutionSummary(batch, 4, 9000, finished.addMSecs(1)));
}

} // namespace
} // namespace halvane
