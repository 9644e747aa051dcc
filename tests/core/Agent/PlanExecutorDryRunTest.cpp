/*
 * Checks the plan executor's dry run and the static filter test it relies on. The dry run pairs
 * each candidate file with the first plan step whose folder and filter take it. Small helpers
 * build file items, steps and plans with fresh ids and fixed text, so each case states only what
 * it varies. The filter cases call PlanExecutor::matches directly against one fixed reference
 * time. The fixture cases build real files, folders and links in a temporary home, and run dryRun
 * with a trash mover over a recording trash and a manual clock whose time sets every age.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QFile>
#include <QTimeZone>

#include "HalvaneCore/Agent/PlanExecutor.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/RecordingTrash.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Fixed UTC instant used as the current time throughout. The manual clock starts here and every
// default modification date is set relative to it, so age filters give the same result on any
// machine.
const QDateTime referenceTime(QDate(2026, 3, 14), QTime(12, 0), QTimeZone::utc());

// Builds a file item at the given path with a fresh id. By default it is a safe 100-byte cache
// that is 40 days old at the reference time, old enough to pass the one- and seven-day age filters
// used below.
FileItem item(const QString &path, RiskLabel risk = RiskLabel::safe, ScanCategory category = ScanCategory::caches,
              qint64 size = 100, const QDateTime &modified = referenceTime.addDays(-40))
{
    return FileItem(QUuid::createUuid(), path, std::nullopt, size, modified, modified, std::nullopt, category, risk,
                    std::nullopt, false);
}

// Builds a step with a fresh id. Only move steps are given a destination, and the explanation lets
// a test tell which step produced a row.
CleaningPlanStep step(PlannedAction action, const QString &target, CleaningFilter filter,
                      std::optional<QString> destination = std::nullopt,
                      const QString &explanation = QStringLiteral("e"))
{
    return CleaningPlanStep(QUuid::createUuid(), target, std::move(filter), action, std::move(destination),
                            explanation);
}

// Wraps the steps in a plan with fixed text and the reference time; the tests here depend only on
// the steps and their order.
CleaningPlan plan(QList<CleaningPlanStep> steps)
{
    return CleaningPlan(QUuid::createUuid(), QStringLiteral("g"), std::move(steps), QStringLiteral("s"), true,
                        referenceTime);
}

// Filter constrained by extension alone. Entries are compared as written apart from letter case,
// so they carry no leading dot.
CleaningFilter extensions(QStringList list)
{
    return CleaningFilter(std::nullopt, std::move(list));
}

// Holds only a minimum size of zero, which every candidate passes, so a step using it is limited
// by its folder and action alone.
const CleaningFilter anything(std::nullopt, std::nullopt, std::nullopt, 0);

// One row of the filter table. The last three fields default to a 100-byte cache that is 40 days
// old, so each row overrides only what it tests.
struct FilterCase
{
    const char *label;
    QString name;
    CleaningFilter filter;
    bool expected;
    ScanCategory category = ScanCategory::caches;
    qint64 size = 100;
    QDateTime modified = referenceTime.addDays(-40);
};

TEST(PlanExecutorTest, TheFilterTestsEveryCriterionItHolds)
{
    const QStringList pdf{QStringLiteral("PDF")};
    // Each row sets one criterion against its edge. A day of age needs 24 whole hours, so 12 hours
    // gives age 0 and fails a minimum of 1. Dates less than a day ahead, and a missing date, count
    // as age 0. The name part is a case-insensitive substring of the file name including its
    // extension.
    const FilterCase cases[] = {
        {"no criterion", QStringLiteral("a.bin"), CleaningFilter(), true},
        {"empty lists do not constrain", QStringLiteral("a.bin"),
         CleaningFilter(QList<ScanCategory>(), QStringList(), std::nullopt, std::nullopt, QString()), true},
        {"category listed", QStringLiteral("a"), CleaningFilter(QList{ScanCategory::logs, ScanCategory::caches}), true},
        {"category not listed", QStringLiteral("a"), CleaningFilter(QList{ScanCategory::logs}), false},
        {"extension in capitals", QStringLiteral("report.pdf"), extensions(pdf), true},
        {"both in capitals", QStringLiteral("Report.PDF"), extensions(pdf), true},
        {"only the last extension", QStringLiteral("archive.pdf.zip"), extensions(pdf), false},
        {"no extension", QStringLiteral("README"), extensions(pdf), false},
        {"no extension, empty entry", QStringLiteral("README"), extensions({QStringLiteral("")}), true},
        {"a leading dot is no extension", QStringLiteral(".pdf"), extensions(pdf), false},
        {"entries are taken as written", QStringLiteral("report.pdf"), extensions({QStringLiteral(".pdf")}), false},
        {"twelve hours is no day", QStringLiteral("a"), CleaningFilter(std::nullopt, std::nullopt, 1), false,
         ScanCategory::caches, 100, referenceTime.addSecs(-12 * 3600)},
        {"one whole day", QStringLiteral("a"), CleaningFilter(std::nullopt, std::nullopt, 1), true,
         ScanCategory::caches, 100, referenceTime.addDays(-1)},
        {"a day in the future fails zero", QStringLiteral("a"), CleaningFilter(std::nullopt, std::nullopt, 0), false,
         ScanCategory::caches, 100, referenceTime.addDays(1)},
        {"hours in the future are age zero", QStringLiteral("a"), CleaningFilter(std::nullopt, std::nullopt, 0), true,
         ScanCategory::caches, 100, referenceTime.addSecs(5 * 3600)},
        {"no modification date is age zero", QStringLiteral("a"), CleaningFilter(std::nullopt, std::nullopt, 1), false,
         ScanCategory::caches, 100, QDateTime()},
        {"one byte short", QStringLiteral("a"), CleaningFilter(std::nullopt, std::nullopt, std::nullopt, 101), false},
        {"exactly the size", QStringLiteral("a"), CleaningFilter(std::nullopt, std::nullopt, std::nullopt, 100), true},
        {"name part, letter case ignored", QStringLiteral("Invoice-March.pdf"),
         CleaningFilter(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("invoice")), true},
        {"name part in the extension", QStringLiteral("Invoice-March.pdf"),
         CleaningFilter(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("h.PD")), true},
        {"name part missing", QStringLiteral("Invoice-March.pdf"),
         CleaningFilter(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("april")), false},
        {"the folder is not the name", QStringLiteral("Invoice-March.pdf"),
         CleaningFilter(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("bills")), false},
        {"all hold but the last", QStringLiteral("Invoice.pdf"),
         CleaningFilter(QList{ScanCategory::caches}, pdf, 1, 1, QStringLiteral("receipt")), false},
    };
    for (const FilterCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Every case shares the folder /data/bills, which lets the last name-part cases show that
        // the folder is not searched.
        const FileItem file = item(QStringLiteral("/data/bills/") + testCase.name, RiskLabel::safe, testCase.category,
                                   testCase.size, testCase.modified);
        EXPECT_EQ(PlanExecutor::matches(file, testCase.filter, referenceTime), testCase.expected);
    }
}

TEST(PlanMatchResultTest, ConstructionDerivesSelectionAndExecutabilityFromActionAndRisk)
{
    // The given flag is the caller's preselection, kept only where action and risk allow. Under
    // trash or review a manual item ends up neither selected nor executable. A move keeps whatever
    // is given, even for a manual item.
    const struct
    {
        PlannedAction action;
        RiskLabel risk;
        bool given;
        bool selected;
        bool executable;
    } cases[] = {
        {PlannedAction::move, RiskLabel::manual, true, true, true},
        {PlannedAction::move, RiskLabel::review, false, false, true},
        {PlannedAction::trash, RiskLabel::safe, true, true, true},
        {PlannedAction::trash, RiskLabel::review, true, true, true},
        {PlannedAction::trash, RiskLabel::manual, true, false, false},
        {PlannedAction::review, RiskLabel::manual, true, false, false},
        {PlannedAction::review, RiskLabel::safe, false, false, true},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(PlannedActions::rawValue(testCase.action).toStdString() + " "
                     + RiskLabels::rawValue(testCase.risk).toStdString());
        PlanMatchResult row(QUuid::createUuid(), item(QStringLiteral("/d/a"), testCase.risk), testCase.action,
                            std::nullopt, QStringLiteral("e"), testCase.given);
        EXPECT_EQ(row.isSelected(), testCase.selected);
        EXPECT_EQ(row.canExecute(), testCase.executable);
        // After construction the switches store what they are given.
        row.setCanExecute(true);
        row.setSelected(true);
        EXPECT_TRUE(row.isSelected());
        EXPECT_TRUE(row.canExecute());
    }
}

// A Linux home with real files: the dry run reads file types and resolves links.
class PlanExecutorDryRunTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, so m_trash and m_clock must stay declared
    // above m_mover and m_executor, which are built from them. Both folders exist before any test
    // adds files.
    PlanExecutorDryRunTest()
        : m_mover(m_trash)
        , m_executor(m_mover, m_clock)
    {
        m_downloads = m_home.makeFolder(QStringLiteral("Downloads"));
        m_desktop = m_home.makeFolder(QStringLiteral("Desktop"));
    }

    // Creates a one-byte file under the temporary home and returns its full path.
    QString file(const QString &relativePath) { return m_home.makeFile(relativePath, "x"); }

    testing::TemporaryHome m_home;
    testing::ManualClock m_clock{referenceTime};
    testing::RecordingTrash m_trash;
    TrashMover m_mover;
    PlanExecutor m_executor;
    QString m_downloads;
    QString m_desktop;
};

TEST_F(PlanExecutorDryRunTest, NoStepsOrNoCandidatesGiveNoRows)
{
    const FileItem candidate = item(file(QStringLiteral("Downloads/a.pdf")));
    // A plan with no steps and an empty candidate list each give an empty result.
    EXPECT_TRUE(m_executor.dryRun(plan({}), {candidate}).isEmpty());
    EXPECT_TRUE(m_executor.dryRun(plan({step(PlannedAction::trash, m_downloads, anything)}), {}).isEmpty());
}

TEST_F(PlanExecutorDryRunTest, AMoveStepTakesOnlyPlainFilesDirectlyInItsFolder)
{
    const QString report = file(QStringLiteral("Downloads/report.pdf"));
    const QString deep = file(QStringLiteral("Downloads/sub/deep.pdf"));
    const QString folder = m_home.makeFolder(QStringLiteral("Downloads/album.pdf"));
    const QString link = m_downloads + QStringLiteral("/link.pdf");
    ASSERT_TRUE(QFile::link(report, link));
    const QString gone = m_downloads + QStringLiteral("/gone.pdf");
    // Only report is a plain file directly in Downloads. The others are a file one level deeper, a
    // folder named like a PDF, a symbolic link to report, and a path never created, so all five
    // pass the extension filter but differ on disk.
    const QList<FileItem> candidates{item(report, RiskLabel::manual), item(deep), item(folder), item(link), item(gone)};

    // Written with a trailing slash and a dot: the folder it names.
    const CleaningPlan movePlan = plan({
        step(PlannedAction::move, m_downloads + QStringLiteral("/./"), extensions({QStringLiteral("pdf")}),
             QStringLiteral("/srv/../Archive/"), QStringLiteral("Move PDFs.")),
        step(PlannedAction::review, m_downloads, extensions({QStringLiteral("pdf")}), std::nullopt,
             QStringLiteral("Look at PDFs.")),
    });
    const QList<PlanMatchResult> rows = m_executor.dryRun(movePlan, candidates);

    // Everything is reviewed; only the plain file directly in the folder is moved (a file
    // that has gone is no plain file, but a review step looks at its name alone).
    ASSERT_EQ(rows.size(), 5);
    // Rows follow candidate order, one per candidate here, falling through to the review step
    // wherever the move step refuses.
    EXPECT_EQ(rows[0].item(), candidates[0]);
    EXPECT_EQ(rows[0].action(), PlannedAction::move);
    // The destination is kept exactly as written, even though the step's target folder was
    // resolved despite its dot and trailing slash.
    EXPECT_EQ(rows[0].destinationFolder(), QStringLiteral("/srv/../Archive/"));
    EXPECT_EQ(rows[0].explanation(), QStringLiteral("Move PDFs."));
    // A manual item under a move step starts selected and executable.
    EXPECT_TRUE(rows[0].isSelected());
    EXPECT_TRUE(rows[0].canExecute());
    for (qsizetype index = 1; index < 5; ++index) {
        SCOPED_TRACE(candidates[index].url().toStdString());
        EXPECT_EQ(rows[index].item(), candidates[index]);
        EXPECT_EQ(rows[index].action(), PlannedAction::review);
        EXPECT_EQ(rows[index].destinationFolder(), std::nullopt);
        EXPECT_EQ(rows[index].explanation(), QStringLiteral("Look at PDFs."));
    }
    // Every row gets its own id, even rows from the same step.
    QSet<QUuid> ids;
    for (const PlanMatchResult &row : rows)
        ids.insert(row.id());
    EXPECT_EQ(ids.size(), rows.size());
}

TEST_F(PlanExecutorDryRunTest, TheFirstMatchingStepWinsAndRowsKeepCandidateOrder)
{
    const QList<FileItem> candidates{
        item(file(QStringLiteral("Desktop/Screenshot 1.png")), RiskLabel::review, ScanCategory::screenshots),
        item(file(QStringLiteral("Downloads/setup.dmg")), RiskLabel::safe, ScanCategory::oldDownloads),
        item(file(QStringLiteral("Downloads/notes.txt")), RiskLabel::safe, ScanCategory::manualReview),
        item(file(QStringLiteral("Desktop/Screenshot 2.png")), RiskLabel::manual, ScanCategory::screenshots),
    };
    // Both steps cover the whole home. setup.dmg passes both and takes the first; notes.txt passes
    // neither and gets no row.
    const CleaningPlan twoSteps = plan({
        step(PlannedAction::trash, m_home.path(), CleaningFilter(QList{ScanCategory::oldDownloads}), std::nullopt,
             QStringLiteral("first")),
        step(PlannedAction::trash, m_home.path(), extensions({QStringLiteral("png"), QStringLiteral("dmg")}),
             std::nullopt, QStringLiteral("second")),
    });
    const QList<PlanMatchResult> rows = m_executor.dryRun(twoSteps, candidates);
    // Three rows because notes.txt is dropped, so rows[2] holds the fourth candidate.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].item().url(), candidates[0].url());
    EXPECT_EQ(rows[0].explanation(), QStringLiteral("second"));
    EXPECT_EQ(rows[1].item().url(), candidates[1].url());
    EXPECT_EQ(rows[1].explanation(), QStringLiteral("first"));
    EXPECT_EQ(rows[2].item().url(), candidates[3].url());
    // Preselection: safe selected; review executable but cleared; manual neither.
    EXPECT_EQ(std::pair(rows[0].isSelected(), rows[0].canExecute()), std::pair(false, true));
    EXPECT_EQ(std::pair(rows[1].isSelected(), rows[1].canExecute()), std::pair(true, true));
    EXPECT_EQ(std::pair(rows[2].isSelected(), rows[2].canExecute()), std::pair(false, false));
}

// A trash or review step takes only what lies inside its own folder, at any depth: the
// candidates gathered for one step are never another step's, whatever its filter says.
TEST_F(PlanExecutorDryRunTest, ATrashOrReviewStepStaysInsideItsOwnFolder)
{
    const QString report = file(QStringLiteral("Downloads/report.pdf"));
    const QString nested = file(QStringLiteral("Desktop/old/minutes.pdf"));
    const QString cached = file(QStringLiteral(".cache/thumbnails/normal/abc.png"));
    // A sibling whose name begins with Desktop checks that containment goes by whole path
    // components, not by string prefix.
    m_home.makeFolder(QStringLiteral("Desktop-archive"));
    const QString sibling = file(QStringLiteral("Desktop-archive/plan.pdf"));
    // A symbolic link to the desktop, used as a target, must resolve to the same folder.
    const QString linkToDesktop = m_home.path() + QStringLiteral("/desk");
    ASSERT_TRUE(QFile::link(m_desktop, linkToDesktop));
    const QList<FileItem> candidates{item(report), item(nested), item(cached), item(sibling)};

    // Each case lists the candidate paths it should take, in candidate order; a missing or empty
    // target takes nothing.
    const struct
    {
        const char *label;
        QString target;
        QStringList taken;
    } cases[] = {
        {"the desktop: not the downloads, not a folder that only starts alike", m_desktop, {nested}},
        {"through a link to it", linkToDesktop, {nested}},
        {"a leading tilde is the home", QStringLiteral("~/Downloads"), {report}},
        {"a designed place is its Linux counterpart", QStringLiteral("~/Library/Caches"), {cached}},
        {"the home holds them all", m_home.path(), {report, nested, cached, sibling}},
        {"a folder that does not exist", m_home.path() + QStringLiteral("/Music"), {}},
        {"no folder", QString(), {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Both actions run with the same target, since this rule holds for trash and review alike,
        // while a move step takes only direct children.
        for (const PlannedAction action : {PlannedAction::trash, PlannedAction::review}) {
            const QList<PlanMatchResult> rows =
                m_executor.dryRun(plan({step(action, testCase.target, anything)}), candidates);
            QStringList taken;
            for (const PlanMatchResult &row : rows)
                taken.append(row.item().url());
            EXPECT_EQ(taken, testCase.taken);
        }
    }
}

TEST_F(PlanExecutorDryRunTest, AgesAreCountedToOneReferenceTimeReadAtTheStart)
{
    const QString log = file(QStringLiteral("Downloads/app.log"));
    const CleaningPlan weekOld = plan({step(PlannedAction::trash, m_downloads, CleaningFilter(std::nullopt, std::nullopt, 7))});
    // Six days old at the reference time, one day short of the seven-day minimum.
    const FileItem sixDaysOld = item(log, RiskLabel::safe, ScanCategory::logs, 10, referenceTime.addDays(-6));
    EXPECT_TRUE(m_executor.dryRun(weekOld, {sixDaysOld}).isEmpty());
    // Advancing the clock by a day makes the same file seven days old. The next dry run reads the
    // new time when it starts, so the file now matches.
    m_clock.advance(24 * 3600);
    EXPECT_EQ(m_executor.dryRun(weekOld, {sixDaysOld}).size(), 1);
}

} // namespace
} // namespace halvane
