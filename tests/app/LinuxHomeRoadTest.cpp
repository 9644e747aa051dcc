/*
 * Exercises the Linux paths end to end in a fixture home. The real freedesktop trash, trash mover,
 * undo journal, uninstaller engine, scanner and permissions manager are plugged into
 * FakeAppServices. The first test lists an AppImage, uninstalls it with its leftovers into the
 * Trash under one journal run, and restores everything from the history view model. The second
 * shows the cleanup, overview and uninstaller screens over the same kind of home and writes a
 * screenshot of each. Both tests wait for the global thread pool before their locals are
 * destroyed.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include "HalvaneApp/Cleanup/CleanupController.h"
#include "HalvaneApp/Cleanup/CleanupItemsModel.h"
#include "HalvaneApp/Cleanup/CleanupView.h"
#include "HalvaneApp/Dashboard/DashboardView.h"
#include "HalvaneApp/History/HistoryViewModel.h"
#include "HalvaneApp/UI/Banner.h"
#include "HalvaneApp/Uninstaller/AppUninstallerView.h"
#include "HalvaneApp/Uninstaller/AppUninstallerViewModel.h"
#include "HalvaneCore/FileAccess/PermissionsManager.h"
#include "HalvaneCore/Scanner/StorageScanner.h"
#include "app/ScreenshotWriter.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "HalvaneCore/Uninstaller/AppUninstallerEngine.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"
#include "support/LinuxHomeFixture.h"
#include "support/QtPrinters.h"
#include "support/TrashCli.h"

namespace halvane {
namespace {

// Reads the whole file; an unreadable or missing file gives an empty array, which then fails the
// content comparison.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An AppImage installed in a Linux home is listed, uninstalled with its desktop entry and
// leftovers under one run (its settings stay), and the history puts it all back.
TEST(LinuxHomeRoadTest, AnAppImageIsUninstalledWithItsLeftoversAndRestoredFromTheHistory)
{
    testing::LinuxHomeFixture fixture;
    FreedesktopTrash trash(Clock::system());
    TrashMover mover(trash);
    UndoJournal journal(trash, Clock::system());
    AppUninstallerEngine engine;
    testing::FakeAppServices fakes;
    // The lambdas capture the engine and mover by reference, so both must outlive every use of the
    // services built below.
    fakes.listInstalledApps = [&engine] { return engine.listInstalledApps(); };
    fakes.findLeftovers = [&engine](const InstalledApp &app) { return engine.findLeftovers(app); };
    fakes.moveToTrash = [&mover](const QString &path, const std::optional<QStringList> &roots) {
        return mover.moveToTrash(path, roots);
    };
    fakes.serviceJournal = &journal;
    fakes.serviceClock = &Clock::system();
    // Built once all slots are filled, so the view models see the real engine, mover, journal and
    // clock.
    const AppServices services = fakes.services();
    AppUninstallerViewModel viewModel(services);
    const QString entry = fixture.path(QStringLiteral(".local/share/applications/org.example.Tool.desktop"));
    const QString data = fixture.path(QStringLiteral(".local/share/org.example.Tool/library.db"));
    const QString cache = fixture.path(QStringLiteral(".cache/tool/blobs/1"));
    const QString settings = fixture.path(QStringLiteral(".config/Tool/settings.json"));

    viewModel.loadApps();
    // Loading is asynchronous; the list is read only after isLoading turns false.
    ASSERT_TRUE(testing::processEventsUntil([&] { return !viewModel.isLoading(); }));
    const auto tool = std::find_if(viewModel.apps().cbegin(), viewModel.apps().cend(),
                                   [](const InstalledApp &app) { return app.name() == QLatin1String("Tool"); });
    ASSERT_NE(tool, viewModel.apps().cend());
    viewModel.prepareUninstall(*tool);
    // Preparing also answers later; the bundle is taken once it appears.
    ASSERT_TRUE(testing::processEventsUntil([&] { return viewModel.activeUninstallBundle().has_value(); }));
    const AppUninstallBundle bundle = *viewModel.activeUninstallBundle();
    // Three leftovers plus the AppImage itself make the four items trashed below. The settings
    // file is not among them.
    ASSERT_EQ(bundle.leftovers().size(), 3);

    viewModel.executeUninstall(bundle);
    ASSERT_TRUE(testing::processEventsUntil(
        [&] { return !viewModel.isUninstalling() && viewModel.alertMessage() && !viewModel.isLoading(); }));
    for (const QString &gone : {fixture.appImage, entry, data, cache})
        EXPECT_FALSE(QFileInfo::exists(gone)) << gone.toStdString();
    EXPECT_EQ(contentOf(settings), QByteArray(30, 's'));
    // The Trash lists four entries, one for each item moved.
    EXPECT_EQ(testing::trashListLines(fixture.home.path()).size(), 4);
    const QList<CleanupRunSummary> runs = journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    // All four moves are recorded under a single run, whose byte total equals the bundle's.
    EXPECT_EQ(runs.first().itemCount(), 4);
    EXPECT_EQ(runs.first().totalBytes(), bundle.totalSize());
    EXPECT_FALSE(std::any_of(viewModel.apps().cbegin(), viewModel.apps().cend(),
                             [](const InstalledApp &app) { return app.name() == QLatin1String("Tool"); }));

    HistoryViewModel history(services);
    history.loadRuns();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !history.runs().isEmpty(); }));
    // The only run is the uninstall, so restoring it should bring back all four items.
    history.undoRun(history.runs().at(0));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !history.isRestoring() && history.alertMessage().has_value(); }));
    EXPECT_EQ(contentOf(fixture.appImage), QByteArray(12000, 'A'));
    // The restore keeps the AppImage's executable permission, not just its bytes.
    EXPECT_TRUE(QFileInfo(fixture.appImage).isExecutable());
    EXPECT_EQ(contentOf(data), QByteArray(1500, 'd'));
    EXPECT_EQ(contentOf(cache), QByteArray(400, 'c'));
    EXPECT_TRUE(QFileInfo::exists(entry));
    // Every entry the uninstall put in the Trash is taken out again.
    EXPECT_TRUE(testing::trashListLines(fixture.home.path()).isEmpty());

    // Background work started by the view models must end before the journal, mover and trash on
    // this stack are destroyed.
    QThreadPool::globalInstance()->waitForDone();
}

// The screens a user meets first, over a Debian home: the scan offers the caches and logs
// (not everything as manual review), the overview shows no access banner, and the
// uninstaller lists the AppImage. Each is grabbed for a person to look at.
TEST(LinuxHomeRoadTest, TheScreensShowWhatADebianHomeHolds)
{
    testing::LinuxHomeFixture fixture;
    AppUninstallerEngine engine;
    testing::FakeAppServices fakes;
    // Only these folders are handed to the scanner as managed folders.
    for (const char *folder : {"Downloads", "Documents", "Desktop", "Pictures", ".cache"})
        fakes.managedFolders.append(fixture.path(QString::fromLatin1(folder)));
    fakes.scan = [](const QStringList &folders, bool includeDeveloperCaches) {
        return StorageScanner::shared().scan(folders, includeDeveloperCaches);
    };
    fakes.listInstalledApps = [&engine] { return engine.listInstalledApps(); };
    // Whatever the real permission check answers for this home; the overview's banner below
    // depends on it.
    fakes.hasAccess = PermissionsManager::shared().checkFullDiskAccess();
    const AppServices services = fakes.services();

    CleanupController cleanup(services);
    CleanupView cleanupView(cleanup, services.localization);
    cleanupView.resize(876, 701);
    cleanupView.show();
    cleanup.startScan();
    // Both the controller and the shared app state report scanning, so the test waits for both to
    // finish.
    ASSERT_TRUE(testing::processEventsUntil([&] { return !cleanup.isScanning() && !fakes.appState.isScanning(); }));
    QSet<ScanCategory> categories;
    for (const FileItem &item : cleanup.items())
        categories.insert(item.category());
    EXPECT_TRUE(categories.contains(ScanCategory::caches));
    EXPECT_TRUE(categories.contains(ScanCategory::browserCaches));
    // The scan preselects at least some items instead of leaving everything for the user to
    // choose.
    EXPECT_FALSE(cleanup.selectedItems().isEmpty());
    EXPECT_GT(cleanupView.itemsModel()->rowCount(), 0);
    EXPECT_FALSE(testing::writeScreenshot(cleanupView, QStringLiteral("linux-home-cleanup-en")).isEmpty());

    EXPECT_TRUE(fakes.hasAccess);
    DashboardView overview(services, [] {});
    overview.resize(876, 701);
    overview.show();
    // One pass of the event loop lets the overview lay out before its banner is checked.
    QCoreApplication::processEvents();
    // isVisibleTo checks the banner relative to the overview, so it is hidden because of the
    // granted access and not because of a parent.
    EXPECT_FALSE(overview.permissionBanner()->isVisibleTo(&overview));
    EXPECT_FALSE(testing::writeScreenshot(overview, QStringLiteral("linux-home-overview-en")).isEmpty());

    AppUninstallerView apps(services);
    apps.resize(876, 701);
    apps.show();
    // The uninstaller loads its list asynchronously; the check waits until the list is the content
    // shown.
    ASSERT_TRUE(testing::processEventsUntil([&] { return apps.content() == AppUninstallerView::Content::list; }));
    EXPECT_TRUE(apps.listedNames().contains(QStringLiteral("Tool")));
    EXPECT_FALSE(testing::writeScreenshot(apps, QStringLiteral("linux-home-uninstaller-en")).isEmpty());

    QThreadPool::globalInstance()->waitForDone();
}

} // namespace
} // namespace halvane
