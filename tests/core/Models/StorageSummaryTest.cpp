/*
 * Checks StorageSummary's fractions of the total, its formatted byte texts, its equality
 * (including the per-category breakdown), and its JSON encoding. The constructor takes total,
 * free, used, reclaimable, lifetime reclaimed and the breakdown, in that order. Decoding must
 * reject a missing key, an unknown category or a non-integer byte count.
 */
#include <gtest/gtest.h>

#include "HalvaneCore/Models/StorageSummary.h"
#include "HalvaneCore/Foundation/JsonError.h"
#include "support/JsonRoundTrip.h"

namespace halvane {
namespace {

using testing::throughBytes;
using testing::with;
using testing::without;

// Sets free to total − used, lifetime reclaimed to 0 and the breakdown to empty, so only the three
// values that feed the fractions vary.
StorageSummary summary(qint64 total, qint64 used, qint64 reclaimable)
{
    return StorageSummary(total, total - used, used, reclaimable, 0, {});
}

struct FractionCase
{
    qint64 total;
    qint64 used;
    qint64 reclaimable;
    double expectedUsed;
    double expectedReclaimable;
};

void PrintTo(const FractionCase &testCase, std::ostream *stream)
{
    *stream << "total " << testCase.total << " used " << testCase.used << " reclaimable " << testCase.reclaimable;
}

class StorageSummaryFractionTest : public ::testing::TestWithParam<FractionCase>
{
};

TEST_P(StorageSummaryFractionTest, SharesOfTheTotal)
{
    // Reads the parameter values one by one into a summary whose free space is total − used.
    const StorageSummary value = summary(GetParam().total, GetParam().used, GetParam().reclaimable);
    EXPECT_DOUBLE_EQ(value.usedPercentage(), GetParam().expectedUsed);
    EXPECT_DOUBLE_EQ(value.reclaimablePercentage(), GetParam().expectedReclaimable);
}

// Decimal gigabytes, matching the byte formatter's decimal units.
constexpr qint64 GB = 1000000000;

// The fractions are used/total and reclaimable/total. For example, 250 GB of 500 GB gives 0.5 and
// 50 GB gives 0.1. A total of 0 or −1 gives 0 for both fractions, and 150 of 100 gives 1.5.
INSTANTIATE_TEST_SUITE_P(Table, StorageSummaryFractionTest,
                         ::testing::Values(
                             // No capacity known: 0, not a division error.
                             FractionCase{0, 10, 10, 0.0, 0.0},
                             FractionCase{-1, 10, 10, 0.0, 0.0},
                             FractionCase{1, 1, 0, 1.0, 0.0},
                             // A fraction, not a percent.
                             FractionCase{500 * GB, 250 * GB, 50 * GB, 0.5, 0.1},
                             // Not clamped.
                             FractionCase{100, 50, 150, 0.5, 1.5}));

TEST(StorageSummaryTest, FormattedValuesFollowTheirFields)
{
    // Each formatted value follows its own field: 1000 bytes is "1 KB", 1500000 is "1.5 MB", and 0
    // is "Zero KB".
    const StorageSummary value(1000, 2000, 3000, 1500000, 0, {});
    EXPECT_EQ(value.formattedTotal(), QStringLiteral("1 KB"));
    EXPECT_EQ(value.formattedFree(), QStringLiteral("2 KB"));
    EXPECT_EQ(value.formattedUsed(), QStringLiteral("3 KB"));
    EXPECT_EQ(value.formattedReclaimable(), QStringLiteral("1.5 MB"));
    EXPECT_EQ(value.formattedLifetimeReclaimed(), QStringLiteral("Zero KB"));
}

TEST(StorageSummaryTest, EqualityComparesTheBreakdownEntryByEntry)
{
    // The breakdown is compared as a mapping. Listing order does not matter, but a changed count
    // or a missing category breaks equality.
    const StorageSummary value(10, 4, 6, 3, 1, {{ScanCategory::caches, 2}, {ScanCategory::logs, 1}});
    EXPECT_EQ(value, StorageSummary(10, 4, 6, 3, 1, {{ScanCategory::logs, 1}, {ScanCategory::caches, 2}}));
    EXPECT_NE(value, StorageSummary(10, 4, 6, 3, 1, {{ScanCategory::caches, 2}, {ScanCategory::logs, 0}}));
    EXPECT_NE(value, StorageSummary(10, 4, 6, 3, 1, {{ScanCategory::caches, 2}}));
}

TEST(StorageSummaryJsonTest, RoundTripsWithTheBreakdownByRawValue)
{
    // The lifetime value 2^53 + 1 checks that byte counts survive the round trip as exact
    // integers. The breakdown is written as an object keyed by each category's raw value.
    const StorageSummary value(500 * GB, 120 * GB, 380 * GB, Q_INT64_C(9007199254740993), 7,
                               {{ScanCategory::developerCaches, 4 * GB}, {ScanCategory::manualReview, 0}});
    const QJsonObject object = value.toJson();
    // QJsonObject keeps keys sorted, so the expected list is alphabetical.
    EXPECT_EQ(object.keys(), (QStringList{"categoryBreakdown", "freeDiskBytes", "lifetimeReclaimedBytes",
                                          "reclaimableBytes", "totalDiskBytes", "usedDiskBytes"}));
    EXPECT_EQ(object.value(QStringLiteral("categoryBreakdown")).toObject(),
              (QJsonObject{{QStringLiteral("developerCaches"), 4 * GB}, {QStringLiteral("manualReview"), 0}}));
    EXPECT_EQ(StorageSummary::fromJson(throughBytes(object)), value);

    // An all-zero summary with an empty breakdown must also survive the round trip.
    const StorageSummary empty(0, 0, 0, 0, 0, {});
    EXPECT_EQ(StorageSummary::fromJson(throughBytes(empty.toJson())), empty);
}

TEST(StorageSummaryJsonTest, UnreadableRecords)
{
    const QJsonObject valid = StorageSummary(10, 4, 6, 3, 1, {{ScanCategory::caches, 2}}).toJson();
    // Every key is required, the breakdown included.
    for (const QString &key : valid.keys()) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_THROW(StorageSummary::fromJson(without(valid, key)), JsonError);
    }
    const QString breakdown = QStringLiteral("categoryBreakdown");
    // A breakdown key must be an exact raw value, each count must be an integer, and the breakdown
    // itself must be an object, not an array.
    EXPECT_THROW(StorageSummary::fromJson(with(valid, breakdown, QJsonObject{{QStringLiteral("Caches"), 2}})),
                 JsonError);
    EXPECT_THROW(StorageSummary::fromJson(with(valid, breakdown, QJsonObject{{QStringLiteral("caches"), 2.5}})),
                 JsonError);
    EXPECT_THROW(StorageSummary::fromJson(with(valid, breakdown, QJsonArray{})), JsonError);
}

} // namespace
} // namespace halvane
