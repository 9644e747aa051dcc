/*
 * Tests CleanupController through CleanupFixture, which feeds a scripted list of ScanEvents to the
 * controller's scan and can hold the part after the gate until it opens. trashFunction stands in
 * for moving a file to the Trash. A scan publishes discovered items to AppState in batches and
 * updates a status line throttled by the clock; on completion it rebuilds the StorageSummary from
 * the items and the disk capacity. A clean moves the selected items off the calling thread,
 * records one journal run for the successful moves, and lowers the summary's figures. Selection
 * follows each item's risk label, and items found missing leave the list when dropVanishedItems()
 * runs outside a scan.
 */
#include <gtest/gtest.h>

#include "CleanupTestFixture.h"
#include "HalvaneCore/Models/StorageSummary.h"
#include "HalvaneCore/Safety/TrashError.h"
#include "support/QtPrinters.h"

#include <QThreadPool>

namespace halvane {
namespace {

using testing::CleanupFixture;
using testing::discovered;
using testing::makeItem;

// Items named file0.tmp, file1.tmp and so on share one category and size, so only their count
// matters.
QList<FileItem> numberedItems(int count, ScanCategory category = ScanCategory::caches, qint64 size = 100)
{
    QList<FileItem> items;
    for (int index = 0; index < count; ++index)
        items.append(makeItem(QStringLiteral("file%1.tmp").arg(index), size, category));
    return items;
}

TEST(CleanupControllerTest, ScanPublishesBatchesAndPendingItemsBeforeTheFlagClears)
{
    struct Case
    {
        const char *name;
        ScanEvent last;
        QString status;
        bool summaryReplaced;
    };
    const QList<Case> cases = {
        {"completion", ScanEvent::completed(30, 3000), QString(), true},
        {"cancellation", ScanEvent::cancelled(), QStringLiteral("Scan cancelled."), false},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CleanupFixture fixture; // its clock stands still: only the count of 25 flushes
        const QList<FileItem> items = numberedItems(30);
        fixture.script = discovered(items);
        // Only the final event differs between the cases; the discovered items before it are the
        // same.
        fixture.script.append(testCase.last);
        const StorageSummary before(1, 2, 3, 4, 5, {});
        fixture.appState.setStorageSummary(before);

        QList<int> appended;
        QObject::connect(&fixture.controller, &CleanupController::itemsAppended, &fixture.controller,
                         [&appended](int, int count) { appended.append(count); });
        // A value of -1 means scanningChanged(false) never arrived.
        qsizetype itemsWhenFlagCleared = -1;
        QObject::connect(&fixture.appState, &AppState::scanningChanged, &fixture.controller,
                         [&](bool scanning) {
                             // Reads the list at the moment the flag clears, to show that pending
                             // items are published before scanning ends.
                             if (!scanning)
                                 itemsWhenFlagCleared = fixture.appState.scannedItems().size();
                         });

        fixture.controller.startScan();
        EXPECT_TRUE(fixture.appState.isScanning());
        EXPECT_EQ(fixture.controller.statusText(), QStringLiteral("Initializing storage scan..."));
        ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.appState.isScanning(); }));

        // With the clock standing still, 30 items flush as one batch of 25 when the count is
        // reached, and the other 5 flush at the end.
        EXPECT_EQ(appended, (QList<int>{25, 5}));
        EXPECT_EQ(itemsWhenFlagCleared, 30);
        EXPECT_EQ(fixture.appState.scannedItems(), items);
        EXPECT_EQ(fixture.controller.statusText(), testCase.status);
        // Only a completed scan replaces the summary; a cancelled one keeps the summary set before
        // it.
        EXPECT_EQ(fixture.appState.storageSummary() != before, testCase.summaryReplaced);
        // The scan ran once over the fixture's managed folders.
        EXPECT_EQ(fixture.scannedFolders, QList<QStringList>{fixture.managedFolders});
        EXPECT_TRUE(fixture.developerCachesAsked);
    }
}

