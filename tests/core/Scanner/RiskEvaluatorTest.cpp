/*
 * Checks RiskEvaluator::evaluateRisk, which labels an item from its category, its path and, for
 * oldDownloads only, its age. Protected keychain and preference paths turn any category into
 * manual. Near misses of those paths keep the category's label. An oldDownloads item becomes safe
 * from exactly one week of age, measured against the `now` passed in. `now` comes from a
 * ManualClock, so ages are exact; the last test leaves `now` out and uses the current time.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QTimeZone>

#include "HalvaneCore/Scanner/RiskEvaluator.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

const QString home = QStringLiteral("/home/ada");
// Read once from a ManualClock and used as the fixed "now" of every call, so the ages below are
// exact.
const QDateTime now = testing::ManualClock().now();
// Old enough that the one-week rule never changes the baseline label of oldDownloads.
const QDateTime monthOld = now.addDays(-30);

// Raw values, so that a failure names the labels.
QString evaluate(ScanCategory category, const QString &relativePath, const QDateTime &createdDate = monthOld)
{
    // Builds the absolute path under "/home/ada", uses a fixed size of 4096, and passes `now`
    // explicitly so the age is createdDate measured against it.
    return RiskLabels::rawValue(RiskEvaluator::evaluateRisk(category, home + QLatin1Char('/') + relativePath, 4096,
                                                            createdDate, std::nullopt, now));
}

// Converts expected labels the same way as evaluate, so EXPECT_EQ compares two raw strings.
QString raw(RiskLabel label)
{
    return RiskLabels::rawValue(label);
}

// A category and the label it must give on a path that no special rule touches.
struct CategoryCase
{
    ScanCategory category;
    RiskLabel expected;
};

// "Documents/report.pdf" meets no protected-path rule, so each label comes from its category
// alone.
TEST(RiskEvaluatorTest, OrdinaryPathsTakeTheCategorysLabel)
{
    const std::vector<CategoryCase> cases{
        {ScanCategory::caches, RiskLabel::safe},
        {ScanCategory::logs, RiskLabel::safe},
        {ScanCategory::developerCaches, RiskLabel::review},
        {ScanCategory::oldDownloads, RiskLabel::safe}, // a month old
        {ScanCategory::screenshots, RiskLabel::review},
        {ScanCategory::largeFiles, RiskLabel::review},
        {ScanCategory::duplicates, RiskLabel::review},
        {ScanCategory::appLeftovers, RiskLabel::review},
        {ScanCategory::trash, RiskLabel::safe},
        {ScanCategory::messagingMedia, RiskLabel::review},
        {ScanCategory::browserCaches, RiskLabel::safe},
        {ScanCategory::manualReview, RiskLabel::manual},
    };
    // The table must cover every category. Adding a category fails here until it is given an
    // expected label.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(ScanCategories::allCases().size()));
    for (const CategoryCase &testCase : cases) {
        SCOPED_TRACE(ScanCategories::rawValue(testCase.category).toStdString());
        EXPECT_EQ(evaluate(testCase.category, QStringLiteral("Documents/report.pdf")), raw(testCase.expected));
    }
}

// Every path is tried with every category, and each must come out as manual.
TEST(RiskEvaluatorTest, KeychainAndPreferencePathsAreManualWhateverTheCategory)
{
    // ".Trash/Keychains/old.keychain" shows that a "/Keychains/" folder counts even inside the
    // trash. "com.apple.dock.db" shows that under Preferences a "com.apple." name needs no plist
    // extension.
    const QStringList protectedPaths{
        QStringLiteral("Library/Keychains/login.keychain-db"),
        QStringLiteral(".Trash/Keychains/old.keychain"),
        QStringLiteral("Library/Preferences/com.apple.finder.plist"),
        QStringLiteral("Library/Preferences/com.apple.dock.db"), // no plist needed under com.apple.
        QStringLiteral("Library/Preferences/com.example.app.plist"),
        QStringLiteral("Library/Preferences/ByHost/com.example.app.ABC.plist"),
    };
    for (const QString &path : protectedPaths) {
        for (ScanCategory category : ScanCategories::allCases()) {
            SCOPED_TRACE(path.toStdString() + " as " + ScanCategories::rawValue(category).toStdString());
            EXPECT_EQ(evaluate(category, path), raw(RiskLabel::manual));
        }
    }
}

// A category, a path that nearly meets a protected-path rule, and the label the category keeps.
struct PathCase
{
    ScanCategory category;
    QString relativePath;
    RiskLabel expected;
};

// Each of these rows nearly meets a protected-path rule but keeps the label its category would
// give.
TEST(RiskEvaluatorTest, NearMissesOfThePathRulesKeepTheCategorysLabel)
{
    // The misses are: a plist outside "/Preferences/", a name ending ".plist.bak" or ".PLIST", a
    // lower-case "keychains", and the Keychains folder itself with or without a trailing "/".
    const std::vector<PathCase> cases{
        // The plist rule needs "/Preferences/": an app's own settings file is a leftover.
        {ScanCategory::appLeftovers, QStringLiteral("Library/Application Support/App/settings.plist"),
         RiskLabel::review},
        {ScanCategory::caches, QStringLiteral("Library/Caches/com.example.app/state.plist"), RiskLabel::safe},
        {ScanCategory::caches, QStringLiteral("Library/Preferences/com.example.app.cache"), RiskLabel::safe},
        {ScanCategory::caches, QStringLiteral("Library/Preferences/com.example.app.plist.bak"), RiskLabel::safe},
        {ScanCategory::logs, QStringLiteral("Library/Preferences/com.example.app.PLIST"), RiskLabel::safe},
        {ScanCategory::caches, QStringLiteral("Library/keychains/x"), RiskLabel::safe},
        // The folder itself has no "/" after it; a trailing separator is ignored.
        {ScanCategory::caches, QStringLiteral("Library/Keychains"), RiskLabel::safe},
        {ScanCategory::caches, QStringLiteral("Library/Keychains/"), RiskLabel::safe},
        {ScanCategory::browserCaches, QStringLiteral("Library/Caches/com.apple.Safari/Cache.db"), RiskLabel::safe},
        {ScanCategory::trash, QStringLiteral(".Trash/notes.txt"), RiskLabel::safe},
    };
    for (const PathCase &testCase : cases) {
        SCOPED_TRACE(testCase.relativePath.toStdString());
        EXPECT_EQ(evaluate(testCase.category, testCase.relativePath), raw(testCase.expected));
    }
}

// A readable name for an age case, the age in milliseconds, and the expected label.
struct AgeCase
{
    const char *description;
    qint64 ageMilliseconds;
    RiskLabel expected;
};

// The week boundary is checked to the millisecond. Ages of zero or less, meaning a creation date
// now or in the future, stay review.
TEST(RiskEvaluatorTest, OldDownloadsAreSafeFromOneWeekOfAge)
{
    // The threshold in milliseconds: 604800 seconds × 1000 = 604800000.
    constexpr qint64 week = RiskEvaluator::safeInstallerAgeSeconds * 1000;
    // 7 × 86400 seconds, one week.
    EXPECT_EQ(RiskEvaluator::safeInstallerAgeSeconds, 604800);
    // "exactly a week" is safe and "a millisecond short of a week" is review, so the comparison is
    // age ≥ one week. A negative age, such as "created a week in the future", is never safe.
    const std::vector<AgeCase> cases{
        {"exactly a week", week, RiskLabel::safe},
        {"a week and a millisecond", week + 1, RiskLabel::safe},
        {"a year", 365LL * 86400 * 1000, RiskLabel::safe},
        {"a second short of a week", week - 1000, RiskLabel::review},
        {"a millisecond short of a week", week - 1, RiskLabel::review},
        {"just created", 0, RiskLabel::review},
        {"created in the future", -3600 * 1000, RiskLabel::review},
        {"created a week in the future", -week, RiskLabel::review},
    };
    for (const AgeCase &testCase : cases) {
        SCOPED_TRACE(testCase.description);
        // The creation date is now minus the age, so a negative age puts it after now.
        EXPECT_EQ(evaluate(ScanCategory::oldDownloads, QStringLiteral("Downloads/setup.dmg"),
                           now.addMSecs(-testCase.ageMilliseconds)),
                  raw(testCase.expected));
    }
}

// For any category other than oldDownloads, the age changes nothing.
TEST(RiskEvaluatorTest, AgeMattersOnlyForOldDownloads)
{
    const QDateTime justNow = now;
    EXPECT_EQ(evaluate(ScanCategory::caches, QStringLiteral("Library/Caches/x"), justNow), raw(RiskLabel::safe));
    // A creation date a day in the future still gives trash's usual safe.
    EXPECT_EQ(evaluate(ScanCategory::trash, QStringLiteral(".Trash/x"), now.addDays(1)), raw(RiskLabel::safe));
    EXPECT_EQ(evaluate(ScanCategory::largeFiles, QStringLiteral("Movies/film.mov"), now.addYears(-5)),
              raw(RiskLabel::review));
}

// Without a `now`, the age is measured from the current time. Eight and six days lie well on
// either side of the week, so a slow test run cannot change the outcome.
TEST(RiskEvaluatorTest, WithoutAGivenTimeMeasuresAgeFromNow)
{
    const QString path = home + QStringLiteral("/Downloads/setup.dmg");
    const QDateTime current = QDateTime::currentDateTimeUtc();
    EXPECT_EQ(raw(RiskEvaluator::evaluateRisk(ScanCategory::oldDownloads, path, 1, current.addDays(-8), std::nullopt)),
              raw(RiskLabel::safe));
    EXPECT_EQ(raw(RiskEvaluator::evaluateRisk(ScanCategory::oldDownloads, path, 1, current.addDays(-6), std::nullopt)),
              raw(RiskLabel::review));
    EXPECT_EQ(raw(RiskEvaluator::evaluateRisk(ScanCategory::oldDownloads, path, 1, current.addDays(1), std::nullopt)),
              raw(RiskLabel::review));
}

} // namespace
} // namespace halvane
