/*
 * Checks the FileItem model: how the constructor fills in a missing risk label, selection and
 * relative path, how setSelected treats manual items, and how equality, hashing and JSON encoding
 * behave. The makeItem helper builds items that differ only in category, risk, selection and
 * last-opened date. Each item gets a random id, so tests compare an item only with its own copies
 * or with what its JSON decodes to. The JSON tests first encode with toJson, then decode with
 * fromJson, and check both the stored texts and the rules that decoding does not apply.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QTimeZone>

#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/JsonError.h"
#include "support/JsonRoundTrip.h"

namespace halvane {
namespace {

using testing::throughBytes;
using testing::with;
using testing::without;

// Fixed UTC instants, so encoded dates are the same in every time zone. The 250 milliseconds in
// modifiedDate make the round trips fail if sub-second precision is lost.
const QDateTime createdDate(QDate(2024, 3, 1), QTime(9, 30), QTimeZone::utc());
const QDateTime modifiedDate(QDate(2024, 6, 15), QTime(18, 5, 7, 250), QTimeZone::utc());
const QDateTime openedDate(QDate(2025, 1, 2), QTime(7, 0), QTimeZone::utc());

// Builds an item at a fixed path with 1500000 bytes, no given relative path, and the
// cloud-placeholder flag false. QUuid::createUuid gives each call a new id, so two separate calls
// never produce equal items.
FileItem makeItem(ScanCategory category, std::optional<RiskLabel> risk, std::optional<bool> selected,
                  std::optional<QDateTime> lastOpened = std::nullopt)
{
    return FileItem(QUuid::createUuid(), QStringLiteral("/home/u/Downloads/Setup Tool.dmg"), std::nullopt, 1500000,
                    createdDate, modifiedDate, lastOpened, category, risk, selected, false);
}

// --- Construction rules ----------------------------------------------------------------

struct ConstructionCase
{
    // An absent givenRisk or givenSelection stands for the caller passing nothing. The expected
    // fields are what the constructor must settle on after applying its defaults.
    ScanCategory category;
    std::optional<RiskLabel> givenRisk;
    std::optional<bool> givenSelection;
    RiskLabel expectedRisk;
    bool expectedSelection;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to name each case
// in its output, for example "caches risk absent selected absent".
void PrintTo(const ConstructionCase &testCase, std::ostream *stream)
{
    *stream << ScanCategories::rawValue(testCase.category).toStdString() << " risk "
            << (testCase.givenRisk ? RiskLabels::rawValue(*testCase.givenRisk).toStdString() : "absent")
            << " selected " << (testCase.givenSelection ? (*testCase.givenSelection ? "true" : "false") : "absent");
}

class FileItemConstructionTest : public ::testing::TestWithParam<ConstructionCase>
{
};

// Only the two derived fields are checked here. The other constructor arguments come from makeItem
// and are the same in every row.
TEST_P(FileItemConstructionTest, AppliesTheDefaultsAndTheManualRule)
{
    const ConstructionCase &c = GetParam();
    const FileItem item = makeItem(c.category, c.givenRisk, c.givenSelection);
    EXPECT_EQ(item.riskLabel(), c.expectedRisk);
    EXPECT_EQ(item.isSelected(), c.expectedSelection);
}

// A short alias so the table rows below stay on one line each.
constexpr auto none = std::nullopt;

// For example, the row caches + manual + true ends as manual and unselected: the given label
// replaces the safe default, and the manual rule then overrides the given true.
INSTANTIATE_TEST_SUITE_P(
    Table, FileItemConstructionTest,
    ::testing::Values(
        // Absent label: the category's default; absent selection: selected exactly when safe.
        ConstructionCase{ScanCategory::caches, none, none, RiskLabel::safe, true},
        ConstructionCase{ScanCategory::developerCaches, none, none, RiskLabel::review, false},
        ConstructionCase{ScanCategory::oldDownloads, none, none, RiskLabel::safe, true},
        ConstructionCase{ScanCategory::manualReview, none, none, RiskLabel::manual, false},
        // A given label wins over the category's default, and decides the default selection.
        ConstructionCase{ScanCategory::caches, RiskLabel::review, none, RiskLabel::review, false},
        ConstructionCase{ScanCategory::developerCaches, RiskLabel::safe, none, RiskLabel::safe, true},
        // A given selection is kept ...
        ConstructionCase{ScanCategory::caches, none, false, RiskLabel::safe, false},
        ConstructionCase{ScanCategory::screenshots, RiskLabel::review, true, RiskLabel::review, true},
        // ... except that a manual item is never selected, whatever was passed.
        ConstructionCase{ScanCategory::caches, RiskLabel::manual, true, RiskLabel::manual, false},
        ConstructionCase{ScanCategory::manualReview, none, true, RiskLabel::manual, false}));

TEST(FileItemTest, SetSelectedKeepsManualItemsUnselected)
{
    // largeFiles would not default to manual, so the manual label here comes from the argument. It
    // shows that setSelected refuses the label itself, whatever the category.
    FileItem manual = makeItem(ScanCategory::largeFiles, RiskLabel::manual, none);
    manual.setSelected(true);
    EXPECT_FALSE(manual.isSelected());

    FileItem safe = makeItem(ScanCategory::caches, none, none);
    // ASSERT rather than EXPECT, because the next steps only prove anything if a safe item starts
    // out selected.
    ASSERT_TRUE(safe.isSelected());
    safe.setSelected(false);
    EXPECT_FALSE(safe.isSelected());
    safe.setSelected(true);
    EXPECT_TRUE(safe.isSelected());

    // duplicates defaults to review, so the item starts unselected. Its selection is still
    // accepted, because only manual items refuse setSelected(true).
    FileItem review = makeItem(ScanCategory::duplicates, none, none);
    review.setSelected(true);
    EXPECT_TRUE(review.isSelected());
}

TEST(FileItemTest, RelativePathDefaultsToTheLastPathComponent)
{
    // Only the path and the given relative path vary between calls. The size is 0 and the category
    // is caches, which these checks do not depend on.
    const auto relativePath = [](const char *path, std::optional<QString> given) {
        return FileItem(QUuid::createUuid(), QString::fromUtf8(path), std::move(given), 0, createdDate, modifiedDate,
                        none, ScanCategory::caches, none, none, false)
            .relativePath();
    };
    EXPECT_EQ(relativePath("/home/u/Downloads/Setup Tool.dmg", none), QStringLiteral("Setup Tool.dmg"));
    // Shows that non-ASCII characters in the last path component come back unchanged.
    EXPECT_EQ(relativePath("/home/u/.cache/com.example.Ünïcode", none), QString::fromUtf8("com.example.Ünïcode"));
    EXPECT_EQ(relativePath("/home/u/Downloads/Setup Tool.dmg", QStringLiteral("Downloads/Setup Tool.dmg")),
              QStringLiteral("Downloads/Setup Tool.dmg"));
    // An empty text is a given value, not an absent one.
    EXPECT_EQ(relativePath("/home/u/a.txt", QString()), QString());
}

TEST(FileItemTest, FormattedSizeUsesTheByteFormatter)
{
    // 1500000 bytes is shown as "1.5 MB", which means decimal units (1 MB = 1000000 bytes) with
    // one decimal place.
    EXPECT_EQ(makeItem(ScanCategory::caches, none, none).formattedSize(), QStringLiteral("1.5 MB"));
}

TEST(FileItemTest, EqualityAndHashCoverEveryField)
{
    // openedDate is passed so the last-opened date is present. Dropping it further down is then a
    // real change that equality must notice.
    const FileItem item = makeItem(ScanCategory::screenshots, none, none, openedDate);
    FileItem copy = item;
    EXPECT_EQ(copy, item);
    // Both hashes use the same seed, 7, so they can only differ because the items differ.
    EXPECT_EQ(qHash(copy, 7), qHash(item, 7));

    // screenshots defaults to review, so the copy starts unselected and true changes it. The hash
    // must change too.
    copy.setSelected(true);
    EXPECT_NE(copy, item);
    EXPECT_NE(qHash(copy, 7), qHash(item, 7));

    // Rebuilds the item from its own accessors, with the last-opened date as the only field
    // changed to none.
    const FileItem withoutDate = FileItem(item.id(), item.url(), item.relativePath(), item.fileSize(),
                                          item.createdDate(), item.lastModifiedDate(), none, item.category(),
                                          item.riskLabel(), item.isSelected(), item.isCloudPlaceholder());
    EXPECT_NE(withoutDate, item);
}

// --- JSON ------------------------------------------------------------------------------

TEST(FileItemJsonTest, RoundTripsWithEveryFieldUnderItsName)
{
    // The size 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. The round trip
    // therefore fails if the size is not kept as an exact integer. The final true sets the
    // cloud-placeholder flag, so the decoded item must keep that flag as well.
    const FileItem item = FileItem(QUuid::createUuid(), QString::fromUtf8("/home/u/Pictures/Écran 2024 #3.png"),
                                   QStringLiteral("Pictures/Écran 2024 #3.png"), Q_INT64_C(9007199254740993),
                                   createdDate, modifiedDate, openedDate, ScanCategory::screenshots, none, none, true);
    const QJsonObject object = item.toJson();
    // QJsonObject keeps its keys in sorted order, so the expected list is alphabetical. riskLabel
    // and isSelected are written even though the constructor was given neither.
    EXPECT_EQ(object.keys(), (QStringList{"category", "createdDate", "fileSize", "id", "isCloudPlaceholder",
                                          "isSelected", "lastModifiedDate", "lastOpenedDate", "relativePath",
                                          "riskLabel", "url"}));
    // Each UTF-8 byte of "É" becomes %C3%89, spaces become %20, and "#" becomes %23, so the path
    // survives as a file URL.
    EXPECT_EQ(object.value(QStringLiteral("url")).toString(),
              QStringLiteral("file:///home/u/Pictures/%C3%89cran%202024%20%233.png"));
    EXPECT_EQ(object.value(QStringLiteral("category")).toString(), QStringLiteral("screenshots"));
    // The label "review" is the screenshots category default, filled in by the constructor because
    // none was given.
    EXPECT_EQ(object.value(QStringLiteral("riskLabel")).toString(), QStringLiteral("review"));
    EXPECT_EQ(FileItem::fromJson(throughBytes(object)), item);
}

TEST(FileItemJsonTest, AbsentLastOpenedDateIsLeftOut)
{
    const FileItem item = makeItem(ScanCategory::logs, none, none);
    const QJsonObject object = item.toJson();
    // With no last-opened date, the key is left out of the object rather than written as null.
    EXPECT_FALSE(object.contains(QStringLiteral("lastOpenedDate")));
    EXPECT_EQ(FileItem::fromJson(throughBytes(object)), item);
    // A stored null reads as absent too.
    EXPECT_EQ(FileItem::fromJson(with(object, QStringLiteral("lastOpenedDate"), QJsonValue::Null)), item);
}

TEST(FileItemJsonTest, DecodingTakesStoredValuesWithoutTheConstructionRules)
{
    // Encodes a caches item, then changes its stored label to manual and its stored selection to
    // true. The constructor would never allow that pair, because it unselects every manual item.
    const QJsonObject stored = with(with(makeItem(ScanCategory::caches, none, none).toJson(),
                                         QStringLiteral("riskLabel"), QStringLiteral("manual")),
                                    QStringLiteral("isSelected"), true);
    const FileItem item = FileItem::fromJson(stored);
    EXPECT_EQ(item.riskLabel(), RiskLabel::manual);
    EXPECT_TRUE(item.isSelected());
    EXPECT_EQ(item.category(), ScanCategory::caches);

    // Nor is the relative path filled in from the location.
    EXPECT_EQ(FileItem::fromJson(with(stored, QStringLiteral("relativePath"), QString())).relativePath(), QString());
}

TEST(FileItemJsonTest, UnreadableRecords)
{
    // openedDate is passed so all eleven keys are present and the loop below visits each one.
    const QJsonObject valid = makeItem(ScanCategory::caches, none, none, openedDate).toJson();
    ASSERT_NO_THROW(FileItem::fromJson(valid));

    // Removing any key other than lastOpenedDate must make decoding throw. Each iteration is
    // traced under the key's name, so a failure shows which key was not enforced.
    for (const QString &key : valid.keys()) {
        if (key == QLatin1String("lastOpenedDate"))
            continue;
        SCOPED_TRACE(key.toStdString());
        EXPECT_THROW(FileItem::fromJson(without(valid, key)), JsonError);
    }
    // Category texts must match the raw value exactly, so "Caches" fails on case and "music" is
    // not a category at all.
    EXPECT_THROW(FileItem::fromJson(with(valid, QStringLiteral("category"), QStringLiteral("Caches"))), JsonError);
    EXPECT_THROW(FileItem::fromJson(with(valid, QStringLiteral("category"), QStringLiteral("music"))), JsonError);
    EXPECT_THROW(FileItem::fromJson(with(valid, QStringLiteral("riskLabel"), QStringLiteral("danger"))), JsonError);
    // A fractional size, a number in place of a boolean, and a date text that cannot be read are
    // each rejected, not converted.
    EXPECT_THROW(FileItem::fromJson(with(valid, QStringLiteral("fileSize"), 1.5)), JsonError);
    EXPECT_THROW(FileItem::fromJson(with(valid, QStringLiteral("isSelected"), 1)), JsonError);
    EXPECT_THROW(FileItem::fromJson(with(valid, QStringLiteral("lastOpenedDate"), QStringLiteral("yesterday"))),
                 JsonError);
    EXPECT_THROW(FileItem::fromJson(with(valid, QStringLiteral("url"), QStringLiteral("/home/u/plain"))), JsonError);
}

} // namespace
} // namespace halvane