TEST(CleanupControllerTest, StatusLineAndBatchesFollowTheClockAsTheReaderSeesIt)
{
    // Every read of the clock is 60 ms after the one before: the reader takes the start, then
    // one reading per event.
    testing::SteppingClock clock(60);
    CleanupFixture fixture(clock);
    const QList<FileItem> items = numberedItems(2);
    fixture.script = {
        ScanEvent::progress(25, 0, QStringLiteral("one")),   // 60 ms: too soon, dropped
        ScanEvent::progress(50, 0, QStringLiteral("two")),   // 120 ms: shown
        ScanEvent::progress(75, 0, QStringLiteral("three")), // 180 ms: 60 ms after, dropped
        ScanEvent::itemDiscovered(items.at(0)),              // 240 ms: flushed alone
        ScanEvent::itemDiscovered(items.at(1)),              // 300 ms: 60 ms after, pending
        ScanEvent::progress(100, 0, QStringLiteral("four")), // 360 ms: shown
        ScanEvent::completed(100, 200),
    };
    QStringList shown;
    QList<int> appended;
    QObject::connect(&fixture.controller, &CleanupController::statusTextChanged, &fixture.controller,
                     [&] { shown.append(fixture.controller.statusText()); });
    QObject::connect(&fixture.controller, &CleanupController::itemsAppended, &fixture.controller,
                     [&appended](int, int count) { appended.append(count); });

    ASSERT_TRUE(fixture.scanToEnd());
    // The status shows "Initializing" and then only "two" and "four", the readings the clock lets
    // through; the empty string is the status cleared at completion.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Initializing storage scan..."),
                                  QStringLiteral("Scanning (50 items): two"),
                                  QStringLiteral("Scanning (100 items): four"), QString()}));
    // The first item is flushed alone, and the second waits as pending until completion flushes
    // it.
    EXPECT_EQ(appended, (QList<int>{1, 1}));
}

TEST(CleanupControllerTest, AScanDoesNotStartWhileOneRuns)
{
    CleanupFixture fixture;
    // Gated, the scan stops before afterGate, so the second startScan() comes while the first scan
    // is still running.
    fixture.gated = true;
    fixture.afterGate = {ScanEvent::completed(0, 0)};
    fixture.controller.startScan();
    fixture.controller.startScan();
    fixture.gate.open();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.appState.isScanning(); }));
    EXPECT_EQ(fixture.scanCount, 1);
}

