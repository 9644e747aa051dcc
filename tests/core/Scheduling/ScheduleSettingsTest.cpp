/*
 * Tests the JSON form of ScheduleFrequency and ScheduleSettings. A parameterised table feeds
 * objects to ScheduleFrequency::fromJson and either compares the decoded case or requires a
 * JsonError, checking its exact text where a row gives one. The other tests check what toJson
 * writes, display names, equality and hashing, the saturating byte threshold, the settings
 * defaults, and that settings read back what they write. Round trips pass the written object
 * through testing::throughBytes before reading it back.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Foundation/JsonError.h"
#include "HalvaneCore/Scheduling/ScheduleSettings.h"
#include "support/JsonRoundTrip.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// Turns a JSON literal into an object via json::objectFromBytes, so expected values can be written
// as plain JSON text in the tables.
QJsonObject parsed(const char *text)
{
    return json::objectFromBytes(QByteArray(text));
}

// One row of the read table: a JSON text and the frequency it should decode to, or no value when
// reading must throw.
struct FrequencyCase
{
    const char *json;
    std::optional<ScheduleFrequency> expected; // absent: unreadable
    const char *error = nullptr;               // the exact sentence, where it matters
};

// Lets gtest print a failing row as its JSON text rather than as the raw bytes of the struct.
void PrintTo(const FrequencyCase &testCase, std::ostream *stream)
{
    *stream << testCase.json;
}

class ScheduleFrequencyReadTest : public ::testing::TestWithParam<FrequencyCase>
{
};

// Rows with an expected value must decode to it. The rest must throw JsonError, and the message is
// compared only for rows that carry one. An exception of any other type escapes the catch and
// fails the test through gtest.
TEST_P(ScheduleFrequencyReadTest, NeedsExactlyOneCaseName)
{
    const QJsonObject object = parsed(GetParam().json);
    if (GetParam().expected) {
        EXPECT_EQ(ScheduleFrequency::fromJson(object), *GetParam().expected);
        return;
    }
    try {
        ScheduleFrequency::fromJson(object);
        // Reached only when fromJson returned for a row meant to be unreadable.
        ADD_FAILURE() << "read";
    } catch (const JsonError &error) {
        if (GetParam().error) {
            EXPECT_EQ(error.description(), QString::fromUtf8(GetParam().error));
        }
    }
}

// The one message shared by the empty object, an object with only an unknown name, and an object
// with two known names.
constexpr const char *invalidKeys = "Invalid number of keys found, expected one.";

// The rows show the reading rule. Exactly one known case name must be present, and a second known
// name fails. An unknown name such as hourly is ignored beside a known one. The monthly payload's
// extra thresholdGB is ignored. onLowDiskSpace needs an integer thresholdGB, so a missing,
// fractional or string value fails. A payload that is not an object, as in daily: true, also
// fails.
INSTANTIATE_TEST_SUITE_P(
    Table, ScheduleFrequencyReadTest,
    ::testing::Values(FrequencyCase{R"({"daily": {}})", ScheduleFrequency::daily()},
                      FrequencyCase{R"({"weekly": {}})", ScheduleFrequency::weekly()},
                      FrequencyCase{R"({"monthly": {"thresholdGB": 3}})", ScheduleFrequency::monthly()},
                      FrequencyCase{R"({"onLowDiskSpace": {"thresholdGB": 15}})", ScheduleFrequency::onLowDiskSpace(15)},
                      FrequencyCase{R"({"hourly": {}, "daily": {}})", ScheduleFrequency::daily()},
                      FrequencyCase{R"({})", std::nullopt, invalidKeys},
                      FrequencyCase{R"({"hourly": {}})", std::nullopt, invalidKeys},
                      FrequencyCase{R"({"daily": {}, "weekly": {}})", std::nullopt, invalidKeys},
                      FrequencyCase{R"({"onLowDiskSpace": {}})", std::nullopt},
                      FrequencyCase{R"({"onLowDiskSpace": {"thresholdGB": 1.5}})", std::nullopt},
                      FrequencyCase{R"({"onLowDiskSpace": {"thresholdGB": "15"}})", std::nullopt},
                      FrequencyCase{R"({"daily": true})", std::nullopt}));

// Each case writes exactly one key with an object payload, reads back equal and names itself. The
// threshold takes part in equality, so 15 and 16 differ, while equal values hash alike.
TEST(ScheduleFrequencyTest, WritesOneKeyPerCaseAndNamesItsCase)
{
    const struct
    {
        ScheduleFrequency frequency;
        const char *json;
        const char *displayName;
    } cases[] = {
        {ScheduleFrequency::daily(), R"({"daily": {}})", "Daily"},
        {ScheduleFrequency::weekly(), R"({"weekly": {}})", "Weekly"},
        {ScheduleFrequency::monthly(), R"({"monthly": {}})", "Monthly"},
        {ScheduleFrequency::onLowDiskSpace(15), R"({"onLowDiskSpace": {"thresholdGB": 15}})", "When Free Space < 15 GB"},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(testCase.frequency.toJson(), parsed(testCase.json));
        EXPECT_EQ(ScheduleFrequency::fromJson(testing::throughBytes(testCase.frequency.toJson())), testCase.frequency);
        EXPECT_EQ(testCase.frequency.displayName(), QString::fromLatin1(testCase.displayName));
    }
    EXPECT_NE(ScheduleFrequency::onLowDiskSpace(15), ScheduleFrequency::onLowDiskSpace(16));
    EXPECT_EQ(qHash(ScheduleFrequency::onLowDiskSpace(15)), qHash(ScheduleFrequency::onLowDiskSpace(15)));
}

// Threshold bytes are gigabytes times 2^30, so 15 × 1073741824 = 16106127360. At
// maximumThresholdGB the product is 2^63 − 2^30, the last whole multiple below the qint64 limit.
// One gigabyte more clamps to the qint64 maximum instead of wrapping.
TEST(ScheduleFrequencyTest, ThresholdBytesSaturateInsteadOfOverflowing)
{
    EXPECT_EQ(ScheduleFrequency::onLowDiskSpace(15).thresholdBytes(), Q_INT64_C(16106127360));
    EXPECT_EQ(ScheduleFrequency::onLowDiskSpace(ScheduleFrequency::maximumThresholdGB).thresholdBytes(),
              Q_INT64_C(9223372035781033984));
    EXPECT_EQ(ScheduleFrequency::onLowDiskSpace(ScheduleFrequency::maximumThresholdGB + 1).thresholdBytes(),
              std::numeric_limits<qint64>::max());
}

// A default-constructed value is disabled, weekly and limited to approved rules, with no last run.
// The written object leaves lastRunDate out entirely rather than writing null.
TEST(ScheduleSettingsTest, DefaultsAndTheirJsonForm)
{
    const ScheduleSettings defaults;
    EXPECT_FALSE(defaults.isEnabled());
    EXPECT_EQ(defaults.frequency(), ScheduleFrequency::weekly());
    EXPECT_TRUE(defaults.runApprovedRulesOnly());
    EXPECT_EQ(defaults.lastRunDate(), std::nullopt);
    EXPECT_EQ(defaults.toJson(), parsed(R"({"isEnabled": false, "frequency": {"weekly": {}},
                                            "runApprovedRulesOnly": true})"));
}

// The milliseconds in the UTC date make the round trip prove that the time keeps sub-second
// precision. lastRunDate is optional and reads as absent whether it is missing or null. Each of
// the other three keys is required.
TEST(ScheduleSettingsTest, ReadsBackWhatItWritesAndNeedsThreeKeys)
{
    const ScheduleSettings settings(true, ScheduleFrequency::onLowDiskSpace(20), false,
                                    QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678), QTimeZone::utc()));
    const QJsonObject object = settings.toJson();
    EXPECT_EQ(ScheduleSettings::fromJson(testing::throughBytes(object)), settings);

    const QString lastRun = QStringLiteral("lastRunDate");
    EXPECT_EQ(ScheduleSettings::fromJson(testing::without(object, lastRun)).lastRunDate(), std::nullopt);
    EXPECT_EQ(ScheduleSettings::fromJson(testing::with(object, lastRun, QJsonValue::Null)).lastRunDate(), std::nullopt);
    for (const char *key : {"isEnabled", "frequency", "runApprovedRulesOnly"})
        EXPECT_THROW(ScheduleSettings::fromJson(testing::without(object, QString::fromLatin1(key))), JsonError) << key;
}

} // namespace
} // namespace halvane
