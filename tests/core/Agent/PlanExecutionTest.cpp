/*
 * Exercises PlanExecutor::executeWithReport against a temporary home, the freedesktop Trash and an
 * UndoJournal, all sharing one ManualClock so timestamps are predictable. Each test builds
 * PlanMatchResult rows by hand with the fixture helpers and runs them against the managed roots,
 * which are Downloads and Archive unless a test passes others. It then checks the file tree, the
 * Trash listing, the summary, the skipped report and the journal. Together the tests pin down
 * which rows run, where moves land, how name clashes are numbered, which destinations are refused
 * without side effects, and when a folder is trashed whole.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "HalvaneCore/Agent/PlanExecutor.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/FolderTree.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"
#include "support/TrashCli.h"

namespace halvane {
namespace {

// Reads the whole file. A missing or unopenable path yields an empty array, so a content check on
// a file that was moved away fails instead of matching.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A real home with the real freedesktop Trash and a real journal: execution moves files.
class PlanExecutionTest : public ::testing::Test
{
protected:
    // A file of size bytes; its row's item says the same size.
    QString file(const QString &relativePath, qint64 size = 10)
    {
        // The content is size copies of 'x', so restore checks can compare exact bytes; for
        // example, first.log must come back as 100 'x'.
        return m_home.makeFile(relativePath, QByteArray(size, 'x'));
    }

    // The size is read from disk for files and is 0 for folders. The 300 bytes journaled for
    // Downloads/Old in the folder test therefore come from the executor counting the folder's
    // contents. The fixed timestamps keep the rows independent of the real file times.
    static FileItem item(const QString &path, RiskLabel risk = RiskLabel::safe,
                         ScanCategory category = ScanCategory::caches)
    {
        const QDateTime modified(QDate(2026, 1, 1), QTime(12, 0), QTimeZone::utc());
        const QFileInfo info(path);
        return FileItem(QUuid::createUuid(), path, std::nullopt, info.isFile() ? info.size() : 0, modified, modified,
                        std::nullopt, category, risk, std::nullopt, false);
    }

    // A selected trash row. With the default safe label it runs; with RiskLabel::manual it stays
    // selected but is never carried out, as the first test shows.
    static PlanMatchResult trashRow(const QString &path, RiskLabel risk = RiskLabel::safe)
    {
        return PlanMatchResult(QUuid::createUuid(), item(path, risk), PlannedAction::trash, std::nullopt,
                               QStringLiteral("Trash it."), true);
    }

    // A selected move row labelled review and manualReview. It still runs, so review risk does not
    // block a move the way manual risk blocks a trash row. A nullopt destination gives a skipped
    // row.
    static PlanMatchResult moveRow(const QString &path, std::optional<QString> destination)
    {
        return PlanMatchResult(QUuid::createUuid(), item(path, RiskLabel::review, ScanCategory::manualReview),
                               PlannedAction::move, std::move(destination), QStringLiteral("Move it."), true);
    }

    // value_or replaces only nullopt. An explicit empty list therefore stays empty, which
    // NoAllowedFoldersTouchNothing relies on.
    PlanExecutor::Execution execute(const QList<PlanMatchResult> &rows, std::optional<QStringList> roots = std::nullopt)
    {
        return m_executor.executeWithReport(rows, m_journal, roots.value_or(m_managed));
    }

    // Everything in the home but the journal's folder.
    QStringList homeTree() const
    {
        // Drops the journal's own folder, so before/after comparisons see only the user's files
        // and not what the journal keeps there.
        QStringList lines = testing::folderTree(m_home.path());
        lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("journal/")); });
        return lines;
    }

    testing::TemporaryHome m_home;
    // One manual clock feeds the Trash, the journal and the executor, so the summary's timestamp
    // equals m_clock.now() exactly.
    testing::ManualClock m_clock;
    // Members are initialised in declaration order. The Trash and the mover exist before the
    // journal and executor that are given them, and the home exists before its folders are made.
    FreedesktopTrash m_trash{m_clock};
    TrashMover m_mover{m_trash};
    UndoJournal m_journal{m_trash, m_clock, m_home.makeFolder(QStringLiteral("journal"))};
    PlanExecutor m_executor{m_mover, m_clock};
    QString m_downloads = m_home.makeFolder(QStringLiteral("Downloads"));
    QString m_archive = m_home.makeFolder(QStringLiteral("Archive"));
    QString m_elsewhere = m_home.makeFolder(QStringLiteral("Elsewhere"));
    // Elsewhere is left out on purpose, so it serves as the place outside the managed folders in
    // the refusal tests.
    QStringList m_managed{m_downloads, m_archive};
};

TEST_F(PlanExecutionTest, TrashAndMoveRowsAreOneJournalRunThatRestoreRunPutsBack)
{
    const QString first = file(QStringLiteral("Downloads/first.log"), 100);
    const QString second = file(QStringLiteral("Downloads/second.log"), 300);
    const QString report = file(QStringLiteral("Downloads/report.pdf"), 50);
    const QString notChosen = file(QStringLiteral("Downloads/not chosen.log"));
    const QString manual = file(QStringLiteral("Downloads/manual.log"));
    const QString reviewed = file(QStringLiteral("Downloads/reviewed.txt"));

    // Outcomes per row: first and second are trashed and report is moved. notChosen is unselected,
    // manual is selected but not executable, and reviewed is only for review. That gives 3 items
    // and 100 + 300 = 400 bytes, since the move reclaims none.
    PlanMatchResult left = trashRow(notChosen);
    left.setSelected(false);
    PlanMatchResult manualRow = trashRow(manual, RiskLabel::manual);
    manualRow.setSelected(true); // selected, but never executable
    const PlanMatchResult reviewRow(QUuid::createUuid(), item(reviewed), PlannedAction::review, std::nullopt,
                                    QStringLiteral("Look."), true);
    ASSERT_TRUE(reviewRow.isSelected());
    const QList<PlanMatchResult> rows{trashRow(first), left, moveRow(report, m_downloads), manualRow, reviewRow,
                                      trashRow(second)};

    const PlanExecutor::Execution execution = execute(rows);
    const PlanExecutionSummary &summary = execution.summary;
    EXPECT_EQ(summary.itemsProcessed(), 3);
    EXPECT_EQ(summary.bytesReclaimed(), 400); // the trashed ones only
    EXPECT_EQ(summary.timestamp(), m_clock.now());
    EXPECT_TRUE(execution.skipped.isEmpty());

    // A move into the file's own folder lands in its category subfolder, here Documents/PDFs for a
    // PDF.
    const QString sorted = m_downloads + QStringLiteral("/Documents/PDFs/report.pdf");
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_EQ(contentOf(sorted), QByteArray(50, 'x'));
    for (const QString &untouched : {notChosen, manual, reviewed})
        EXPECT_TRUE(QFileInfo::exists(untouched)) << untouched.toStdString();
    // Only the two trashed files reach the Trash; the moved PDF does not.
    EXPECT_EQ(testing::trashListLines(m_downloads).size(), 2);

    // One run, in row order, trash and move entries alike.
    const QList<CleanupRunSummary> runs = m_journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].runId(), summary.batchId());
    EXPECT_EQ(runs[0].itemCount(), 3);
    // Entries follow row order, skipping rows that did not run, so report sits between first and
    // second.
    const QList<JournalEntry> entries = m_journal.getEntries(summary.batchId());
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].originalURL(), first);
    EXPECT_EQ(entries[0].action(), JournalAction::trashed);
    EXPECT_EQ(entries[0].fileSize(), 100);
    EXPECT_EQ(entries[1].originalURL(), report);
    // For a moved entry, trashedURL holds where the file went, and restoreRun brings it back from
    // there.
    EXPECT_EQ(entries[1].trashedURL(), sorted);
    EXPECT_EQ(entries[1].action(), JournalAction::moved);
    EXPECT_EQ(entries[1].fileSize(), 50);
    EXPECT_EQ(entries[2].originalURL(), second);
    EXPECT_EQ(entries[2].action(), JournalAction::trashed);

    // Restore covers both kinds: trashed files leave the Trash and the PDF returns to Downloads,
    // leaving nothing at its destination.
    const UndoJournal::RestoreResult restored = m_journal.restoreRun(summary.batchId());
    EXPECT_EQ(restored.restoredCount, 3);
    EXPECT_TRUE(restored.warnings.isEmpty()) << restored.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contentOf(first), QByteArray(100, 'x'));
    EXPECT_EQ(contentOf(second), QByteArray(300, 'x'));
    EXPECT_EQ(contentOf(report), QByteArray(50, 'x'));
    EXPECT_FALSE(QFileInfo::exists(sorted));
    EXPECT_TRUE(testing::trashListLines(m_downloads).isEmpty());
}

TEST_F(PlanExecutionTest, AMoveGoesIntoItsDestinationOrIntoTheCategoryFolderOfItsOwnFolder)
{
    // Destinations are normalised: a trailing slash, a "." segment and a leading "~" all name the
    // same folder. Only the file's own folder gets the category subfolder, and a missing folder
    // below a managed root is created.
    const struct
    {
        const char *label;
        QString destination;
        QString expected; // relative to the home
    } cases[] = {
        {"its own folder: the category folder", m_downloads, QStringLiteral("Downloads/Documents/PDFs/report.pdf")},
        {"with a trailing slash", m_downloads + u'/', QStringLiteral("Downloads/Documents/PDFs/report.pdf")},
        {"with a dot", m_downloads + QStringLiteral("/./"), QStringLiteral("Downloads/Documents/PDFs/report.pdf")},
        {"written from the home", QStringLiteral("~/Downloads"), QStringLiteral("Downloads/Documents/PDFs/report.pdf")},
        {"another folder: directly in it", m_archive, QStringLiteral("Archive/report.pdf")},
        {"another folder from the home", QStringLiteral("~/Archive"), QStringLiteral("Archive/report.pdf")},
        {"a folder still to be made", QStringLiteral("~/Archive/2026/March"),
         QStringLiteral("Archive/2026/March/report.pdf")},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // The file is made anew on each pass, and its moved copy is removed at the end, so every
        // case starts from the same Downloads/report.pdf.
        const QString report = file(QStringLiteral("Downloads/report.pdf"));
        const PlanExecutor::Execution execution = execute({moveRow(report, testCase.destination)});
        EXPECT_EQ(execution.summary.itemsProcessed(), 1);
        // A move frees no space, so bytesReclaimed stays 0 even though one item was processed.
        EXPECT_EQ(execution.summary.bytesReclaimed(), 0);
        EXPECT_FALSE(QFileInfo::exists(report));
        EXPECT_TRUE(QFileInfo::exists(m_home.filePath(testCase.expected)));
        const QList<JournalEntry> entries = m_journal.getEntries(execution.summary.batchId());
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0].trashedURL(), m_home.filePath(testCase.expected));
        QFile::remove(m_home.filePath(testCase.expected));
    }
}

// A designed place names its Linux counterpart: the user's pictures folder has another name.
TEST_F(PlanExecutionTest, ADesignedPlaceInTheDestinationIsItsLinuxCounterpart)
{
    // user-dirs.dirs maps the pictures folder to Bilder. The test expects ~/Pictures in a plan to
    // resolve there rather than to a literal Pictures folder.
    m_home.makeFile(QStringLiteral(".config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    const QString pictures = m_home.makeFolder(QStringLiteral("Bilder"));
    const QString shot = file(QStringLiteral("Downloads/Screenshot 1.png"));
    const PlanExecutor::Execution execution =
        execute({moveRow(shot, QStringLiteral("~/Pictures/Screenshots"))}, QStringList{m_downloads, pictures});
    EXPECT_EQ(execution.summary.itemsProcessed(), 1);
    EXPECT_TRUE(QFileInfo::exists(pictures + QStringLiteral("/Screenshots/Screenshot 1.png")));
    EXPECT_FALSE(QFileInfo::exists(m_home.filePath(QStringLiteral("Pictures"))));
}

TEST_F(PlanExecutionTest, AClashGivesTheFirstFreeNumberedName)
{
    // The number goes before the last extension only, so archive.tar.gz becomes archive.tar
    // (1).gz. A name with no extension, or with only a leading dot, gets the suffix at the end.
    // Taken numbers are passed over, so photo.jpg, with photo (1).jpg already present, becomes
    // photo (2).jpg.
    const struct
    {
        QString name;
        QStringList alreadyThere;
        QString expected;
    } cases[] = {
        {QStringLiteral("archive.tar.gz"), {QStringLiteral("archive.tar.gz")}, QStringLiteral("archive.tar (1).gz")},
        {QStringLiteral("README"), {QStringLiteral("README")}, QStringLiteral("README (1)")},
        {QStringLiteral(".profile"), {QStringLiteral(".profile")}, QStringLiteral(".profile (1)")},
        {QStringLiteral("photo.jpg"), {QStringLiteral("photo.jpg"), QStringLiteral("photo (1).jpg")},
         QStringLiteral("photo (2).jpg")},
    };
    QList<PlanMatchResult> rows;
    for (const auto &testCase : cases) {
        for (const QString &taken : testCase.alreadyThere)
            m_home.makeFile(QStringLiteral("Archive/") + taken, "taken");
        rows.append(moveRow(m_home.makeFile(QStringLiteral("Downloads/") + testCase.name, "moved"), m_archive));
    }
    // All four moves run in one execution into Archive. Every file already there keeps its "taken"
    // content, so nothing is overwritten.
    const PlanExecutor::Execution execution = execute(rows);
    EXPECT_EQ(execution.summary.itemsProcessed(), 4);
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name.toStdString());
        EXPECT_EQ(contentOf(m_archive + u'/' + testCase.expected), "moved");
        for (const QString &taken : testCase.alreadyThere)
            EXPECT_EQ(contentOf(m_archive + u'/' + taken), "taken");
    }
}

// The destination comes from the plan, perhaps from an online service: a destination that
// may not be used moves nothing and creates nothing, and the row is reported.
TEST_F(PlanExecutionTest, ARefusedDestinationMovesAndCreatesNothing)
{
    // A unique path under the temp folder, checked after each case to show that no refused
    // destination was created outside the home.
    const QString outsideTheHome = QDir::tempPath() + QStringLiteral("/halvane-plan-destination-")
                                   + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A link inside Downloads pointing to Elsewhere. A path through it reads as managed text but
    // leads outside, so the executor must judge the real location.
    ASSERT_TRUE(QFile::link(m_elsewhere, m_downloads + QStringLiteral("/escape")));
    const struct
    {
        const char *label;
        QString destination;
    } cases[] = {
        {"a folder outside the managed folders", m_elsewhere},
        {"a new folder outside the managed folders", QStringLiteral("~/Music/Sorted")},
        {"outside the home", outsideTheHome},
        {"the home alone", QStringLiteral("~")},
        {"the home with a slash", QStringLiteral("~/")},
        {"the home as a path", m_home.path()},
        {"a relative path", QStringLiteral("Archive")},
        {"a relative path inside", QStringLiteral("Downloads/Sorted")},
        {"another user's home", QStringLiteral("~root/Sorted")},
        {"empty", QString()},
        {"blank", QStringLiteral("   ")},
        {"up and out", QStringLiteral("~/Downloads/../../outside")},
        {"up and into another managed folder", QStringLiteral("~/Downloads/../Archive")},
        {"up from an absolute path", m_downloads + QStringLiteral("/../Elsewhere")},
        {"up at the end", m_archive + QStringLiteral("/sub/..")},
        {"a protected place", QStringLiteral("~/.ssh")},
        {"settings", QStringLiteral("~/.config/autostart")},
        {"a system folder", QStringLiteral("/etc/cron.d")},
        {"a link out of the managed folders", QStringLiteral("~/Downloads/escape/Sorted")},
    };
    // For each case the home tree must be unchanged: a refusal creates no folder, not even part of
    // a path. The row is reported at index 0 with its path, isRefusal set and a non-empty message.
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        const QString report = file(QStringLiteral("Downloads/report.pdf"));
        const QStringList before = homeTree();
        const PlanExecutor::Execution execution = execute({moveRow(report, testCase.destination)});
        EXPECT_EQ(execution.summary.itemsProcessed(), 0);
        EXPECT_EQ(homeTree(), before);
        EXPECT_FALSE(QFileInfo::exists(outsideTheHome));
        ASSERT_EQ(execution.skipped.size(), 1);
        EXPECT_EQ(execution.skipped[0].index, 0);
        EXPECT_EQ(execution.skipped[0].path, report);
        EXPECT_TRUE(execution.skipped[0].isRefusal);
        EXPECT_FALSE(execution.skipped[0].message.isEmpty());
    }
    // With every row refused, no journal run is written.
    EXPECT_TRUE(m_journal.getRuns().isEmpty());
}

// The home itself is never a destination, even where everything below it is allowed: its
// category folder ("~/Documents/PDFs") would be allowed, the home is not.
TEST_F(PlanExecutionTest, TheHomeIsNoDestinationEvenWhenItIsManaged)
{
    m_home.makeFolder(QStringLiteral("Documents"));
    const QString loose = file(QStringLiteral("loose.pdf"));
    const QStringList before = homeTree();
    for (const QString &destination : {QStringLiteral("~"), m_home.path(), m_home.path() + u'/'}) {
        SCOPED_TRACE(destination.toStdString());
        // loose.pdf sits directly in the home, which here is the only managed root.
        const PlanExecutor::Execution execution = execute({moveRow(loose, destination)}, QStringList{m_home.path()});
        EXPECT_EQ(execution.summary.itemsProcessed(), 0);
        ASSERT_EQ(execution.skipped.size(), 1);
        EXPECT_TRUE(execution.skipped[0].isRefusal);
        EXPECT_EQ(homeTree(), before);
    }
}

// A category folder is checked like the destination: one that is a link out of the managed
// folders refuses the row before anything is made, there or elsewhere.
TEST_F(PlanExecutionTest, ACategoryFolderThatLeadsOutIsRefused)
{
    // Downloads/Documents links to Elsewhere, so report.pdf's category folder would be reached
    // through the link. The empty Elsewhere shows that PDFs was never created there.
    ASSERT_TRUE(QFile::link(m_elsewhere, m_downloads + QStringLiteral("/Documents")));
    const QString report = file(QStringLiteral("Downloads/report.pdf"));
    const QStringList before = homeTree();
    const PlanExecutor::Execution execution = execute({moveRow(report, m_downloads)});
    EXPECT_EQ(execution.summary.itemsProcessed(), 0);
    ASSERT_EQ(execution.skipped.size(), 1);
    EXPECT_TRUE(execution.skipped[0].isRefusal);
    EXPECT_EQ(homeTree(), before);
    EXPECT_TRUE(QDir(m_elsewhere).isEmpty());
}

TEST_F(PlanExecutionTest, AMoveRowWithoutDestinationIsSkipped)
{
    const QString report = file(QStringLiteral("Downloads/report.pdf"));
    const PlanExecutor::Execution execution = execute({moveRow(report, std::nullopt)});
    EXPECT_EQ(execution.summary.itemsProcessed(), 0);
    ASSERT_EQ(execution.skipped.size(), 1);
    // isRefusal stays false here, as for the skipped folder below. The refusal tests set it for
    // destinations or items outside the allowed folders.
    EXPECT_FALSE(execution.skipped[0].isRefusal);
    EXPECT_TRUE(QFileInfo::exists(report));
}

TEST_F(PlanExecutionTest, AnItemOutsideTheManagedFoldersIsRefused)
{
    const QString stray = file(QStringLiteral("Elsewhere/stray.log"));
    const QString other = file(QStringLiteral("Elsewhere/other.pdf"));
    // Both rows are refused because the items lie in Elsewhere, even though Archive is an allowed
    // destination for the move.
    const PlanExecutor::Execution execution = execute({trashRow(stray), moveRow(other, m_archive)});
    EXPECT_EQ(execution.summary.itemsProcessed(), 0);
    ASSERT_EQ(execution.skipped.size(), 2);
    EXPECT_TRUE(execution.skipped[0].isRefusal);
    EXPECT_TRUE(execution.skipped[1].isRefusal);
    EXPECT_TRUE(QFileInfo::exists(stray));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(QDir(m_archive).isEmpty());
}

TEST_F(PlanExecutionTest, NoAllowedFoldersTouchNothing)
{
    const QString log = file(QStringLiteral("Downloads/a.log"), 100);
    const QString report = file(QStringLiteral("Downloads/report.pdf"));
    const QStringList before = homeTree();
    // An empty root list allows nothing: both rows are dropped, and no journal run or Trash files
    // folder appears. Yet the summary still carries a fresh batch id.
    const PlanExecutor::Execution execution = execute({trashRow(log), moveRow(report, m_archive)}, QStringList());
    EXPECT_EQ(execution.summary.itemsProcessed(), 0);
    EXPECT_EQ(execution.summary.bytesReclaimed(), 0);
    EXPECT_FALSE(execution.summary.batchId().isNull());
    EXPECT_EQ(homeTree(), before);
    EXPECT_TRUE(m_journal.getRuns().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(FreedesktopTrash::homeTrashPath() + QStringLiteral("/files")));
}

TEST_F(PlanExecutionTest, AFileGoneSinceTheDryRunIsSkippedAndTheRestGoesOn)
{
    const QString gone = file(QStringLiteral("Downloads/gone.log"));
    const QString goneToo = file(QStringLiteral("Downloads/gone.pdf"));
    const QString kept = file(QStringLiteral("Downloads/kept.log"), 30);
    const QList<PlanMatchResult> rows{trashRow(gone), moveRow(goneToo, m_archive), trashRow(kept)};
    // Removed after the rows are built, as when files vanish between the dry run and confirmation.
    // Their rows are skipped, and their sizes are not counted.
    ASSERT_TRUE(QFile::remove(gone));
    ASSERT_TRUE(QFile::remove(goneToo));
    const PlanExecutor::Execution execution = execute(rows);
    EXPECT_EQ(execution.summary.itemsProcessed(), 1);
    EXPECT_EQ(execution.summary.bytesReclaimed(), 30);
    ASSERT_EQ(execution.skipped.size(), 2);
    EXPECT_EQ(execution.skipped[0].index, 0);
    // A skip keeps the row's index in the input list, so a caller can match it to its row. Only
    // kept.log is journaled.
    EXPECT_EQ(execution.skipped[1].index, 1);
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_EQ(m_journal.getEntries(execution.summary.batchId()).size(), 1);
}

// The walk gives a folder and what is inside it as rows of their own.
TEST_F(PlanExecutionTest, AFolderGoesToTheTrashWholeOnlyWithEverythingChosenInside)
{
    const QString whole = m_home.makeFolder(QStringLiteral("Downloads/Old"));
    const QString wholeSub = m_home.makeFolder(QStringLiteral("Downloads/Old/sub"));
    const QString a = file(QStringLiteral("Downloads/Old/a.tmp"), 100);
    const QString b = file(QStringLiteral("Downloads/Old/sub/b.tmp"), 200);
    const QString mixed = m_home.makeFolder(QStringLiteral("Downloads/Mixed"));
    const QString chosen = file(QStringLiteral("Downloads/Mixed/chosen.tmp"), 40);
    const QString leftOut = file(QStringLiteral("Downloads/Mixed/left out.tmp"), 8);
    PlanMatchResult leftOutRow = trashRow(leftOut);
    leftOutRow.setSelected(false);
    // A second row for the same item (two steps over one folder) is carried out once.
    const QList<PlanMatchResult> rows{trashRow(whole), trashRow(a),      trashRow(wholeSub), trashRow(b),
                                      trashRow(b),     trashRow(mixed), trashRow(chosen),   leftOutRow};

    // Old goes whole because a, sub and b are all chosen, and b's second row runs only once. Mixed
    // is skipped because left out.tmp is unselected, while chosen.tmp goes alone. That gives 2
    // items and 100 + 200 + 40 = 340 bytes.
    const PlanExecutor::Execution execution = execute(rows);
    EXPECT_EQ(execution.summary.itemsProcessed(), 2);         // Old, with everything in it, and chosen.tmp
    EXPECT_EQ(execution.summary.bytesReclaimed(), 100 + 200 + 40);
    ASSERT_EQ(execution.skipped.size(), 1);
    EXPECT_EQ(execution.skipped[0].path, mixed);
    EXPECT_FALSE(execution.skipped[0].isRefusal);
    EXPECT_FALSE(QFileInfo::exists(whole));
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_TRUE(QFileInfo::exists(leftOut));
    QStringList listed;
    for (const QString &line : testing::trashListLines(m_downloads))
        listed.append(line.section(u' ', 2)); // after the deletion date and time
    listed.sort();
    EXPECT_EQ(listed, (QStringList{chosen, whole}));

    const QList<JournalEntry> entries = m_journal.getEntries(execution.summary.batchId());
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].originalURL(), whole);
    // The folder's entry records 300 bytes, the sum of a.tmp and b.tmp, although its row's item
    // says 0.
    EXPECT_EQ(entries[0].fileSize(), 300);
    // Restoring the whole folder brings back the nested b.tmp with its content.
    EXPECT_EQ(m_journal.restoreRun(execution.summary.batchId()).restoredCount, 2);
    EXPECT_EQ(contentOf(b), QByteArray(200, 'x'));
}

// A folder holding an item that is to be moved, or only reviewed, is not trashed with it.
TEST_F(PlanExecutionTest, AFolderHoldingARowToMoveOrReviewIsNotTrashed)
{
    const QString folder = m_home.makeFolder(QStringLiteral("Downloads/Box"));
    const QString toMove = file(QStringLiteral("Downloads/Box/keep.pdf"));
    const QString reviewed = file(QStringLiteral("Downloads/Box/look.txt"));
    const PlanMatchResult reviewRow(QUuid::createUuid(), item(reviewed), PlannedAction::review, std::nullopt,
                                    QStringLiteral("Look."), true);
    // Box is not trashed because keep.pdf inside it is to be moved and look.txt only reviewed. The
    // move still runs, so one item is processed and Box is the single skipped row.
    const PlanExecutor::Execution execution = execute({trashRow(folder), moveRow(toMove, m_archive), reviewRow});
    EXPECT_EQ(execution.summary.itemsProcessed(), 1);
    EXPECT_TRUE(QFileInfo::exists(reviewed));
    EXPECT_TRUE(QFileInfo::exists(m_archive + QStringLiteral("/keep.pdf")));
    ASSERT_EQ(execution.skipped.size(), 1);
    EXPECT_EQ(execution.skipped[0].path, folder);
}

} // namespace
} // namespace halvane