TEST(CleanupControllerTest, SummaryComesFromTheItemsAndTheVolumeWithFallbacks)
{
    constexpr qint64 total = 500'000'000'000;
    struct Case
    {
        const char *name;
        AppServices::DiskCapacity capacity;
        qint64 total;
        qint64 free;
        qint64 used;
    };
    // Worked cases: with no capacity, the total falls back to 1'000'000'000'000 and free to
    // 200'000'000'000, so used is 800'000'000'000. With only the total known, used is 500e9 −
    // 200e9 = 300e9. When the fallback free space exceeds a small total, used stops at 0 while
    // free is kept. With only the available space known, used is 1e12 − 50.
    const QList<Case> cases = {
        {"volume known", {total, 120'000'000'000}, total, 120'000'000'000, 380'000'000'000},
        {"request failed", {}, 1'000'000'000'000, 200'000'000'000, 800'000'000'000},
        {"only the total known", {total, std::nullopt}, total, 200'000'000'000, 300'000'000'000},
        {"small volume, available unknown", {100'000'000'000, std::nullopt}, 100'000'000'000, 200'000'000'000, 0},
        {"only the available known", {std::nullopt, 50}, 1'000'000'000'000, 50, 999'999'999'950},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CleanupFixture fixture;
        fixture.capacity = testCase.capacity;
        // The earlier summary's fifth figure (777) carries over, and its breakdown (trash 5) is
        // dropped.
        fixture.appState.setStorageSummary(StorageSummary(9, 9, 9, 9, 777, {{ScanCategory::trash, 5}}));
        fixture.script = discovered({makeItem(QStringLiteral("a"), 10, ScanCategory::caches),
                                     makeItem(QStringLiteral("b"), 20, ScanCategory::logs),
                                     makeItem(QStringLiteral("c"), 30, ScanCategory::caches),
                                     makeItem(QStringLiteral("d"), 40, ScanCategory::manualReview)});
        fixture.script.append(ScanEvent::completed(4, 60));
        ASSERT_TRUE(fixture.scanToEnd());

        // The breakdown sums sizes by category: caches 10 + 30 = 40, logs 20, manual review 40.
        const StorageSummary expected(testCase.total, testCase.free, testCase.used, 60, 777,
                                      {{ScanCategory::caches, 40},
                                       {ScanCategory::logs, 20},
                                       {ScanCategory::manualReview, 40}});
        EXPECT_EQ(fixture.appState.storageSummary(), expected);
    }
}

TEST(CleanupControllerTest, AnEmptyScanShowsTheEmptyStateAndZeroReclaimable)
{
    CleanupFixture fixture;
    fixture.script = {ScanEvent::completed(12, 0)};
    ASSERT_TRUE(fixture.scanToEnd());
    EXPECT_TRUE(fixture.controller.showsEmptyState());
    EXPECT_EQ(fixture.appState.storageSummary().reclaimableBytes(), 0);
    EXPECT_TRUE(fixture.appState.storageSummary().categoryBreakdown().isEmpty());
}

TEST(CleanupControllerTest, SelectionRules)
{
    enum class Action { selectRecommended, deselectAll, selectEach, deselectEach };
    struct Case
    {
        const char *name;
        Action action;
        QList<bool> expected; // safe, review, manual
    };
    const QList<Case> cases = {
        {"select recommended picks the safe ones only", Action::selectRecommended, {true, false, false}},
        {"deselect all clears everything", Action::deselectAll, {false, false, false}},
        {"ticking each: manual refuses", Action::selectEach, {true, true, false}},
        {"unticking each", Action::deselectEach, {false, false, false}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CleanupFixture fixture;
        // Start from the opposite of the recommendation: review ticked, safe not.
        fixture.script = discovered({makeItem(QStringLiteral("safe"), 1, ScanCategory::caches, RiskLabel::safe),
                                     makeItem(QStringLiteral("review"), 20, ScanCategory::oldDownloads,
                                              RiskLabel::review),
                                     makeItem(QStringLiteral("manual"), 300, ScanCategory::manualReview,
                                              RiskLabel::manual)});
        fixture.script.append(ScanEvent::completed(3, 321));
        ASSERT_TRUE(fixture.scanToEnd());
        // Inverts the recommendation first (safe unticked, review ticked), so each action has
        // something to change.
        fixture.controller.setItemSelected(0, false);
        fixture.controller.setItemSelected(1, true);

        switch (testCase.action) {
        case Action::selectRecommended:
            fixture.controller.selectRecommended();
            break;
        case Action::deselectAll:
            fixture.controller.deselectAll();
            break;
        case Action::selectEach:
        case Action::deselectEach:
            // selectEach tries to tick all three; the expected list shows the manual item
            // refusing.
            for (int position = 0; position < 3; ++position)
                fixture.controller.setItemSelected(position, testCase.action == Action::selectEach);
            break;
        }

        QList<bool> selected;
        qint64 bytes = 0;
        for (const FileItem &item : fixture.appState.scannedItems()) {
            selected.append(item.isSelected());
            bytes += item.isSelected() ? item.fileSize() : 0;
        }
        EXPECT_EQ(selected, testCase.expected);
        // selectedBytes() must equal the sum counted here, and canClean() holds exactly when that
        // sum is above 0.
        EXPECT_EQ(fixture.controller.selectedBytes(), bytes);
        EXPECT_EQ(fixture.controller.canClean(), bytes > 0);
    }
}

TEST(CleanupControllerTest, CleanButtonShowsTheSelectedSizeAndIsOffWhileScanning)
{
    CleanupFixture fixture;
    fixture.gated = true;
    fixture.script = discovered({makeItem(QStringLiteral("a"), 1500, ScanCategory::caches, RiskLabel::safe)});
    fixture.script.append(ScanEvent::progress(1, 1, QStringLiteral("a")));
    fixture.afterGate = {ScanEvent::completed(1, 1500)};
    fixture.controller.startScan();
    // The stand-still clock flushes nothing early: the item arrives with the completion.
    EXPECT_FALSE(fixture.controller.canScan());
    EXPECT_FALSE(fixture.controller.canChangeSelectionInBulk());
    EXPECT_FALSE(fixture.controller.showsEmptyState());
    EXPECT_EQ(fixture.controller.scanButtonText(), QStringLiteral("Scanning..."));
    fixture.gate.open();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.appState.isScanning(); }));
    EXPECT_TRUE(fixture.controller.canClean());
    // 1500 bytes is shown as 2 KB, so the label does not cut it down to 1 KB.
    EXPECT_EQ(fixture.controller.cleanButtonText(), QStringLiteral("Clean Selected (2 KB)"));
    fixture.controller.deselectAll();
    EXPECT_FALSE(fixture.controller.canClean());
    EXPECT_EQ(fixture.controller.cleanButtonText(), QStringLiteral("Clean Selected (Zero KB)"));
}

// failing lists the file names whose move throws; remaining is the list's relative paths after the
// clean; moved is the bytes that reached the Trash.
struct CleanCase
{
    const char *name;
    QStringList failing; // names whose move fails
    QString message;
    QStringList remaining;
    qint64 moved;
};

TEST(CleanupControllerTest, CleanKeepsWhatCouldNotBeMovedAndSaysWhy)
{
    const QString refused = TrashError(TrashError::Kind::fileNotFound, QStringLiteral("/home/ada/b.log")).description();
    // "all moved" is 1000 + 2000 + 4000 = 7000 bytes (7 KB); "later" is a review item, unselected,
    // so it stays. With b.log failing, 1000 + 4000 = 5000. When all three fail, the message cites
    // the first failure, the one for a.log.
    const QList<CleanCase> cases = {
        {"all moved", {}, QStringLiteral("Successfully moved 3 items to the Trash, reclaiming 7 KB."), {QStringLiteral("later")}, 7000},
        {"one failed",
         {QStringLiteral("b.log")},
         QStringLiteral("Successfully moved 2 items to the Trash, reclaiming 5 KB. 1 item could not be moved: ") + refused,
         {QStringLiteral("b.log"), QStringLiteral("later")},
         5000},
        {"every one failed",
         {QStringLiteral("a.log"), QStringLiteral("b.log"), QStringLiteral("c.log")},
         QStringLiteral("No items were moved to the Trash. 3 items could not be moved. The first failed with: ")
             + TrashError(TrashError::Kind::fileNotFound, QStringLiteral("/home/ada/a.log")).description(),
         {QStringLiteral("a.log"), QStringLiteral("b.log"), QStringLiteral("c.log"), QStringLiteral("later")},
         0},
    };
    for (const CleanCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CleanupFixture fixture;
        fixture.script = discovered({makeItem(QStringLiteral("a.log"), 1000, ScanCategory::logs, RiskLabel::safe),
                                     makeItem(QStringLiteral("b.log"), 2000, ScanCategory::logs, RiskLabel::safe),
                                     makeItem(QStringLiteral("c.log"), 4000, ScanCategory::caches, RiskLabel::safe),
                                     makeItem(QStringLiteral("later"), 8000, ScanCategory::caches, RiskLabel::review)});
        fixture.script.append(ScanEvent::completed(4, 15000));
        ASSERT_TRUE(fixture.scanToEnd());
        const StorageSummary before = fixture.appState.storageSummary();
        QStringList attempted;
        // Records each path, throws TrashError for a listed name, and otherwise returns a Trash
        // location named after the file.
        fixture.trashFunction = [&](const QString &path) {
            attempted.append(path);
            if (testCase.failing.contains(path.section(QLatin1Char('/'), -1)))
                throw TrashError(TrashError::Kind::fileNotFound, path);
            return QStringLiteral("/trash/") + path.section(QLatin1Char('/'), -1);
        };

        ::testing::internal::CaptureStdout();
        fixture.controller.cleanSelected();
        // The clean runs asynchronously: the controller is cleaning right after the call, and
        // scanning is refused meanwhile.
        EXPECT_TRUE(fixture.controller.isCleaning());
        EXPECT_FALSE(fixture.controller.canScan());
        // Ticked after the clean started: not part of it.
        fixture.controller.setItemSelected(3, true);
        ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.controller.isCleaning(); }));
        const QString printed = QString::fromStdString(::testing::internal::GetCapturedStdout());

        // Only the three items selected when the clean started are tried, even though "later" is
        // ticked during it.
        EXPECT_EQ(attempted.size(), 3);
        EXPECT_EQ(fixture.controller.cleanResult(), testCase.message);
        QStringList remaining;
        for (const FileItem &item : fixture.appState.scannedItems()) {
            remaining.append(item.relativePath());
            // Every item left in the list, failed ones included, is still selected afterwards.
            EXPECT_TRUE(item.isSelected()) << item.relativePath().toStdString();
        }
        EXPECT_EQ(remaining, testCase.remaining);
        QStringList expectedLines;
        for (const QString &name : testCase.failing)
            expectedLines.append(QStringLiteral("Failed to trash /home/ada/%1: ").arg(name)
                                 + TrashError(TrashError::Kind::fileNotFound, QStringLiteral("/home/ada/") + name)
                                       .description());
        // Each failed move prints one line to standard output, in the order of the failing names.
        EXPECT_EQ(printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expectedLines);

        const StorageSummary after = fixture.appState.storageSummary();
        // Moved bytes raise free space and lower the used and reclaimable figures by the same
        // amount; the fifth figure becomes the moved bytes and the breakdown is emptied.
        EXPECT_EQ(after, StorageSummary(before.totalDiskBytes(), before.freeDiskBytes() + testCase.moved,
                                        before.usedDiskBytes() - testCase.moved,
                                        before.reclaimableBytes() - testCase.moved, testCase.moved, {}));

        // One run holds every successful move, recorded with its Trash location.
        const QList<CleanupRunSummary> runs = fixture.journal.getRuns();
        // When nothing moved, no journal run is recorded.
        ASSERT_EQ(runs.size(), testCase.moved > 0 ? 1 : 0);
        if (!runs.isEmpty()) {
            const QList<JournalEntry> entries = fixture.journal.getEntries(runs.first().runId());
            EXPECT_EQ(entries.size(), 3 - testCase.failing.size());
            for (const JournalEntry &entry : entries) {
                EXPECT_EQ(entry.action(), JournalAction::trashed);
                EXPECT_EQ(entry.trashedURL(), QStringLiteral("/trash/") + entry.originalURL().section(QLatin1Char('/'), -1));
            }
        }

        // Dismissing clears the result, so cleanResult() then reads as empty.
        fixture.controller.dismissCleanResult();
        EXPECT_FALSE(fixture.controller.cleanResult());
    }
}

