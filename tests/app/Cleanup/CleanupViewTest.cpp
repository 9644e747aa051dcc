/*
 * Exercises the cleanup screen and its item model against the fixture's scripted scans, fake
 * desktop and settable Trash function. Each test runs a scan through the controller and the event
 * loop, then builds a CleanupView at the detail pane's size and drives it with clicks, key presses
 * and button presses. The checks read the model, the controller's list and the desktop calls the
 * fixture records. Views are created before, during and after scans, and are dropped and rebuilt,
 * so a fresh screen must take its whole state from the controller and the app state.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>

#include "CleanupTestFixture.h"
#include "HalvaneApp/Desktop/FileRevealer.h"

#include <QFileInfo>
#include <QTest>
#include "app/ListClicks.h"
#include "HalvaneApp/Cleanup/CleanupItemDelegate.h"
#include "HalvaneApp/Cleanup/CleanupItemsModel.h"
#include "HalvaneApp/Cleanup/CleanupView.h"
#include "HalvaneApp/Cleanup/SpacePreview.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Safety/TrashError.h"
#include "app/ScreenshotWriter.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

using testing::CleanupFixture;
using testing::discovered;
using testing::makeItem;

// Every view is resized to this before it is shown, so layouts and the written screenshots come
// out at one fixed size.
const QSize detailPaneSize(876, 701);

// List positions follow this order: the tests below rely on the log at position 2 and the
// installer at position 4, and on the cache and the log starting out selected.
QList<FileItem> mixedItems()
{
    return {
        makeItem(QStringLiteral("com.example.editor/Cache.db"), 48'000'000, ScanCategory::caches, RiskLabel::safe),
        makeItem(QStringLiteral("Report draft.pdf"), 2'300'000, ScanCategory::largeFiles, RiskLabel::review),
        makeItem(QStringLiteral("install.log"), 730'000, ScanCategory::logs, RiskLabel::safe),
        makeItem(QStringLiteral("Keychains backup"), 5'100'000, ScanCategory::manualReview, RiskLabel::manual),
        makeItem(QStringLiteral("Setup Tool 2.4.dmg"), 182'000'000, ScanCategory::oldDownloads, RiskLabel::review),
    };
}

// The list's positions per category, as the model shows them.
QList<int> modelPositions(const CleanupItemsModel &model, ScanCategory category)
{
    // Each child row of a category header carries, under PositionRole, its index into the
    // controller's items list.
    QList<int> positions;
    const QModelIndex header = model.headerIndex(category);
    for (int row = 0; row < model.rowCount(header); ++row)
        positions.append(model.index(row, 0, header).data(CleanupItemsModel::PositionRole).toInt());
    return positions;
}

// The headers must follow groupedCategories in order, each header's children must match
// indicesForCategory, and TotalBytesRole must equal the summed file sizes of those items. The
// ASSERT on the header count returns from this function early, so the per-row checks never index
// past a short model.
void expectModelMatchesList(const CleanupItemsModel &model, const CleanupController &controller)
{
    const QList<ScanCategory> categories = controller.groupedCategories();
    ASSERT_EQ(model.rowCount(), categories.size());
    for (int row = 0; row < categories.size(); ++row) {
        const ScanCategory category = categories.at(row);
        EXPECT_EQ(model.headerIndex(category).row(), row);
        EXPECT_EQ(modelPositions(model, category), controller.indicesForCategory(category));
        qint64 bytes = 0;
        for (int position : controller.indicesForCategory(category))
            bytes += controller.items().at(position).fileSize();
        EXPECT_EQ(model.headerIndex(category).data(CleanupItemsModel::TotalBytesRole).toLongLong(), bytes);
    }
}

using testing::click;

struct ViewFixture : CleanupFixture
{
    ViewFixture() { LocalizationManager::shared().setLanguage(AppLanguage::en); }

    // Showing the view and serving the event loop once lets the list lay out its rows, so
    // visualRect gives real geometry for the clicks that follow.
    std::unique_ptr<CleanupView> makeView()
    {
        auto view = std::make_unique<CleanupView>(controller, LocalizationManager::shared());
        view->resize(detailPaneSize);
        view->show();
        QApplication::processEvents();
        return view;
    }
};

// Counts rowsInserted signals to check that streamed batches reach the model as few insertions,
// not one per item.
TEST(CleanupItemsModelTest, BatchesGoInOneInsertionPerCategoryAndKeepTheFixedOrder)
{
    CleanupFixture fixture;
    CleanupItemsModel model(fixture.controller);
    int insertions = 0;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, [&insertions] { ++insertions; });

    // 25 log items, then 25 split across caches (new, goes before logs) and logs.
    QList<FileItem> items;
    for (int index = 0; index < 25; ++index)
        items.append(makeItem(QStringLiteral("l%1").arg(index), 1 + index, ScanCategory::logs));
    // Even indices go to caches and odd ones to logs: 13 caches and 12 logs, which brings the log
    // total to 37.
    for (int index = 0; index < 25; ++index)
        items.append(makeItem(QStringLiteral("m%1").arg(index), 100 + index,
                              index % 2 ? ScanCategory::logs : ScanCategory::caches));
    fixture.script = discovered(items);
    fixture.script.append(ScanEvent::completed(50, 0));
    fixture.controller.startScan();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.appState.isScanning(); }));

    EXPECT_EQ(insertions, 3); // logs appear; then caches appear and logs grow
    expectModelMatchesList(model, fixture.controller);

    // A clean shortens the list anywhere; the model follows.
    fixture.controller.cleanSelected();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.controller.isCleaning(); }));
    expectModelMatchesList(model, fixture.controller);
}

// For each case, a click on the row's checkbox area must flip its selection as expected and must
// not reveal the file. Caches start selected and become unselected, large files go the other way,
// and the manual-review row stays unselected.
TEST(CleanupViewTest, TheCheckboxChangesTheItemButNeverAManualOne)
{
    ViewFixture fixture;
    fixture.script = discovered(mixedItems());
    fixture.script.append(ScanEvent::completed(5, 0));
    ASSERT_TRUE(fixture.scanToEnd());
    auto view = fixture.makeView();
    CleanupItemsModel &model = *view->itemsModel();

    struct Case
    {
        ScanCategory category;
        bool before;
        bool after;
    };
    const QList<Case> cases = {
        {ScanCategory::caches, true, false},
        {ScanCategory::largeFiles, false, true},
        {ScanCategory::manualReview, false, false},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(ScanCategories::rawValue(testCase.category).toStdString());
        const QModelIndex row = model.index(0, 0, model.headerIndex(testCase.category));
        ASSERT_EQ(model.item(row)->isSelected(), testCase.before);
        // Scrolling first keeps the row's rectangle inside the viewport, so the synthetic click
        // lands on the row.
        view->list()->scrollTo(row);
        const QRect rect = view->list()->visualRect(row);
        click(*view->list()->viewport(), CleanupItemDelegate::checkboxRect(rect).center());
        EXPECT_EQ(model.item(row)->isSelected(), testCase.after);
        EXPECT_TRUE(fixture.desktop.shown.isEmpty());
    }
    const QModelIndex first = model.index(0, 0, model.headerIndex(ScanCategory::caches));
    // A click on the reveal area, by contrast, asks the desktop to show exactly that one item.
    click(*view->list()->viewport(), CleanupItemDelegate::revealRect(view->list()->visualRect(first)).center());
    EXPECT_EQ(fixture.desktop.shown, QList<QList<QUrl>>{{QUrl::fromLocalFile(model.item(first)->url())}});
}

// Reveal asks the file manager for the item, then opens its folder; only when neither works
// does the screen say so.
TEST(CleanupViewTest, RevealFallsBackToTheFolderAndSaysWhenNothingShowsTheItem)
{
    // Each case sets whether the fake file manager answers and whether opening a URL succeeds,
    // then gives the expected number of folders opened and whether the notice appears.
    struct Case
    {
        const char *name;
        bool fileManagerAnswers;
        bool folderOpens;
        int foldersOpened;
        bool noticeShown;
    };
    const Case cases[] = {
        {"the file manager shows it", true, true, 0, false},
        {"its folder opens", false, true, 1, false},
        {"nothing shows it", false, false, 1, true},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ViewFixture fixture;
        fixture.script = discovered(mixedItems());
        fixture.script.append(ScanEvent::completed(5, 0));
        ASSERT_TRUE(fixture.scanToEnd());
        fixture.desktop.fileManagerAnswers = testCase.fileManagerAnswers;
        fixture.desktop.opensUrls = testCase.folderOpens;
        auto view = fixture.makeView();
        // Row 0 at the top level is the first category header, and its first child is the first
        // item shown.
        const QModelIndex first = view->itemsModel()->index(0, 0, view->itemsModel()->index(0, 0));
        const QString path = view->itemsModel()->item(first)->url();

        // From the keyboard: Enter on the row.
        view->list()->setFocus();
        view->list()->setCurrentIndex(first);
        // Return on the current row starts the reveal. The wait after it never succeeds: it only
        // serves the event loop up to its limit so the fallback steps can run, and its result is
        // ignored.
        QTest::keyClick(view->list(), Qt::Key_Return);
        (void)testing::processEventsUntil([] { return false; }, 100);

        // The item's own URL is always offered to the file manager first, whatever the case.
        EXPECT_EQ(fixture.desktop.shown, QList<QList<QUrl>>{{QUrl::fromLocalFile(path)}});
        EXPECT_EQ(fixture.desktop.opened.size(), testCase.foldersOpened);
        if (testCase.foldersOpened > 0) {
            // The fallback opens the item's parent folder, not the file itself.
            EXPECT_EQ(fixture.desktop.opened.first(), QUrl::fromLocalFile(QFileInfo(path).path()));
        }
        EXPECT_EQ(view->notice(), testCase.noticeShown ? FileRevealer::failureText(path) : QString());
    }
}

// Thirty items are split into 20 caches and 10 browser caches, since index % 3 is zero for every
// third index. The scan is gated, so it stays running after its discovered items have been
// delivered.
TEST(CleanupViewTest, AScreenGoneDuringAScanIsLeftAloneAndANewOneShowsTheProgress)
{
    ViewFixture fixture;
    QList<FileItem> items;
    for (int index = 0; index < 30; ++index)
        items.append(makeItem(QStringLiteral("Caches/file%1.cache").arg(index), 20'000 * (index + 1),
                              index % 3 ? ScanCategory::caches : ScanCategory::browserCaches));
    fixture.script = discovered(items);
    fixture.gated = true;
    fixture.afterGate = {ScanEvent::progress(4100, 0, QStringLiteral("Code Cache")), ScanEvent::completed(4100, 1)};

    auto first = fixture.makeView();
    EXPECT_TRUE(first->showsEmptyState());
    first->emptyStateScanButton()->click();
    // Wait until 25 items have reached the app state, then destroy the screen that started the
    // scan while the scan goes on.
    ASSERT_TRUE(testing::processEventsUntil([&] { return fixture.appState.scannedItems().size() == 25; }));
    first.reset();

    // A view built mid-scan must show the running state: status row, disabled buttons and the two
    // category headers found so far.
    auto second = fixture.makeView();
    EXPECT_FALSE(second->showsEmptyState());
    EXPECT_TRUE(second->statusRow()->isVisible());
    EXPECT_EQ(second->statusLabel()->text(), QStringLiteral("Initializing storage scan..."));
    EXPECT_FALSE(second->scanButton()->isEnabled());
    EXPECT_EQ(second->scanButton()->text(), QStringLiteral("Scanning..."));
    EXPECT_FALSE(second->cleanButton()->isEnabled());
    EXPECT_EQ(second->itemsModel()->rowCount(), 2);
    testing::writeScreenshot(*second, QStringLiteral("cleanup-scanning-en"));
    second.reset();

    // Opening the gate lets the final progress and completion events through, so the scan ends.
    fixture.gate.open();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.appState.isScanning(); }));
    auto third = fixture.makeView();
    EXPECT_FALSE(third->statusRow()->isVisible());
    EXPECT_EQ(third->itemsModel()->rowCount(), 2);
    EXPECT_TRUE(third->scanButton()->isEnabled());
}

// Worked figures: the cache (48 MB) and the installer (182 MB) make the 230 MB selection. The
// current figure comes from the fixture's fixed disk numbers, and the projected figure is 120 GB
// plus 230 MB, shown as 120.23 GB.
TEST(CleanupViewTest, ResultsAndTheCleanAlert)
{
    ViewFixture fixture;
    fixture.script = discovered(mixedItems());
    fixture.script.append(ScanEvent::completed(5, 238'130'000));
    ASSERT_TRUE(fixture.scanToEnd());
    // Positions index mixedItems order: 4 is the installer and 2 is the log, which is deselected.
    fixture.controller.setItemSelected(4, true); // the installer too: two selected with the cache
    fixture.controller.setItemSelected(2, false);
    auto view = fixture.makeView();

    EXPECT_EQ(view->itemsModel()->rowCount(), 5);
    EXPECT_TRUE(view->cleanButton()->isEnabled());
    EXPECT_EQ(view->cleanButton()->text(), QStringLiteral("Clean Selected (230 MB)"));
    EXPECT_EQ(view->spacePreview()->currentFigure()->text(), QStringLiteral("120 GB"));
    EXPECT_EQ(view->spacePreview()->selectedFigure()->text(), QStringLiteral("230 MB"));
    EXPECT_EQ(view->spacePreview()->projectedFigure()->text(), QStringLiteral("120.23 GB"));
    testing::writeScreenshot(*view, QStringLiteral("cleanup-results-en"));

    // Every Trash call now throws fileNotFound, so both selected items fail and all five rows
    // stay.
    fixture.trashFunction = [](const QString &path) -> QString {
        throw TrashError(TrashError::Kind::fileNotFound, path);
    };
    view->cleanButton()->click();
    // These are checked straight after the click, before the event loop runs, so they show the
    // state the view sets on its own when a clean starts.
    EXPECT_FALSE(view->cleanButton()->isEnabled());
    EXPECT_EQ(view->cleanButton()->text(), QStringLiteral("Cleaning..."));
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.controller.isCleaning(); }));
    ::testing::internal::GetCapturedStdout();
    // One more pass of the event loop lets the view react to the finished clean and open its
    // result alert.
    QApplication::processEvents();
    ASSERT_TRUE(view->resultAlert());
    EXPECT_EQ(view->resultAlert()->text(), *fixture.controller.cleanResult());
    EXPECT_TRUE(view->resultAlert()->text().contains(QStringLiteral("2 items could not be moved")));
    EXPECT_EQ(view->itemsModel()->rowCount(), 5);
    // Dismissing the alert clears the controller's clean result, and the view drops the alert in
    // turn.
    view->resultAlert()->button(QMessageBox::Ok)->click();
    QApplication::processEvents();
    EXPECT_FALSE(fixture.controller.cleanResult());
    EXPECT_FALSE(view->resultAlert());
}

} // namespace
} // namespace halvane
