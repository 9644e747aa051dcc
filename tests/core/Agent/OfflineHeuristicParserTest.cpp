#include <optional>

#include <gtest/gtest.h>

#include "HalvaneCore/Agent/OfflineHeuristicParser.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

constexpr qint64 MiB = 1048576;
constexpr qint64 GiB = 1073741824;

const QStringList screenshotTypes{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")};

const QString screenshotSummary = QStringLiteral("Find and trash old screenshots.");
const QString querySummary = QStringLiteral("Query candidate files matching criteria for review.");
const QString reviewQuery = QStringLiteral("Review candidate files matching query criteria.");
const QString trashQuery = QStringLiteral("Trash unneeded files matching query criteria.");
const QString cachesSummary = QStringLiteral("Reclaim space from system/user caches and logs.");
const QString cachesExplanation = QStringLiteral("Remove safe temporary caches and log files to reclaim disk space.");

struct ParseCase
{
    const char *prompt;
    QString folder; // relative to the home
    CleaningFilter filter;
    PlannedAction action;
    std::optional<QString> destination; // relative to the home
    QString explanation;
    QString summary;
};

// A Linux home: the user folders, and the cache and state folders where Linux keeps caches
// and logs (no Library folder).
class OfflineHeuristicParserTest : public ::testing::Test
{
protected:
    OfflineHeuristicParserTest()
    {
        for (const char *folder : {"Downloads", "Desktop", "Documents", "Pictures", ".cache", ".local/state"})
            m_home.makeFolder(QLatin1String(folder));
    }

    void expectPlan(const ParseCase &expected)
    {
        SCOPED_TRACE(expected.prompt);
        const QString prompt = QString::fromUtf8(expected.prompt);
        const CleaningPlan plan = OfflineHeuristicParser(m_clock).parse(prompt);
        EXPECT_EQ(plan.userGoal(), prompt);
        EXPECT_EQ(plan.summary(), expected.summary);
        EXPECT_TRUE(plan.isDryRun());
        EXPECT_EQ(plan.createdAt(), m_clock.now());
        ASSERT_EQ(plan.steps().size(), 1);
        const CleaningPlanStep &step = plan.steps().at(0);
        EXPECT_FALSE(step.id().isNull());
        EXPECT_NE(step.id(), plan.id());
        EXPECT_EQ(step.targetFolder(), m_home.filePath(expected.folder));
        EXPECT_EQ(step.filter(), expected.filter);
        EXPECT_EQ(step.action(), expected.action);
        EXPECT_EQ(step.destinationFolder(),
                  expected.destination ? std::optional(m_home.filePath(*expected.destination)) : std::nullopt);
        EXPECT_EQ(step.explanation(), expected.explanation);
    }

    testing::TemporaryHome m_home;
    testing::ManualClock m_clock;
};

CleaningFilter filter(std::optional<QList<ScanCategory>> categories, std::optional<QStringList> extensions,
                      std::optional<qint64> age, std::optional<qint64> size)
{
    return CleaningFilter(std::move(categories), std::move(extensions), age, size);
}

TEST_F(OfflineHeuristicParserTest, ThePlanShapesAndTheirTexts)
{
    const QList screenshots{ScanCategory::screenshots};
    const QList largeFiles{ScanCategory::largeFiles};
    const ParseCase cases[] = {
        {"Delete screenshots older than 2 weeks on my Desktop", QStringLiteral("Desktop"),
         filter(screenshots, screenshotTypes, 14, std::nullopt), PlannedAction::trash, std::nullopt,
         QStringLiteral("Move screenshots older than 14 days to Trash."), screenshotSummary},
        {"remove old screen shots", QStringLiteral("Downloads"), filter(screenshots, screenshotTypes, 30, std::nullopt),
         PlannedAction::trash, std::nullopt, QStringLiteral("Move screenshots older than 30 days to Trash."),
         screenshotSummary},
        {"trash a year of screenshots", QStringLiteral("Downloads"),
         filter(screenshots, screenshotTypes, 365, std::nullopt), PlannedAction::trash, std::nullopt,
         QStringLiteral("Move screenshots older than 365 days to Trash."), screenshotSummary},
        {"organize my downloads", QStringLiteral("Downloads"), CleaningFilter(), PlannedAction::move,
         QStringLiteral("Downloads"),
         QStringLiteral("Organize files directly into categorized subfolders inside Downloads."),
         QStringLiteral("Organize Downloads into structured categories.")},
        {"sort old dmg files", QStringLiteral("Downloads"),
         filter(std::nullopt, QStringList{QStringLiteral("dmg"), QStringLiteral("pkg"), QStringLiteral("iso")}, 30,
                std::nullopt),
         PlannedAction::move, QStringLiteral("Downloads"),
         QStringLiteral("Organize files directly into categorized subfolders inside Downloads."),
         QStringLiteral("Organize Downloads into structured categories.")},
        {"Tidy 2 gigs of screenshots on the desktop", QStringLiteral("Desktop"),
         filter(screenshots, screenshotTypes, std::nullopt, 2 * GiB), PlannedAction::move, QStringLiteral("Desktop"),
         QStringLiteral("Organize files directly into categorized subfolders inside Desktop."),
         QStringLiteral("Organize Desktop into structured categories.")},
        {"organize and clean up my desktop", QStringLiteral("Desktop"),
         filter(std::nullopt, std::nullopt, std::nullopt, 200 * MiB), PlannedAction::review, std::nullopt, reviewQuery,
         querySummary},
        {"trash installers on my desktop", QStringLiteral("Downloads"),
         filter(QList{ScanCategory::oldDownloads},
                QStringList{QStringLiteral("dmg"), QStringLiteral("pkg"), QStringLiteral("iso"), QStringLiteral("zip")},
                7, std::nullopt),
         PlannedAction::trash, std::nullopt,
         QStringLiteral("Clean downloaded installer packages (.dmg, .pkg) older than 7 days."),
         QStringLiteral("Clean leftover disk images and installer packages.")},
        {"clear caches and logs", QStringLiteral(".cache"),
         filter(QList{ScanCategory::caches, ScanCategory::logs}, std::nullopt, std::nullopt, std::nullopt),
         PlannedAction::trash, std::nullopt, cachesExplanation, cachesSummary},
        {"delete logs", QStringLiteral(".local/state"),
         filter(QList{ScanCategory::logs}, std::nullopt, std::nullopt, std::nullopt), PlannedAction::trash,
         std::nullopt, cachesExplanation, cachesSummary},
        {"nettoyer les caches", QStringLiteral(".cache"),
         filter(QList{ScanCategory::caches}, std::nullopt, std::nullopt, std::nullopt), PlannedAction::trash,
         std::nullopt, cachesExplanation, cachesSummary},
        {"delete files bigger than 500mb older than a month", QStringLiteral("Downloads"),
         filter(largeFiles, std::nullopt, 30, 500 * MiB), PlannedAction::trash, std::nullopt, trashQuery, querySummary},
        {"find big files", QStringLiteral("Downloads"), filter(largeFiles, std::nullopt, std::nullopt, 500 * MiB),
         PlannedAction::review, std::nullopt, reviewQuery, querySummary},
        {"free 2gb in my documents", QStringLiteral("Documents"), filter(largeFiles, std::nullopt, std::nullopt, 2 * GiB),
         PlannedAction::trash, std::nullopt, trashQuery, querySummary},
        {"delete photos older than three days", QStringLiteral("Pictures"),
         filter(std::nullopt, std::nullopt, 3, std::nullopt), PlannedAction::trash, std::nullopt, trashQuery,
         querySummary},
        {"delete everything", QStringLiteral("Downloads"), filter(std::nullopt, std::nullopt, std::nullopt, 200 * MiB),
         PlannedAction::review, std::nullopt, reviewQuery, querySummary},
        {"1.5 gb", QStringLiteral("Downloads"), filter(largeFiles, std::nullopt, std::nullopt, 5 * GiB),
         PlannedAction::review, std::nullopt, reviewQuery, querySummary},
        {"delete files older than an hour", QStringLiteral("Downloads"),
         filter(std::nullopt, std::nullopt, 30, std::nullopt), PlannedAction::trash, std::nullopt, trashQuery,
         querySummary},
        {"remove downloads older than 0 days", QStringLiteral("Downloads"),
         filter(std::nullopt, std::nullopt, 30, std::nullopt), PlannedAction::trash, std::nullopt, trashQuery,
         querySummary},
        {"downloads desktop", QStringLiteral("Downloads"), filter(std::nullopt, std::nullopt, std::nullopt, 200 * MiB),
         PlannedAction::review, std::nullopt, reviewQuery, querySummary},
        {"  Delete STALE Documents\n", QStringLiteral("Documents"), filter(std::nullopt, std::nullopt, 30, std::nullopt),
         PlannedAction::trash, std::nullopt, trashQuery, querySummary},
        {"", QStringLiteral("Downloads"), filter(std::nullopt, std::nullopt, std::nullopt, 200 * MiB),
         PlannedAction::review, std::nullopt, reviewQuery, querySummary},
    };
    for (const ParseCase &testCase : cases)
        expectPlan(testCase);
}

// Quantities that cannot be read or would not fit in 64 bits are no quantity; the words
// behind them still count.
TEST_F(OfflineHeuristicParserTest, QuantitiesThatCannotBeTakenAreDropped)
{
    const ParseCase cases[] = {
        {"delete files older than 99999999999999999 years", QStringLiteral("Downloads"),
         filter(std::nullopt, std::nullopt, 30, std::nullopt), PlannedAction::trash, std::nullopt, trashQuery,
         querySummary},
        {"delete 99999999999999999999 mb files", QStringLiteral("Downloads"),
         filter(QList{ScanCategory::largeFiles}, std::nullopt, std::nullopt, 100 * MiB), PlannedAction::trash,
         std::nullopt, trashQuery, querySummary},
        {"delete 9999999999999 gb", QStringLiteral("Downloads"),
         filter(QList{ScanCategory::largeFiles}, std::nullopt, std::nullopt, GiB), PlannedAction::trash, std::nullopt,
         trashQuery, querySummary},
        // Digits of another script are found but are no number: "older" gives the age.
        {"delete logs older than \u0663 days", QStringLiteral(".local/state"),
         filter(QList{ScanCategory::logs}, std::nullopt, 30, std::nullopt), PlannedAction::trash, std::nullopt,
         cachesExplanation, cachesSummary},
    };
    for (const ParseCase &testCase : cases)
        expectPlan(testCase);
}

TEST_F(OfflineHeuristicParserTest, TheDefaultFolderIsTakenUnchangedAndTheFolderWordsStillWin)
{
    const OfflineHeuristicParser parser(m_clock);
    const QString given = QStringLiteral("/srv/shared/../inbox/");
    EXPECT_EQ(parser.parse(QStringLiteral("find big files"), given).steps().at(0).targetFolder(), given);
    EXPECT_EQ(parser.parse(QStringLiteral("find big files on the desktop"), given).steps().at(0).targetFolder(),
              m_home.filePath(QStringLiteral("Desktop")));
}

TEST(OfflineHeuristicParserLayoutTest, AHomeLaidOutAsDesignedKeepsItsLibraryFolders)
{
    testing::TemporaryHome home;
    const QString caches = home.makeFolder(QStringLiteral("Library/Caches"));
    home.makeFolder(QStringLiteral(".cache"));
    const CleaningPlan plan = OfflineHeuristicParser().parse(QStringLiteral("clear my caches"));
    EXPECT_EQ(plan.steps().at(0).targetFolder(), caches);
}

} // namespace
} // namespace halvane