TEST(CleanupControllerTest, SummaryAfterACleanNeverGoesBelowZero)
{
    CleanupFixture fixture;
    fixture.script = discovered({makeItem(QStringLiteral("big"), 5000, ScanCategory::caches, RiskLabel::safe)});
    fixture.script.append(ScanEvent::completed(1, 5000));
    ASSERT_TRUE(fixture.scanToEnd());
    // The summary is replaced by one whose used (2000) and reclaimable (1000) figures are smaller
    // than the 5000-byte item about to be cleaned.
    fixture.appState.setStorageSummary(StorageSummary(10'000, 8000, 2000, 1000, 300, {{ScanCategory::caches, 5000}}));
    fixture.controller.cleanSelected();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.controller.isCleaning(); }));
    // Worked: free is 8000 + 5000 = 13000; used 2000 − 5000 and reclaimable 1000 − 5000 both stop
    // at 0; the fifth figure is 300 + 5000 = 5300; the total stays 10000.
    EXPECT_EQ(fixture.appState.storageSummary(), StorageSummary(10'000, 13'000, 0, 0, 5300, {}));
    EXPECT_EQ(fixture.controller.lifetimeReclaimedBytes(), 5300);

    // A new scan keeps the bytes reclaimed so far; a cancelled one leaves the summary alone.
    fixture.script = {ScanEvent::completed(0, 0)};
    ASSERT_TRUE(fixture.scanToEnd());
    EXPECT_EQ(fixture.appState.storageSummary().lifetimeReclaimedBytes(), 5300);
    const StorageSummary kept = fixture.appState.storageSummary();
    fixture.script = {ScanEvent::cancelled()};
    ASSERT_TRUE(fixture.scanToEnd());
    // The cancelled scan left the whole summary, lifetime bytes included, unchanged.
    EXPECT_EQ(fixture.appState.storageSummary(), kept);
}

