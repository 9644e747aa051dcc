/*
 * Tests CleanupRunSummary: its identity, the restored flag as its one changeable field, its size
 * and date strings, and its JSON record. The record must have the exact key set, and each key is
 * required and typed.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "HalvaneCore/Foundation/JsonError.h"
#include "HalvaneCore/Storage/CleanupRunSummary.h"
#include "support/JsonRoundTrip.h"

namespace halvane {
namespace {

using testing::throughBytes;
using testing::with;
using testing::without;

// Builds the same summary on each call, differing only in the restored flag. The byte total is
// 2^53 + 1, a value a double cannot hold exactly, so the round trip below checks that totalBytes
// comes back without rounding.
CleanupRunSummary makeSummary(bool restored = false)
{
    return CleanupRunSummary(QUuid::fromString(QStringLiteral("c1d2e3f4-a5b6-4c7d-8e9f-0a1b2c3d4e5f")),
                             QDateTime(QDate(2026, 12, 14), QTime(14, 10, 5, 500), QTimeZone::utc()), 3,
                             Q_INT64_C(9007199254740993), restored);
}

TEST(CleanupRunSummaryTest, RunIdIsTheIdentityAndOnlyTheRestoredFlagChanges)
{
    CleanupRunSummary summary = makeSummary();
    // id and runId agree, yet equality still covers the restored flag, as the two comparisons
    // after setRestored show.
    EXPECT_EQ(summary.id(), summary.runId());
    summary.setRestored(true);
    EXPECT_TRUE(summary.isRestored());
    EXPECT_EQ(summary, makeSummary(true));
    EXPECT_NE(summary, makeSummary(false));
}

TEST(CleanupRunSummaryTest, FormattedValues)
{
    const CleanupRunSummary summary = makeSummary();
    // Sizes use decimal units: 9007199254740993 bytes is about 9.007 × 10^15, shown as 9.01 PB.
    EXPECT_EQ(summary.formattedSize(), QStringLiteral("9.01 PB"));
    // Medium date with short time in the test locale (C reads as US English, zone UTC).
    const QString date = summary.formattedDate();
    EXPECT_TRUE(date.contains(QStringLiteral("2026"))) << date.toStdString();
    EXPECT_TRUE(date.contains(QStringLiteral("Dec 14"))) << date.toStdString();
    EXPECT_TRUE(date.contains(QStringLiteral("2:10"))) << date.toStdString();
}

TEST(CleanupRunSummaryJsonTest, RoundTripsUnderTheFieldNames)
{
    for (const bool restored : {false, true}) {
        const CleanupRunSummary summary = makeSummary(restored);
        const QJsonObject object = summary.toJson();
        // QJsonObject::keys lists keys in sorted order, so this pins the exact set of written
        // fields.
        EXPECT_EQ(object.keys(), (QStringList{"isRestored", "itemCount", "runId", "timestamp", "totalBytes"}));
        // The id is written in upper case, without braces.
        EXPECT_EQ(object.value(QStringLiteral("runId")).toString(),
                  QStringLiteral("C1D2E3F4-A5B6-4C7D-8E9F-0A1B2C3D4E5F"));
        EXPECT_EQ(CleanupRunSummary::fromJson(throughBytes(object)), summary);
    }
}

TEST(CleanupRunSummaryJsonTest, UnreadableRecords)
{
    const QJsonObject valid = makeSummary().toJson();
    // Dropping any single key makes the record unreadable. So does a string in place of the flag,
    // or a fraction in place of the count.
    for (const QString &key : valid.keys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_THROW(CleanupRunSummary::fromJson(without(valid, key)), JsonError);
    }
    EXPECT_THROW(CleanupRunSummary::fromJson(with(valid, QStringLiteral("isRestored"), QStringLiteral("no"))),
                 JsonError);
    EXPECT_THROW(CleanupRunSummary::fromJson(with(valid, QStringLiteral("itemCount"), 2.5)), JsonError);
}

} // namespace
} // namespace halvane
