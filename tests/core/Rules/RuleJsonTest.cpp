/*
 * Tests the JSON form of cleanup rules and their parts: each action, trigger and whole rule is
 * written with toJson, compared with expected objects parsed from literal text, and read back with
 * fromJson. Reading must either give an equal value or throw JsonError. Round trips go through
 * testing::throughBytes, so values are checked after being turned into bytes and parsed again, not
 * only in memory. Action reading is table-driven with one named row per case. Triggers and rules
 * use direct assertions, and a shared fixture supplies one rule with every field set.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTimeZone>

#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Foundation/JsonError.h"
#include "HalvaneCore/Rules/CleanupRule.h"
#include "support/JsonRoundTrip.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// Turns literal JSON text into the object that the code under test reads or is compared with.
QJsonObject parsed(const char *text)
{
    return json::objectFromBytes(QByteArray(text));
}

// --- Actions ---------------------------------------------------------------------------

struct ActionReadCase
{
    const char *label;
    const char *json;
    std::optional<RuleAction> expected; // absent: unreadable
};

// Lets gtest name a failing parameter by its label instead of printing the struct's raw bytes.
void PrintTo(const ActionReadCase &testCase, std::ostream *stream)
{
    *stream << testCase.label;
}

class RuleActionReadTest : public ::testing::TestWithParam<ActionReadCase>
{
};

// A row with an expected action must read to exactly that action. A row without one must make
// fromJson throw JsonError rather than fall back to some action.
TEST_P(RuleActionReadTest, ReadsTheTypeFirstAndThePathOnlyForFolderMoves)
{
    const QJsonObject object = parsed(GetParam().json);
    if (GetParam().expected)
        EXPECT_EQ(RuleAction::fromJson(object), *GetParam().expected);
    else
        EXPECT_THROW(RuleAction::fromJson(object), JsonError);
}

// The rows set out the reading rules. A type string that is not recognised, or is recognised only
// if its letter case is ignored, reads as reviewOnly. A path is looked at only for moveToFolder,
// and it must then be a string. A type that is missing, null or not a string is an error.
INSTANTIATE_TEST_SUITE_P(
    Table, RuleActionReadTest,
    ::testing::Values(
        ActionReadCase{"trash", R"({"type": "moveToTrash"})", RuleAction::moveToTrash()},
        ActionReadCase{"trash ignores a path", R"({"type": "moveToTrash", "path": "~/x"})", RuleAction::moveToTrash()},
        ActionReadCase{"folder", R"({"type": "moveToFolder", "path": "~/Documents/PDFs"})",
                       RuleAction::moveToFolder(QStringLiteral("~/Documents/PDFs"))},
        ActionReadCase{"review", R"({"type": "reviewOnly"})", RuleAction::reviewOnly()},
        // An action this version does not know is never carried out.
        ActionReadCase{"unknown word", R"({"type": "shred"})", RuleAction::reviewOnly()},
        ActionReadCase{"empty word", R"({"type": ""})", RuleAction::reviewOnly()},
        ActionReadCase{"letter case counts", R"({"type": "MoveToTrash"})", RuleAction::reviewOnly()},
        ActionReadCase{"folder without path", R"({"type": "moveToFolder"})", std::nullopt},
        ActionReadCase{"folder with null path", R"({"type": "moveToFolder", "path": null})", std::nullopt},
        ActionReadCase{"folder with a number", R"({"type": "moveToFolder", "path": 3})", std::nullopt},
        ActionReadCase{"type missing", R"({"path": "~/x"})", std::nullopt},
        ActionReadCase{"type not text", R"({"type": 1})", std::nullopt},
        ActionReadCase{"type null", R"({"type": null})", std::nullopt}));

// Only moveToFolder writes a path key. The loop then checks that each of the three action kinds
// reads back equal after the byte round trip, including a path with a space and an ampersand.
TEST(RuleActionTest, WritesThePathForFolderMovesOnly)
{
    EXPECT_EQ(RuleAction::moveToFolder(QStringLiteral("~/Documents/Work")).toJson(),
              parsed(R"({"type": "moveToFolder", "path": "~/Documents/Work"})"));
    EXPECT_EQ(RuleAction::moveToTrash().toJson(), parsed(R"({"type": "moveToTrash"})"));
    EXPECT_EQ(RuleAction::reviewOnly().toJson(), parsed(R"({"type": "reviewOnly"})"));
    for (const RuleAction &action : {RuleAction::moveToFolder(QStringLiteral("/a & b")), RuleAction::moveToTrash(),
                                     RuleAction::reviewOnly()})
        EXPECT_EQ(RuleAction::fromJson(testing::throughBytes(action.toJson())), action);
}

// --- Triggers --------------------------------------------------------------------------

TEST(RuleTriggerTest, WritesOnlyThePresentConditionsAndReadsThemBack)
{
    // Every condition is set, and the extensions keep the letter case they were given. The size is
    // 2^53 + 1, which no double holds exactly, so the equality after the byte round trip checks
    // that it is carried without rounding.
    const RuleTrigger full(QStringLiteral("~/Downloads"), QStringList{QStringLiteral("dmg"), QStringLiteral("PKG")},
                           QList{ScanCategory::screenshots, ScanCategory::oldDownloads}, 7,
                           Q_INT64_C(9007199254740993), QStringLiteral("Screen Recording"));
    EXPECT_EQ(full.toJson(), parsed(R"({"folderPath": "~/Downloads", "fileExtensions": ["dmg", "PKG"],
                                        "categories": ["screenshots", "oldDownloads"], "minimumAgeDays": 7,
                                        "minimumSizeBytes": 9007199254740993, "namePattern": "Screen Recording"})"));
    EXPECT_EQ(RuleTrigger::fromJson(testing::throughBytes(full.toJson())), full);

    // No conditions: an empty object both ways; an empty list is a condition of its own.
    EXPECT_EQ(RuleTrigger().toJson(), QJsonObject());
    EXPECT_EQ(RuleTrigger::fromJson(QJsonObject()), RuleTrigger());
    // Only the extension list is given, and it is empty. It must still be written and read back as
    // a condition, so the result differs from a trigger with no conditions.
    const RuleTrigger emptyList(std::nullopt, QStringList{});
    EXPECT_EQ(emptyList.toJson(), parsed(R"({"fileExtensions": []})"));
    EXPECT_NE(RuleTrigger::fromJson(emptyList.toJson()), RuleTrigger());
}

TEST(RuleTriggerTest, ReadsNullAsAbsentAndRejectsValuesOfTheWrongType)
{
    // Every known key set to null reads as if it were absent, and the unknown key is ignored, so
    // the result is the default trigger.
    EXPECT_EQ(RuleTrigger::fromJson(parsed(R"({"folderPath": null, "fileExtensions": null, "categories": null,
                                               "minimumAgeDays": null, "minimumSizeBytes": null,
                                               "namePattern": null, "somethingNewer": 1})")),
              RuleTrigger());
    // Each text has one key whose value has the wrong kind, such as a category in another letter
    // case, a fractional day count or a size given as a string. Each must throw rather than be
    // skipped.
    for (const char *text : {R"({"folderPath": 1})", R"({"fileExtensions": "pdf"})", R"({"fileExtensions": [1]})",
                             R"({"categories": ["Screenshots"]})", R"({"categories": "caches"})",
                             R"({"minimumAgeDays": 1.5})", R"({"minimumSizeBytes": "1"})", R"({"namePattern": []})"})
        EXPECT_THROW(RuleTrigger::fromJson(parsed(text)), JsonError) << text;
}

// --- Rules -----------------------------------------------------------------------------

class CleanupRuleJsonTest : public ::testing::Test
{
protected:
    // One rule with every field set, including a millisecond part in the creation time, so the
    // round trip also checks that the fraction survives.
    const CleanupRule rule{QUuid::fromString(QStringLiteral("6f1c2a0e-8d3b-4c5e-9a7f-0b1d2e3f4a5b")),
                           QStringLiteral("Sort PDFs"),
                           QStringLiteral("Moves PDF documents."),
                           RuleTrigger(QStringLiteral("~/Downloads"), QStringList{QStringLiteral("pdf")}),
                           RuleAction::moveToFolder(QStringLiteral("~/Documents/PDFs")),
                           false,
                           true,
                           QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53, 125), QTimeZone::utc())};
};

TEST_F(CleanupRuleJsonTest, WritesAllEightKeysAndReadsTheSameRuleBack)
{
    const QJsonObject object = rule.toJson();
    // The identifier is written in upper case without braces, whatever case the fixture string
    // used.
    EXPECT_EQ(object.value(QStringLiteral("id")).toString(), QStringLiteral("6F1C2A0E-8D3B-4C5E-9A7F-0B1D2E3F4A5B"));
    // Seconds since 2001-01-01 00:00:00 UTC, with the fraction.
    EXPECT_DOUBLE_EQ(object.value(QStringLiteral("createdAt")).toDouble(), 795173213.125);
    EXPECT_EQ(object.value(QStringLiteral("trigger")).toObject(),
              parsed(R"({"folderPath": "~/Downloads", "fileExtensions": ["pdf"]})"));
    // Exactly eight keys: nothing extra is written and nothing is left out.
    EXPECT_EQ(object.keys().size(), 8);
    EXPECT_EQ(CleanupRule::fromJson(testing::throughBytes(object)), rule);
}

TEST_F(CleanupRuleJsonTest, EveryKeyIsRequired)
{
    const QJsonObject object = rule.toJson();
    // Removing any single written key must make reading fail, so no field falls back to a default.
    for (const QString &key : object.keys())
        EXPECT_THROW(CleanupRule::fromJson(testing::without(object, key)), JsonError) << key.toStdString();
    // An identifier that does not parse and a non-boolean isEnabled are rejected as well.
    EXPECT_THROW(CleanupRule::fromJson(testing::with(object, QStringLiteral("id"), QStringLiteral("not-a-uuid"))),
                 JsonError);
    EXPECT_THROW(CleanupRule::fromJson(testing::with(object, QStringLiteral("isEnabled"), 1)), JsonError);
    // A lower-case identifier, as other writers put it, reads.
    EXPECT_EQ(CleanupRule::fromJson(testing::with(object, QStringLiteral("id"),
                                                  QStringLiteral("6f1c2a0e-8d3b-4c5e-9a7f-0b1d2e3f4a5b"))),
              rule);
}

} // namespace
} // namespace halvane
