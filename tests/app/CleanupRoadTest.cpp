/*
 * Runs the program's main cleanup path inside a temporary home folder, using CleanupController and
 * HistoryViewModel. FakeAppServices supplies the scan, move-to-trash and journal hooks, and these
 * forward to the real StorageScanner, a TrashMover over FreedesktopTrash, and an UndoJournal. The
 * steps must run in order: scan and wait, clean the selection and wait, load the history runs,
 * then undo the one run. Each step finishes asynchronously, so the test pumps the event loop until
 * a condition holds. Each wait is an ASSERT, so a timeout stops the test before later steps read
 * stale state.
 */
#include <chrono>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThreadPool>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/Cleanup/CleanupController.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "app/FakeAppServices.h"
#include "HalvaneApp/History/HistoryViewModel.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Scanner/StorageScanner.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"
#include "support/TrashCli.h"

namespace halvane {
namespace {

// The main road of the program, with the real scanner, the real Trash and a real journal:
// scan, clean what is selected, find the run in the history, move it all back.
TEST(CleanupRoadTest, ScanCleanSeeTheRunAndRestoreIt)
{
    testing::TemporaryHome home;
    const QString downloads = home.makeFolder(QStringLiteral("Downloads"));
    const QString documents = home.makeFolder(QStringLiteral("Documents"));
    // The two log sizes add up to the 4600 bytes that the recorded run reports later: 1200 + 3400.
    const QString installLog = home.makeFile(QStringLiteral("Downloads/install.log"), QByteArray(1200, 'l'));
    // The non-ASCII file name and the folder name with a space must survive the scan, the trip to
    // the Trash and the restore.
    const QString debugLog = home.makeFile(QStringLiteral("Documents/Old Logs/débogage.log"), QByteArray(3400, 'd'));
    const QString report = home.makeFile(QStringLiteral("Documents/Report.pdf"), QByteArray(500, 'p'));
    const QString installer = home.makeFile(QStringLiteral("Downloads/Setup 2.dmg"), QByteArray(800, 'i'));

    FreedesktopTrash trash(Clock::system());
    TrashMover mover(trash);
    // The journal is built over the same Trash the mover fills. Both use the system clock.
    UndoJournal journal(trash, Clock::system());
    // The program's own scan over the two folders, this Trash and this journal.
    testing::FakeAppServices fakes;
    fakes.managedFolders = {downloads, documents};
    fakes.scan = [](const QStringList &folders, bool includeDeveloperCaches) {
        return StorageScanner::shared().scan(folders, includeDeveloperCaches);
    };
    // The lambda captures the mover by reference. The mover is declared earlier on the stack, so
    // it outlives the controller and the services that call it.
    fakes.moveToTrash = [&](const QString &path, const std::optional<QStringList> &roots) {
        return mover.moveToTrash(path, roots);
    };
    // The services hold a raw pointer to this stack journal. The journal therefore has to outlive
    // the controller and the history view model, which are declared after it.
    fakes.serviceJournal = &journal;
    fakes.serviceClock = &Clock::system();
    AppState &state = fakes.appState;
    const AppServices services = fakes.services();
    CleanupController controller(services);

    controller.startScan();
    // The test waits for both the controller and the shared state to leave scanning, so the item
    // list is final before it is counted.
    ASSERT_TRUE(testing::processEventsUntil([&] { return !controller.isScanning() && !state.isScanning(); }));
    ASSERT_EQ(controller.items().size(), 4);
    QStringList selected;
    for (const FileItem &item : controller.selectedItems())
        selected.append(item.url());
    // The paths are sorted so that the comparison does not depend on the order in which the scan
    // returns items.
    selected.sort();
    // The logs are safe and chosen; the new installer and the document wait for the user.
    EXPECT_EQ(selected, (QStringList{debugLog, installLog}));

    controller.cleanSelected();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !controller.isCleaning(); }));
    EXPECT_FALSE(QFileInfo::exists(installLog));
    EXPECT_FALSE(QFileInfo::exists(debugLog));
    EXPECT_TRUE(QFileInfo::exists(report));
    EXPECT_TRUE(QFileInfo::exists(installer));
    // The cleaned items leave the controller's list: 4 items become 2.
    EXPECT_EQ(controller.items().size(), 2);
    // Lists that home's Trash. Each cleaned path must appear among the two lines.
    const QStringList listed = testing::trashListLines(home.path());
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed.join(QLatin1Char('\n')).contains(debugLog));
    EXPECT_TRUE(listed.join(QLatin1Char('\n')).contains(installLog));

    HistoryViewModel history(services);
    history.loadRuns();
    // Loading runs is asynchronous, so the test polls until at least one run arrives.
    ASSERT_TRUE(testing::processEventsUntil([&] { return !history.runs().isEmpty(); }));
    ASSERT_EQ(history.runs().size(), 1);
    const CleanupRunSummary run = history.runs().at(0);
    EXPECT_EQ(run.itemCount(), 2);
    EXPECT_EQ(run.totalBytes(), 4600);
    EXPECT_FALSE(run.isRestored());

    history.undoRun(run);
    // The restore finishing and its alert appearing come before the run list shows the run as
    // restored. The second wait covers that later refresh.
    ASSERT_TRUE(testing::processEventsUntil([&] { return !history.isRestoring() && history.alertMessage().has_value(); }));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !history.runs().isEmpty() && history.runs().at(0).isRestored(); }));
    EXPECT_TRUE(QFileInfo::exists(installLog));
    EXPECT_TRUE(QFileInfo::exists(debugLog));
    // After the restore, both files are back and the Trash listing is empty.
    EXPECT_TRUE(testing::trashListLines(home.path()).isEmpty());

    // Waits for the global thread pool to drain, so that no background task is still running when
    // the journal, the mover and the temporary home are destroyed.
    QThreadPool::globalInstance()->waitForDone();
}

} // namespace
} // namespace halvane
