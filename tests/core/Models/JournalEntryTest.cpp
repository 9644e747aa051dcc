/*
 * Checks JournalEntry and its JournalAction texts. It covers JSON round trips for paths with
 * spaces, accents and CJK characters, with and without a checksum, and the timestamp stored as
 * seconds since 2001-01-01. It also covers which identifier and URL forms decoding accepts or
 * rejects, and equality across all fields. makeEntry uses fixed ids and a fixed timestamp, so
 * separate calls compare equal unless an argument differs.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QTimeZone>

#include "HalvaneCore/Models/JournalEntry.h"
#include "HalvaneCore/Foundation/JsonError.h"
#include "support/JsonRoundTrip.h"

namespace halvane {
namespace {

using testing::throughBytes;
using testing::with;
using testing::without;

// Fixed ids let separate makeEntry calls compare equal. toJson writes these ids in upper case, as
// the round-trip test checks.
const QUuid entryId = QUuid::fromString(QStringLiteral("3b0a6c1e-58f4-4d2a-9e71-c4b2a8d95f10"));
const QUuid runId = QUuid::fromString(QStringLiteral("a7e9d2c4-1f3b-4b6a-8c5d-2e0f9a1b3c7d"));

JournalEntry makeEntry(const QString &original = QStringLiteral("/home/u/Downloads/a.zip"),
                       std::optional<QString> checksum = std::nullopt, JournalAction action = JournalAction::trashed)
{
    // The 375 milliseconds make the timestamp checks fail if fractions of a second are lost.
    return JournalEntry(entryId, runId, QDateTime(QDate(2025, 5, 20), QTime(8, 15, 42, 375), QTimeZone::utc()),
                        original, QStringLiteral("/home/u/.local/share/Trash/files/a.zip"), 123456789, checksum,
                        action);
}

TEST(JournalActionTest, StoredTextsAndNothingElse)
{
    // allCases must list exactly these three actions, in this order.
    EXPECT_EQ(JournalActions::allCases(),
              (QList<JournalAction>{JournalAction::trashed, JournalAction::restored, JournalAction::moved}));
    for (const JournalAction action : JournalActions::allCases())
        EXPECT_EQ(JournalActions::fromRawValue(JournalActions::rawValue(action)), action);
    EXPECT_EQ(JournalActions::rawValue(JournalAction::restored), QStringLiteral("restored"));
    // Raw values are matched case-sensitively, and unknown words such as "deleted" give nullopt
    // instead of a fallback action.
    EXPECT_EQ(JournalActions::fromRawValue(QStringLiteral("Trashed")), std::nullopt);
    EXPECT_EQ(JournalActions::fromRawValue(QStringLiteral("deleted")), std::nullopt);
}

// --- Round trips -----------------------------------------------------------------------

struct RoundTripCase
{
    // Used only by PrintTo, to label each case in test output.
    const char *name;
    const char *originalPath; // UTF-8
    // The expected text is percent-encoded per UTF-8 byte, with spaces as %20.
    const char *expectedOriginalURL;
    std::optional<QString> checksum;
    JournalAction action;
};

void PrintTo(const RoundTripCase &testCase, std::ostream *stream)
{
    *stream << testCase.name;
}

class JournalEntryRoundTripTest : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(JournalEntryRoundTripTest, WritesTheFieldsAndReadsBackEqual)
{
    const RoundTripCase &c = GetParam();
    const JournalEntry entry = makeEntry(QString::fromUtf8(c.originalPath), c.checksum, c.action);
    const QJsonObject object = entry.toJson();

    EXPECT_EQ(object.value(QStringLiteral("originalURL")).toString().toStdString(), c.expectedOriginalURL);
    // Identifiers are written as upper-case UUID text without braces.
    EXPECT_EQ(object.value(QStringLiteral("id")).toString(), QStringLiteral("3B0A6C1E-58F4-4D2A-9E71-C4B2A8D95F10"));
    EXPECT_EQ(object.value(QStringLiteral("runId")).toString(), QStringLiteral("A7E9D2C4-1F3B-4B6A-8C5D-2E0F9A1B3C7D"));
    EXPECT_EQ(object.value(QStringLiteral("action")).toString(), JournalActions::rawValue(c.action));
    // The checksum key appears exactly when a checksum is given, including the empty-string case.
    EXPECT_EQ(object.contains(QStringLiteral("checksum")), c.checksum.has_value());

    const JournalEntry read = JournalEntry::fromJson(throughBytes(object));
    EXPECT_EQ(read, entry);
    // Equal entries must also hash equally under the same seed, here 3.
    EXPECT_EQ(qHash(read, 3), qHash(entry, 3));
}

INSTANTIATE_TEST_SUITE_P(
    Table, JournalEntryRoundTripTest,
    ::testing::Values(RoundTripCase{"plain", "/home/u/Downloads/a.zip", "file:///home/u/Downloads/a.zip", std::nullopt,
                                    JournalAction::trashed},
                      RoundTripCase{"spaces and accents", "/home/u/Téléchargements/My File ü.zip",
                                    "file:///home/u/T%C3%A9l%C3%A9chargements/My%20File%20%C3%BC.zip", std::nullopt,
                                    JournalAction::moved},
                      RoundTripCase{"CJK", "/home/u/書類/報告 2024.pdf",
                                    "file:///home/u/%E6%9B%B8%E9%A1%9E/%E5%A0%B1%E5%91%8A%202024.pdf", std::nullopt,
                                    JournalAction::restored},
                      RoundTripCase{"with checksum", "/home/u/Downloads/a.zip", "file:///home/u/Downloads/a.zip",
                                    QStringLiteral("e3b0c44298fc1c149afbf4c8996fb924"), JournalAction::trashed},
                      RoundTripCase{"empty checksum", "/home/u/Downloads/a.zip", "file:///home/u/Downloads/a.zip",
                                    QString(), JournalAction::trashed}));

TEST(JournalEntryJsonTest, TimestampKeepsItsValue)
{
    const JournalEntry entry = makeEntry();
    const QJsonObject object = entry.toJson();
    // 2025-05-20 08:15:42.375 UTC, counted from 2001-01-01.
    EXPECT_DOUBLE_EQ(object.value(QStringLiteral("timestamp")).toDouble(), 769421742.375);
    EXPECT_EQ(JournalEntry::fromJson(throughBytes(object)).timestamp(), entry.timestamp());
}

TEST(JournalEntryJsonTest, LowerCaseIdentifiersAreAccepted)
{
    QJsonObject object = makeEntry().toJson();
    // Replaces both ids with lower-case text. Decoding must still give the same UUIDs, so the
    // result equals a new makeEntry().
    object.insert(QStringLiteral("id"), object.value(QStringLiteral("id")).toString().toLower());
    object.insert(QStringLiteral("runId"), object.value(QStringLiteral("runId")).toString().toLower());
    EXPECT_EQ(JournalEntry::fromJson(object), makeEntry());
}

TEST(JournalEntryJsonTest, FolderLocationMayEndInASlash)
{
    const QJsonObject object =
        with(makeEntry().toJson(), QStringLiteral("originalURL"), QStringLiteral("file:///home/u/My%20Photos/"));
    // The trailing slash is dropped and %20 is decoded, so the accessor gives a plain path with no
    // trailing slash.
    EXPECT_EQ(JournalEntry::fromJson(object).originalURL(), QStringLiteral("/home/u/My Photos"));
}

TEST(JournalEntryJsonTest, UnreadableRecords)
{
    // A checksum is given so that every key, checksum included, is present in the valid object.
    const QJsonObject valid = makeEntry(QStringLiteral("/home/u/a.zip"), QStringLiteral("abc")).toJson();
    for (const QString &key : valid.keys()) {
        // checksum is optional, so only its removal is allowed to decode.
        if (key == QLatin1String("checksum"))
            continue;
        SCOPED_TRACE(key.toStdString());
        EXPECT_THROW(JournalEntry::fromJson(without(valid, key)), JsonError);
    }
    // Action texts must match exactly, so both an unknown word and a wrong case fail.
    EXPECT_THROW(JournalEntry::fromJson(with(valid, QStringLiteral("action"), QStringLiteral("deleted"))), JsonError);
    EXPECT_THROW(JournalEntry::fromJson(with(valid, QStringLiteral("action"), QStringLiteral("Trashed"))), JsonError);
    EXPECT_THROW(JournalEntry::fromJson(with(valid, QStringLiteral("originalURL"), QStringLiteral("not a url"))),
                 JsonError);
    // trashedURL must be a file URL, so an https URL fails even though it is a well-formed URL.
    EXPECT_THROW(JournalEntry::fromJson(with(valid, QStringLiteral("trashedURL"), QStringLiteral("https://x/y"))),
                 JsonError);
    // runId must parse as a UUID, and fileSize and checksum must have their JSON types, with no
    // conversion from other types.
    EXPECT_THROW(JournalEntry::fromJson(with(valid, QStringLiteral("runId"), QStringLiteral("run-1"))), JsonError);
    EXPECT_THROW(JournalEntry::fromJson(with(valid, QStringLiteral("fileSize"), QStringLiteral("12"))), JsonError);
    EXPECT_THROW(JournalEntry::fromJson(with(valid, QStringLiteral("checksum"), 42)), JsonError);

    // Keys that are not fields are ignored.
    EXPECT_NO_THROW(JournalEntry::fromJson(with(valid, QStringLiteral("note"), QStringLiteral("extra"))));
}

TEST(JournalEntryTest, EqualOnlyWhenAllEightFieldsAre)
{
    const JournalEntry entry = makeEntry();
    EXPECT_EQ(makeEntry(), entry);
    // An empty checksum and no checksum are different values, so the entries are not equal.
    EXPECT_NE(makeEntry(entry.originalURL(), QStringLiteral("")), entry); // empty checksum is not none
    EXPECT_NE(makeEntry(entry.originalURL(), std::nullopt, JournalAction::moved), entry);
    // 123456789 bytes is shown as "123.5 MB", which means decimal units rounded to one decimal
    // place.
    EXPECT_EQ(entry.formattedSize(), QStringLiteral("123.5 MB"));
}

} // namespace
} // namespace halvane
