#include <optional>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "HalvaneCore/Agent/CandidateFileCollector.h"
#include "HalvaneCore/Agent/CleaningPlanSchema.h"
#include "HalvaneCore/Agent/OfflineHeuristicParser.h"
#include "HalvaneCore/Agent/PlanExecutor.h"
#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"
#include "support/TrashCli.h"

namespace halvane {
namespace {

// The agent's whole road on a home of its own, as the agent screen drives it: a request in
// plain words, the offline parser's plan, the candidates of its folders, the dry run, the
// user's confirmation, execution into the real freedesktop Trash and one journal run.
class PlanExecutionRoadTest : public ::testing::Test
{
protected:
    QString aged(const QString &relativePath, qint64 days, qint64 size)
    {
        const QString path = m_home.makeFile(relativePath, QByteArray(size, 's'));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime modified = QDateTime::currentDateTimeUtc().addDays(-days);
        EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        return path;
    }

    // The request's plan, validated, and its dry-run rows over the managed folders.
    QList<PlanMatchResult> planAndDryRun(const QString &request)
    {
        const CleaningPlan &plan = m_plan.emplace(OfflineHeuristicParser().parse(request));
        EXPECT_NO_THROW(CleaningPlanSchema::validate(plan));
        m_managed = m_access.getManagedFolderURLs();
        const QList<FileItem> candidates = CandidateFileCollector::collect(
            CandidateFileCollector::foldersToWalk(plan, m_managed), CandidateFileCollector::agentScreenCap);
        return m_executor.dryRun(plan, candidates);
    }

    // What trash-list says came from below folder: the original paths, sorted.
    static QStringList trashedFrom(const QString &folder)
    {
        QStringList originals;
        for (const QString &line : testing::trashListLines(folder))
            originals.append(line.section(u' ', 2)); // after the deletion date and time
        originals.sort();
        return originals;
    }

    testing::TemporaryHome m_home;
    testing::InMemoryPreferencesStore m_preferences; // nothing granted: the standard folders serve
    FileAccessService m_access{m_preferences};
    FreedesktopTrash m_trash{Clock::system()};
    TrashMover m_mover{m_trash};
    UndoJournal m_journal{m_trash, Clock::system(), m_home.makeFolder(QStringLiteral("journal"))};
    PlanExecutor m_executor{m_mover};
    std::optional<CleaningPlan> m_plan;
    QStringList m_managed;
};

TEST_F(PlanExecutionRoadTest, OldScreenshotsOnTheDesktopGoToTheTrashAndTheNewOnesStay)
{
    const QString desktop = m_home.makeFolder(QStringLiteral("Desktop"));
    m_home.makeFolder(QStringLiteral("Downloads"));
    const QString old = aged(QStringLiteral("Desktop/Screenshot 2026-02-01 at 10.00.00.png"), 20, 1000);
    const QString older = aged(QStringLiteral("Desktop/Screenshot from 2026-01-15 09-12-44.jpg"), 40, 2000);
    const QString inAFolder = aged(QStringLiteral("Desktop/Shots/Screenshot 2025-12-24.png"), 80, 400);
    const QString recent = aged(QStringLiteral("Desktop/Screenshot 2026-03-10 at 08.00.00.png"), 3, 800);
    const QString fifteenDays = aged(QStringLiteral("Desktop/Screenshot fifteen.png"), 15, 50);
    const QString thirteenDays = aged(QStringLiteral("Desktop/Screenshot thirteen.png"), 13, 60);
    const QString photo = aged(QStringLiteral("Desktop/holiday.png"), 60, 900);
    const QString elsewhere = aged(QStringLiteral("Downloads/Screenshot elsewhere.png"), 60, 700);

    QList<PlanMatchResult> rows = planAndDryRun(QStringLiteral("Delete screenshots older than 2 weeks on my Desktop"));
    const CleaningPlan &plan = *m_plan;
    ASSERT_EQ(plan.steps().size(), 1);
    EXPECT_EQ(plan.steps()[0].targetFolder(), desktop);
    EXPECT_EQ(plan.steps()[0].action(), PlannedAction::trash);
    EXPECT_TRUE(m_managed.contains(desktop));

    QStringList matched;
    for (const PlanMatchResult &row : rows) {
        matched.append(row.item().url());
        // Screenshots are for review: executable, but waiting for the user's choice.
        EXPECT_EQ(row.item().category(), ScanCategory::screenshots);
        EXPECT_TRUE(row.canExecute());
        EXPECT_FALSE(row.isSelected());
        EXPECT_EQ(row.explanation(), QStringLiteral("Move screenshots older than 14 days to Trash."));
    }
    matched.sort();
    QStringList expected{old, older, inAFolder, fifteenDays};
    expected.sort();
    ASSERT_EQ(matched, expected);

    // The user chooses every row and confirms.
    for (PlanMatchResult &row : rows)
        row.setSelected(true);
    const PlanExecutionSummary summary = m_executor.execute(rows, m_journal, m_managed);
    EXPECT_EQ(summary.itemsProcessed(), 4);
    EXPECT_EQ(summary.bytesReclaimed(), 1000 + 2000 + 400 + 50);

    for (const QString &trashed : expected)
        EXPECT_FALSE(QFileInfo::exists(trashed)) << trashed.toStdString();
    for (const QString &kept : {recent, thirteenDays, photo, elsewhere})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_EQ(trashedFrom(m_home.path()), expected);

    const QList<CleanupRunSummary> runs = m_journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].runId(), summary.batchId());
    EXPECT_EQ(runs[0].itemCount(), 4);
    EXPECT_EQ(runs[0].totalBytes(), 3450);
}