TEST(CleanupControllerTest, ASecondCleanIsRefusedWhileOneRuns)
{
    CleanupFixture fixture;
    fixture.script = discovered({makeItem(QStringLiteral("a.log"), 1000, ScanCategory::logs, RiskLabel::safe),
                                 makeItem(QStringLiteral("b.log"), 2000, ScanCategory::logs, RiskLabel::safe)});
    fixture.script.append(ScanEvent::completed(2, 3000));
    ASSERT_TRUE(fixture.scanToEnd());
    testing::Gate held;
    std::atomic<int> moves = 0;
    fixture.trashFunction = [&](const QString &path) {
        ++moves;
        // Each move blocks until the gate opens, so the second cleanSelected() arrives while the
        // first clean is still running.
        held.wait({});
        return QStringLiteral("/trash/") + path.section(QLatin1Char('/'), -1);
    };

    fixture.controller.cleanSelected();
    ASSERT_TRUE(fixture.controller.isCleaning());
    fixture.controller.cleanSelected();
    held.open();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.controller.isCleaning(); }));
    // Waiting for the global pool lets any move still running finish before the count is read.
    QThreadPool::globalInstance()->waitForDone();

    // Both moves belong to the first clean; the refused second one added none and recorded no
    // second run.
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(fixture.journal.getRuns().size(), 1);
    EXPECT_TRUE(fixture.appState.scannedItems().isEmpty());
}

