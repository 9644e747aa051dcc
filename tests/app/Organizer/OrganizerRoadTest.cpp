/*
 * Runs the folder organizer from start to finish on a temporary home, with fake services that wrap
 * the real organizer engine and a real undo journal. The organizer view-model analyses Downloads,
 * one proposed group is renamed, and the moves are applied. A history view-model over the same
 * services then finds the recorded run and undoes it. The work runs in the background, so each
 * step serves the event loop until the published state shows it has finished, and only then reads
 * results. A snapshot of the tree, taken before anything runs, is compared at the end.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>
#include <QThreadPool>

#include "HalvaneApp/History/HistoryViewModel.h"
#include "HalvaneApp/Organizer/FolderOrganizerViewModel.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"
#include "support/FileContent.h"
#include "support/FolderTree.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The organizer's road on a home of its own, with the real engine and a real journal: the
// screen analyses Downloads, a group is renamed, the moves are applied, the history lists
// the run and restores it, and the tree is exactly what it was.
TEST(OrganizerRoadTest, AnalyseApplyFindTheRunInTheHistoryAndRestoreTheTreeAsItWas)
{
    testing::TemporaryHome home;
    // Eight files go in: two PDFs at different depths, three files all called photo.png in
    // different folders, an archive, a file deep in a code folder and one already inside
    // Organized; the analysis is expected to propose eight moves for them.
    const QString downloads = home.makeFolder(QStringLiteral("Downloads"));
    home.makeFile(QStringLiteral("Downloads/Invoice March.pdf"), "march");
    home.makeFile(QStringLiteral("Downloads/Work/Invoice April.pdf"), "april");
    home.makeFile(QStringLiteral("Downloads/photo.png"), "top");
    home.makeFile(QStringLiteral("Downloads/Trip/photo.png"), "trip");
    home.makeFile(QStringLiteral("Downloads/Screens/photo.png"), "screens");
    home.makeFile(QStringLiteral("Downloads/backup.zip"), "zip");
    home.makeFile(QStringLiteral("Downloads/Code/app/package.json"), "{}");
    home.makeFile(QStringLiteral("Downloads/Organized/old.pdf"), "old");
    // Taken before any service exists, so the final comparison shows the restore returned every
    // file and removed every folder the run created.
    const QStringList before = testing::folderTree(downloads);

    testing::FakeAppServices fakes;
    // Documents is listed first, yet the organizer is expected to pick Downloads as its folder.
    fakes.managedFolders = {home.makeFolder(QStringLiteral("Documents")), downloads};
    // The hooks below capture this engine by reference; fakes lives until the end of the test, so
    // the engine outlives every call they make.
    FolderOrganizerEngine &engine = fakes.organizerEngine;
    fakes.discoverSubfolders = [&](const QString &folder, int depth) { return engine.discoverSubfolders(folder, depth); };
    fakes.analyzeFolder = [&](const QString &target, bool includeSubfolders, OrganizationStrategy strategy) {
        return engine.analyzeFolder(target, std::nullopt, includeSubfolders, strategy);
    };
    fakes.updateCategory = [&](qsizetype index, const QString &name, const QList<OrganizationCategoryGroup> &groups,
                               const QString &root) { return engine.updateCategory(index, name, groups, root); };
    fakes.applyMoves = [&](const QList<OrganizationCategoryGroup> &groups, UndoJournal &journal,
                           const QStringList &roots) { return engine.applyMoves(groups, journal, roots); };
    const AppServices services = fakes.services();

    FolderOrganizerViewModel organizer(services);
    organizer.start();
    // Both conditions are needed: a finished analysis with no groups yet does not pass, so the
    // check only succeeds once real groups are published.
    ASSERT_TRUE(testing::processEventsUntil([&] { return !organizer.isAnalyzing() && !organizer.categoryGroups().isEmpty(); }));
    EXPECT_EQ(organizer.selectedFolder(), downloads);
    EXPECT_EQ(organizer.totalMovesCount(), 8);
    const QList<OrganizationCategoryGroup> &groups = organizer.categoryGroups();
    // The group is found by name and renamed by its position, which is the iterator distance from
    // the start of the list.
    const auto pdfs = std::ranges::find_if(groups, [](const OrganizationCategoryGroup &group) {
        return group.name() == QLatin1String("Documents/PDFs");
    });
    ASSERT_NE(pdfs, groups.end());
    organizer.renameGroup(int(pdfs - groups.begin()), QStringLiteral("Invoices"));
    // The rename goes through the engine asynchronously, so the test waits until a group called
    // Invoices appears in the published list.
    ASSERT_TRUE(testing::processEventsUntil([&] {
        return std::ranges::any_of(organizer.categoryGroups(), [](const OrganizationCategoryGroup &group) {
            return group.name() == QLatin1String("Invoices");
        });
    }));

    organizer.applyOrganization();
    // The summary is set only when applying has ended, so it is the signal that the moves are
    // done.
    ASSERT_TRUE(testing::processEventsUntil([&] { return organizer.executionSummary().has_value(); }));
    // errorMessage is optional, and its text is printed only when it is set.
    EXPECT_FALSE(organizer.errorMessage()) << organizer.errorMessage().value_or(QString()).toStdString();
    EXPECT_EQ(organizer.executionSummary()->itemsProcessed(), 8);
    // The April invoice sits under Invoices rather than Documents/PDFs, which shows the rename
    // changed where the group's files go.
    EXPECT_EQ(testing::contentOf(downloads + QStringLiteral("/Invoices/Invoice April.pdf")), "april");
    // Three of one name end under numbered names, none lost.
    const QList<QByteArray> photos{testing::contentOf(downloads + QStringLiteral("/Media/Images/photo.png")),
                                   testing::contentOf(downloads + QStringLiteral("/Media/Images/photo (1).png")),
                                   testing::contentOf(downloads + QStringLiteral("/Media/Images/photo (2).png"))};
    // Sets are compared because the test does not fix which photo receives the plain name and
    // which receive (1) and (2).
    EXPECT_EQ(QSet<QByteArray>(photos.begin(), photos.end()),
              (QSet<QByteArray>{"top", "trip", "screens"}));
    // What lies in "Organized" is taken up too.
    EXPECT_EQ(testing::contentOf(downloads + QStringLiteral("/Invoices/old.pdf")), "old");
    // Checks the tree really changed, so the final equality cannot pass without the restore doing
    // anything.
    EXPECT_NE(testing::folderTree(downloads), before);

    // The history view-model shares the services, and therefore the journal that the apply wrote
    // to.
    HistoryViewModel history(services);
    history.loadRuns();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !history.runs().isEmpty(); }));
    ASSERT_EQ(history.runs().size(), 1);
    const CleanupRunSummary run = history.runs().at(0);
    // The history run and the apply summary carry the same id, which ties the listed run to this
    // apply.
    EXPECT_EQ(run.runId(), organizer.executionSummary()->batchId());
    EXPECT_EQ(run.itemCount(), 8);
    EXPECT_FALSE(run.isRestored());

    history.undoRun(run);
    // Undo is asynchronous too; the first run's restored flag is what marks it as finished.
    ASSERT_TRUE(testing::processEventsUntil([&] { return !history.runs().isEmpty() && history.runs().at(0).isRestored(); }));
    EXPECT_FALSE(history.isRestoring());
    // Every item back with its content, and no folder the run made left behind.
    EXPECT_EQ(testing::folderTree(downloads), before);

    // Waits for every background task to end before fakes and the temporary home are destroyed.
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace
} // namespace halvane