// On a Linux home "caches" is the XDG cache folder: its cache folders are chosen as safe
// (preselected), each goes to the Trash whole, and the developer and browser caches that
// the request did not name stay.
TEST_F(PlanExecutionRoadTest, ClearMyCachesTrashesTheCacheFoldersOfTheLinuxHome)
{
    m_home.makeFolder(QStringLiteral("Documents"));
    const QString cache = m_home.makeFolder(QStringLiteral(".cache"));
    const QString thumbnails = cache + QStringLiteral("/thumbnails");
    const QString fontconfig = cache + QStringLiteral("/fontconfig");
    const QString normal = aged(QStringLiteral(".cache/thumbnails/normal/0a1b.png"), 2, 1000);
    const QString large = aged(QStringLiteral(".cache/thumbnails/large/2c3d.png"), 9, 2000);
    const QString fonts = aged(QStringLiteral(".cache/fontconfig/f0e1-le64.cache-9"), 30, 300);
    const QString pip = aged(QStringLiteral(".cache/pip/http/blob"), 30, 5000);
    const QString firefox = aged(QStringLiteral(".cache/mozilla/firefox/abc.default/cache2/entry"), 30, 700);
    const QString document = aged(QStringLiteral("Documents/notes.txt"), 30, 10);

    const QList<PlanMatchResult> rows = planAndDryRun(QStringLiteral("clear my caches"));
    const CleaningPlan &plan = *m_plan;
    ASSERT_EQ(plan.steps().size(), 1);
    EXPECT_EQ(plan.steps()[0].targetFolder(), cache);
    EXPECT_EQ(plan.steps()[0].filter().categories(), QList{ScanCategory::caches});
    EXPECT_TRUE(m_managed.contains(cache));

    QStringList matched;
    for (const PlanMatchResult &row : rows) {
        matched.append(row.item().url());
        // Caches are safe: preselected, as the dry run's rule says.
        EXPECT_EQ(row.item().category(), ScanCategory::caches) << row.item().url().toStdString();
        EXPECT_EQ(row.item().riskLabel(), RiskLabel::safe);
        EXPECT_TRUE(row.isSelected());
        EXPECT_TRUE(row.canExecute());
    }
    matched.sort();
    QStringList expectedRows{thumbnails,         thumbnails + QStringLiteral("/normal"), normal,
                             thumbnails + QStringLiteral("/large"), large, fontconfig, fonts};
    expectedRows.sort();
    ASSERT_EQ(matched, expectedRows);

    // Confirmed as the dry run left the rows.
    const PlanExecutor::Execution execution = m_executor.executeWithReport(rows, m_journal, m_managed);
    EXPECT_TRUE(execution.skipped.isEmpty());
    EXPECT_EQ(execution.summary.itemsProcessed(), 2); // each cache folder, whole
    EXPECT_EQ(execution.summary.bytesReclaimed(), 1000 + 2000 + 300);
    EXPECT_FALSE(QFileInfo::exists(thumbnails));
    EXPECT_FALSE(QFileInfo::exists(fontconfig));
    for (const QString &kept : {pip, firefox, document})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_EQ(trashedFrom(cache), (QStringList{fontconfig, thumbnails}));

    const QList<CleanupRunSummary> runs = m_journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].runId(), execution.summary.batchId());
    EXPECT_EQ(runs[0].itemCount(), 2);

    // The history puts the run back as a whole.
    const UndoJournal::RestoreResult restored = m_journal.restoreRun(execution.summary.batchId());
    EXPECT_EQ(restored.restoredCount, 2);
    EXPECT_TRUE(QFileInfo::exists(normal));
    EXPECT_TRUE(QFileInfo::exists(large));
    EXPECT_TRUE(QFileInfo::exists(fonts));
    EXPECT_TRUE(trashedFrom(cache).isEmpty());
}

} // namespace
} // namespace halvane