// An item the list holds but another screen moved to the Trash meanwhile leaves the list
// when the list is shown again, and no clean fails on it.
TEST(CleanupControllerTest, ItemsGoneSinceTheScanLeaveTheListWhenItIsShownAgain)
{
    CleanupFixture fixture;
    const QList<FileItem> items{makeItem(QStringLiteral("kept.log"), 1000, ScanCategory::logs, RiskLabel::safe),
                                makeItem(QStringLiteral("copy.bin"), 2000, ScanCategory::largeFiles, RiskLabel::review),
                                makeItem(QStringLiteral("gone.log"), 4000, ScanCategory::logs, RiskLabel::safe)};
    fixture.script = discovered(items);
    fixture.script.append(ScanEvent::completed(3, 7000));
    ASSERT_TRUE(fixture.scanToEnd());
    // 1000 + 4000 bytes: the two safe items are selected, and copy.bin, a review item, is not.
    ASSERT_EQ(fixture.controller.selectedBytes(), 5000);
    // Marks two items as missing on disk, one of them unselected.
    fixture.gone = {items.at(1).url(), items.at(2).url()};
    int resets = 0;
    QObject::connect(&fixture.controller, &CleanupController::itemsReset, &fixture.controller, [&resets] { ++resets; });

    // Dropping happens asynchronously, and the controller signals itemsReset when the list
    // changes.
    fixture.controller.dropVanishedItems();
    ASSERT_TRUE(testing::processEventsUntil([&] { return resets > 0; }));

    EXPECT_EQ(fixture.appState.scannedItems(), QList<FileItem>{items.at(0)});
    EXPECT_EQ(fixture.controller.selectedBytes(), 1000);
    ::testing::internal::CaptureStdout();
    fixture.controller.cleanSelected();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.controller.isCleaning(); }));
    // Nothing is printed, because the missing item was no longer in the list to fail.
    EXPECT_EQ(QString::fromStdString(::testing::internal::GetCapturedStdout()), QString());
    EXPECT_EQ(fixture.controller.cleanResult(), QStringLiteral("Successfully moved 1 items to the Trash, reclaiming 1 KB."));

    // While a scan runs the list is the scan's: nothing is dropped.
    fixture.gated = true;
    fixture.script = discovered({items.at(2)});
    fixture.afterGate = {ScanEvent::completed(1, 4000)};
    fixture.controller.startScan();
    // Called during a scan, this drops nothing, so gone.log, still marked missing, stays in the
    // list the scan produced.
    fixture.controller.dropVanishedItems();
    fixture.gate.open();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.appState.isScanning(); }));
    EXPECT_EQ(fixture.appState.scannedItems(), QList<FileItem>{items.at(2)});
}

} // namespace
} // namespace halvane
