/*
 * Tests InstalledApp's JSON form, equality, hashing and formatted text. makeApp varies only the
 * optional identifier, version and last-opened date, plus the id, over a fixed name, path and
 * size. A parameterized table checks that absent optional values are left out of the JSON while
 * empty ones are kept, and that every row reads back equal. The other tests check missing or
 * mistyped keys, equality and hash over all fields including the id, and the size and date text.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QTimeZone>

#include "HalvaneCore/Foundation/JsonError.h"
#include "HalvaneCore/Uninstaller/InstalledApp.h"
#include "support/JsonRoundTrip.h"

namespace halvane {
namespace {

using testing::throughBytes;
using testing::with;
using testing::without;

// A fixed UTC instant, so the last-opened date compares exactly after the round trip.
const QDateTime lastUsed(QDate(2026, 12, 14), QTime(14, 10), QTimeZone::utc());

// By default each call gets a fresh id, so two calls differ unless the caller passes the same id.
InstalledApp makeApp(std::optional<QString> bundleIdentifier, std::optional<QString> version,
                     std::optional<QDateTime> lastOpened, QUuid id = QUuid::createUuid())
{
    return InstalledApp(id, QStringLiteral("Photo Booth"), std::move(bundleIdentifier), std::move(version),
                        QStringLiteral("/Applications/Photo Booth.app"), 12500000, std::move(lastOpened), false);
}

// One table row: a label and the three optional values whose absence or presence is being tested.
struct OptionalFieldsCase
{
    const char *name;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> version;
    std::optional<QDateTime> lastOpenedDate;
};

// gtest uses this to show a failing row by its label instead of its raw bytes.
void PrintTo(const OptionalFieldsCase &testCase, std::ostream *stream)
{
    *stream << testCase.name;
}

class InstalledAppJsonTest : public ::testing::TestWithParam<OptionalFieldsCase>
{
};

TEST_P(InstalledAppJsonTest, LeavesOutAbsentValuesAndRoundTrips)
{
    const OptionalFieldsCase &c = GetParam();
    const InstalledApp app = makeApp(c.bundleIdentifier, c.version, c.lastOpenedDate);
    const QJsonObject object = app.toJson();

    // The "empty texts" row expects keys that hold an empty string to be kept, because only an
    // absent value drops its key.
    EXPECT_EQ(object.contains(QStringLiteral("bundleIdentifier")), c.bundleIdentifier.has_value());
    EXPECT_EQ(object.contains(QStringLiteral("version")), c.version.has_value());
    EXPECT_EQ(object.contains(QStringLiteral("lastOpenedDate")), c.lastOpenedDate.has_value());
    for (const char *key : {"id", "name", "url", "appSize", "isSystemProtected"})
        EXPECT_TRUE(object.contains(QLatin1String(key))) << key;
    // The url is written as a file URL with the space percent-encoded, not as the bare path.
    EXPECT_EQ(object.value(QStringLiteral("url")).toString(), QStringLiteral("file:///Applications/Photo%20Booth.app"));

    // Equality after the byte round trip covers every field, so nothing is lost or changed on the
    // way.
    EXPECT_EQ(InstalledApp::fromJson(throughBytes(object)), app);
}

INSTANTIATE_TEST_SUITE_P(Table, InstalledAppJsonTest,
                         ::testing::Values(OptionalFieldsCase{"all absent", std::nullopt, std::nullopt, std::nullopt},
                                           OptionalFieldsCase{"all present", QStringLiteral("com.apple.PhotoBooth"),
                                                              QStringLiteral("13.1"), lastUsed},
                                           OptionalFieldsCase{"version only", std::nullopt, QStringLiteral("2.0 (b7)"),
                                                              std::nullopt},
                                           OptionalFieldsCase{"empty texts", QString(), QString(), std::nullopt}));

// Each required key removed in turn must throw, as must a version of the wrong type and a date
// that cannot be parsed.
TEST(InstalledAppJsonTest, UnreadableRecords)
{
    const QJsonObject valid = makeApp(QStringLiteral("com.example.app"), QStringLiteral("1.0"), lastUsed).toJson();
    for (const char *key : {"id", "name", "url", "appSize", "isSystemProtected"}) {
        SCOPED_TRACE(key);
        EXPECT_THROW(InstalledApp::fromJson(without(valid, QLatin1String(key))), JsonError);
    }
    EXPECT_THROW(InstalledApp::fromJson(with(valid, QStringLiteral("version"), 1.0)), JsonError);
    EXPECT_THROW(InstalledApp::fromJson(with(valid, QStringLiteral("lastOpenedDate"), QStringLiteral("today"))),
                 JsonError);
}

TEST(InstalledAppTest, EqualityAndHashCoverEveryField)
{
    const QUuid id = QUuid::createUuid();
    const InstalledApp app = makeApp(QStringLiteral("com.example.app"), std::nullopt, lastUsed, id);
    EXPECT_EQ(makeApp(QStringLiteral("com.example.app"), std::nullopt, lastUsed, id), app);
    // Equal apps must hash equally under the same seed, 11 here.
    EXPECT_EQ(qHash(makeApp(QStringLiteral("com.example.app"), std::nullopt, lastUsed, id), 11), qHash(app, 11));

    // The same bundle read twice has two identifiers, so the readings differ.
    EXPECT_NE(makeApp(QStringLiteral("com.example.app"), std::nullopt, lastUsed), app);
    // An absent value differs from an empty one.
    EXPECT_NE(makeApp(QStringLiteral("com.example.app"), QString(), lastUsed, id), app);
    // For these values the empty version also changes the hash, not only equality.
    EXPECT_NE(qHash(makeApp(QStringLiteral("com.example.app"), QString(), lastUsed, id), 11), qHash(app, 11));
}

TEST(InstalledAppTest, FormattedValues)
{
    const InstalledApp never = makeApp(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(never.formattedLastUsed(), QStringLiteral("Never opened"));
    // 12500000 bytes is shown as "12.5 MB", using decimal units.
    EXPECT_EQ(never.formattedSize(), QStringLiteral("12.5 MB"));

    // The date alone: no time of day.
    const QString used = makeApp(std::nullopt, std::nullopt, lastUsed).formattedLastUsed();
    // The checks look for the month, day and year but do not depend on the date's exact layout.
    EXPECT_TRUE(used.contains(QStringLiteral("Dec 14"))) << used.toStdString();
    EXPECT_TRUE(used.contains(QStringLiteral("2026"))) << used.toStdString();
    // No colon means no time of day is shown.
    EXPECT_FALSE(used.contains(QLatin1Char(':'))) << used.toStdString();
}

} // namespace
} // namespace halvane
