/*
 * Drives the application uninstaller through its view-model and its screen, over a temporary home
 * holding four application bundles and three leftovers of one of them. The fixture builds each
 * bundle from an Info.plist and a 10 000-byte executable. It wires AppServices whose listing and
 * leftover search come from a real AppUninstallerEngine rooted at the home's Applications folder.
 * Each test supplies its own move-to-trash function and journal. The tests cover search, a full
 * uninstall with the real Trash followed by a restore, failure of the bundle or of one leftover,
 * protected applications, and the screen's list, search, review sheet and result alert.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QThreadPool>

#include "HalvaneApp/Uninstaller/AppUninstallReviewSheet.h"
#include "HalvaneApp/Uninstaller/AppUninstallerView.h"
#include "HalvaneApp/Uninstaller/InstalledAppDelegate.h"
#include "HalvaneApp/Uninstaller/InstalledAppsModel.h"
#include "app/FakeAppServices.h"
#include "app/ListClicks.h"
#include "HalvaneApp/Uninstaller/AppUninstallerViewModel.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Safety/TrashError.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "HalvaneCore/Uninstaller/AppUninstallerEngine.h"
#include "app/ScreenshotWriter.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"
#include "support/RecordingTrash.h"
#include "support/TemporaryHome.h"
#include "support/TrashCli.h"

namespace halvane {
namespace {

// The detail pane of the main window at its opening size of 1100 × 720.
const QSize detailPaneSize(876, 701);

// Pumps events until the limit of 200 runs out, because the condition never holds; tests use it to
// let queued work settle before checking that nothing happened, so the timeout result is thrown
// away.
void drainEvents()
{
    (void)testing::processEventsUntil([] { return false; }, 200);
}

// Applications in the home's "Applications" folder and the leftovers of one of them in the
// home's Library, as an installed program leaves them.
class AppUninstallerTest : public ::testing::Test
{
protected:
    // Only Editor gets leftovers. Notes has an identifier but no version and Tool has neither, so
    // the listing must cope with missing keys. Terminal carries the identifier that the
    // protected-app test expects to be marked protected.
    AppUninstallerTest()
    {
        m_editor = makeApp(QStringLiteral("Editor.app"), QStringLiteral("Editor"), QStringLiteral("com.example.Editor"),
                           QStringLiteral("2.1"));
        makeApp(QStringLiteral("Notes.app"), QStringLiteral("Notes"), QStringLiteral("org.sample.notes"), std::nullopt);
        makeApp(QStringLiteral("Tool.app"), QStringLiteral("Tool"), std::nullopt, std::nullopt);
        makeApp(QStringLiteral("Terminal.app"), QStringLiteral("Terminal"), QStringLiteral("com.apple.Terminal"),
                QStringLiteral("2.14"));
        // Sizes 3000, 2000 and 500 bytes, so a missing or extra leftover changes any byte total
        // the tests compare.
        m_leftovers = {
            m_home.makeFile(QStringLiteral("Library/Application Support/com.example.Editor/state.db"),
                            QByteArray(3000, 's')),
            m_home.makeFile(QStringLiteral("Library/Caches/com.example.Editor/cache.bin"), QByteArray(2000, 'c')),
            m_home.makeFile(QStringLiteral("Library/Preferences/com.example.Editor.plist"), QByteArray(500, 'p')),
        };
        // The engine reports the folders, not the files inside them.
        m_leftovers[0] = QFileInfo(m_leftovers[0]).path();
        // From here entries 0 and 1 are the Editor folders under Application Support and Caches,
        // and entry 2 stays the single preferences file; the sorted comparison in the full-run
        // test relies on exactly this shape.
        m_leftovers[1] = QFileInfo(m_leftovers[1]).path();
    }

    // Lets any task still on the global thread pool finish before the members, the temporary home
    // among them, are destroyed.
    ~AppUninstallerTest() override { QThreadPool::globalInstance()->waitForDone(); }

    // CFBundleName is always written, the identifier and short-version keys only when given; the
    // 10 000-byte file under Contents/MacOS gives the bundle a size. Returns the bundle's absolute
    // path.
    QString makeApp(const QString &fileName, const QString &name, const std::optional<QString> &identifier,
                    const std::optional<QString> &version)
    {
        QString info = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                                      "<key>CFBundleName</key><string>%1</string>\n")
                           .arg(name);
        if (identifier)
            info += QStringLiteral("<key>CFBundleIdentifier</key><string>%1</string>\n").arg(*identifier);
        if (version)
            info += QStringLiteral("<key>CFBundleShortVersionString</key><string>%1</string>\n").arg(*version);
        info += QStringLiteral("</dict>\n</plist>\n");
        const QString bundle = QStringLiteral("Applications/") + fileName;
        m_home.makeFile(bundle + QStringLiteral("/Contents/Info.plist"), info.toUtf8());
        m_home.makeFile(bundle + QStringLiteral("/Contents/MacOS/tool"), QByteArray(10000, 'x'));
        return m_home.filePath(bundle);
    }

    // The window's services over the engine of this home, the removal and journal given.
    AppServices services(AppUninstallerViewModel::MoveToTrash moveToTrash, UndoJournal &journal)
    {
        // Both lambdas capture this, so the services are only usable while the fixture and its
        // engine live.
        m_services.listInstalledApps = [this] { return m_engine.listInstalledApps(); };
        m_services.findLeftovers = [this](const InstalledApp &app) { return m_engine.findLeftovers(app); };
        m_services.moveToTrash = std::move(moveToTrash);
        // Only the journal's address is kept, so the journal must outlive the view-model or view
        // built from these services; each test declares it first for that reason.
        m_services.serviceJournal = &journal;
        m_services.serviceClock = &Clock::system();
        return m_services.services();
    }

    std::unique_ptr<AppUninstallerViewModel> makeViewModel(AppUninstallerViewModel::MoveToTrash moveToTrash,
                                                           UndoJournal &journal)
    {
        return std::make_unique<AppUninstallerViewModel>(services(std::move(moveToTrash), journal));
    }

    // The row of the named application, as the list shows it.
    static QModelIndex rowOf(const AppUninstallerView &view, const QString &name)
    {
        // A name not in the list makes indexOf return -1, so the row asked for is -1; callers
        // check isValid where that matters.
        return view.appsModel()->index(int(view.listedNames().indexOf(name)));
    }

    static void clickButton(AppUninstallerView &view, const QModelIndex &row)
    {
        // The model's app for the row is dereferenced without a check, so the row must hold an
        // application; the delegate's buttonRect for that app places the click inside the row.
        const InstalledApp app = *view.appsModel()->app(row);
        testing::clickRowPart(*view.list(), row, [&app](const QRect &rect) { return InstalledAppDelegate::buttonRect(rect, app); });
    }

    static void load(AppUninstallerViewModel &viewModel)
    {
        viewModel.loadApps();
        // ASSERT inside a helper returns only from the helper, so the calling test records the
        // failure but keeps running.
        ASSERT_TRUE(testing::processEventsUntil([&] { return !viewModel.isLoading(); }));
    }

    static InstalledApp appNamed(const AppUninstallerViewModel &viewModel, const QString &name)
    {
        for (const InstalledApp &app : viewModel.apps()) {
            if (app.name() == name)
                return app;
        }
        // On a missing name a failure is recorded and the first application is returned, so the
        // caller still gets a value to work with.
        ADD_FAILURE() << "no application " << name.toStdString();
        return viewModel.apps().constFirst();
    }

    // Opens the review of the application and waits for its leftovers.
    static AppUninstallBundle review(AppUninstallerViewModel &viewModel, const QString &name)
    {
        // The leftover search finishes later, so the bundle only becomes available once events
        // have run and activeUninstallBundle is set.
        viewModel.prepareUninstall(appNamed(viewModel, name));
        // EXPECT, not ASSERT, because gtest's ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(testing::processEventsUntil([&] { return viewModel.activeUninstallBundle().has_value(); }));
        return *viewModel.activeUninstallBundle();
    }

    static void uninstall(AppUninstallerViewModel &viewModel, const AppUninstallBundle &bundle)
    {
        viewModel.executeUninstall(bundle);
        // The busy flag must already be set when executeUninstall returns, before any event runs.
        EXPECT_TRUE(viewModel.isUninstalling());
        // Done means the uninstall has ended, its alert message is set, and the reload of the list
        // that follows has also finished.
        ASSERT_TRUE(testing::processEventsUntil(
            [&] { return !viewModel.isUninstalling() && viewModel.alertMessage() && !viewModel.isLoading(); }));
    }

    // Declared before m_engine because members are built in declaration order and the engine needs
    // the home's path; it is also destroyed last.
    testing::TemporaryHome m_home;
    AppUninstallerEngine m_engine{QStringList{m_home.filePath(QStringLiteral("Applications"))}};
    testing::FakeAppServices m_services;
    QString m_editor;
    QStringList m_leftovers;
};

// The empty search is expected to show all four applications, in name order.
TEST_F(AppUninstallerTest, SearchMatchesTheNameOrElseTheIdentifierIgnoringCase)
{
    testing::RecordingTrash trash;
    UndoJournal journal(trash, Clock::system());
    // The move just returns the path, so nothing on disk changes in this test.
    auto viewModel = makeViewModel([](const QString &path, const std::optional<QStringList> &) { return path; }, journal);
    load(*viewModel);
    const QStringList all{QStringLiteral("Editor"), QStringLiteral("Notes"), QStringLiteral("Terminal"),
                          QStringLiteral("Tool")};

    const struct
    {
        const char *search;
        QStringList expected;
    } cases[] = {
        {"", all},
        {"EDITOR", {QStringLiteral("Editor")}},
        {"example", {QStringLiteral("Editor")}},
        {"SAMPLE.NOTES", {QStringLiteral("Notes")}},
        {"com.", {QStringLiteral("Editor"), QStringLiteral("Terminal")}},
        {"to", {QStringLiteral("Editor"), QStringLiteral("Tool")}},
        {"nothing like it", {}},
    };
    // Each check reads filteredApps right after setSearchText, so the filter must apply without
    // waiting for events.
    for (const auto &testCase : cases) {
        viewModel->setSearchText(QString::fromUtf8(testCase.search));
        QStringList names;
        for (const InstalledApp &app : viewModel->filteredApps())
            names << app.name();
        EXPECT_EQ(names, testCase.expected) << "search: " << testCase.search;
    }
}

// The whole road with the real Trash and a real journal: review, move everything, find one
// run in the journal, and move it back.
TEST_F(AppUninstallerTest, UninstallMovesTheAppAndItsLeftoversToTheTrashAsOneRun)
{
    // The real freedesktop Trash, backed by a journal over the same Trash, so the run can be
    // listed with the trash command-line tool and then restored.
    FreedesktopTrash trash(Clock::system());
    TrashMover mover(trash);
    UndoJournal journal(trash, Clock::system());
    auto viewModel =
        makeViewModel(
            [&mover](const QString &path, const std::optional<QStringList> &roots) { return mover.moveToTrash(path, roots); },
            journal);
    load(*viewModel);

    const AppUninstallBundle bundle = review(*viewModel, QStringLiteral("Editor"));
    QStringList found;
    for (const FileItem &leftover : bundle.leftovers())
        found << leftover.url();
    // Both sides are sorted because this test does not fix the order in which the engine reports
    // leftovers.
    found.sort();
    QStringList expectedLeftovers = m_leftovers;
    expectedLeftovers.sort();
    ASSERT_EQ(found, expectedLeftovers);

    uninstall(*viewModel, bundle);

    EXPECT_FALSE(QFileInfo::exists(m_editor));
    for (const QString &leftover : std::as_const(m_leftovers))
        EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
    // Four trash entries: the bundle and the three leftovers, each moved on its own.
    EXPECT_EQ(testing::trashListLines(m_home.path()).size(), 4);

    const QList<CleanupRunSummary> runs = journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0).itemCount(), 4);
    // The journal's byte total must equal the total the review bundle announced, so the reclaimed
    // figure in the message matches what was recorded.
    EXPECT_EQ(runs.at(0).totalBytes(), bundle.totalSize());
    const QList<JournalEntry> entries = journal.getEntries(runs.at(0).runId());
    ASSERT_EQ(entries.size(), 4);
    // The bundle is journalled first, ahead of its leftovers.
    EXPECT_EQ(entries.at(0).originalURL(), m_editor);

    EXPECT_FALSE(viewModel->activeUninstallBundle().has_value());
    EXPECT_EQ(viewModel->alertMessage(), QStringLiteral("Successfully uninstalled Editor and its leftovers, reclaiming ")
                                             + formattedByteCount(bundle.totalSize()) + QStringLiteral("."));
    // The list was read again and the application is gone from it.
    for (const InstalledApp &app : viewModel->apps())
        EXPECT_NE(app.name(), QStringLiteral("Editor"));

    // Restoring by run id must bring back all four entries in one call.
    const UndoJournal::RestoreResult restored = journal.restoreRun(runs.at(0).runId());
    EXPECT_EQ(restored.restoredCount, 4);
    // Checks a file inside the bundle, so the folder came back with its contents and not as an
    // empty shell.
    EXPECT_TRUE(QFileInfo::exists(m_editor + QStringLiteral("/Contents/MacOS/tool")));
    for (const QString &leftover : std::as_const(m_leftovers))
        EXPECT_TRUE(QFileInfo::exists(leftover)) << leftover.toStdString();
}

// An application left in place keeps its support files: they are its live data.
TEST_F(AppUninstallerTest, ABundleThatCannotBeMovedLeavesTheLeftoversInPlace)
{
    testing::RecordingTrash trash;
    UndoJournal journal(trash, Clock::system());
    QStringList attempted;
    // Throws only for the bundle; attempted records every path the view-model tried to move.
    auto viewModel = makeViewModel(
        [&](const QString &path, const std::optional<QStringList> &) -> QString {
            attempted << path;
            if (path == m_editor)
                throw TrashError(TrashError::Kind::underlyingError, QStringLiteral("the bundle is in use"));
            return path;
        },
        journal);
    load(*viewModel);
    const AppUninstallBundle bundle = review(*viewModel, QStringLiteral("Editor"));
    ASSERT_EQ(bundle.leftovers().size(), 3);

    ::testing::internal::CaptureStdout();
    uninstall(*viewModel, bundle);
    const std::string printed = ::testing::internal::GetCapturedStdout();

    // Only the bundle was tried: once it fails, no leftover is attempted, which keeps an
    // application left in place with its data.
    EXPECT_EQ(attempted, QStringList{m_editor});
    // No journal run is recorded when nothing moved.
    EXPECT_TRUE(journal.getRuns().isEmpty());
    EXPECT_NE(printed.find("Failed to trash app bundle: "), std::string::npos) << printed;
    EXPECT_NE(printed.find("the bundle is in use"), std::string::npos) << printed;
    const QString message = *viewModel->alertMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("Editor could not be moved to the Trash"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("the bundle is in use"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Nothing else was moved."))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("Successfully"))) << message.toStdString();
}

TEST_F(AppUninstallerTest, ALeftoverThatCannotBeMovedIsSkippedAndNotCounted)
{
    testing::RecordingTrash trash;
    UndoJournal journal(trash, Clock::system());
    // The Caches folder, whose move fails with fileNotFound while the bundle and the other two
    // leftovers move.
    const QString stuck = m_home.filePath(QStringLiteral("Library/Caches/com.example.Editor"));
    auto viewModel = makeViewModel(
        [&](const QString &path, const std::optional<QStringList> &) -> QString {
            if (path == stuck)
                throw TrashError(TrashError::Kind::fileNotFound, path);
            return path;
        },
        journal);
    load(*viewModel);
    const AppUninstallBundle bundle = review(*viewModel, QStringLiteral("Editor"));

    ::testing::internal::CaptureStdout();
    uninstall(*viewModel, bundle);
    const std::string printed = ::testing::internal::GetCapturedStdout();

    EXPECT_NE(printed.find("Failed to trash leftover: "), std::string::npos) << printed;
    const QList<CleanupRunSummary> runs = journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    // Three of the four items: the bundle and the two leftovers that moved.
    EXPECT_EQ(runs.at(0).itemCount(), 3);
    qint64 stuckSize = 0;
    for (const FileItem &leftover : bundle.leftovers()) {
        if (leftover.url() == stuck)
            stuckSize = leftover.fileSize();
    }
    // Guards that the stuck folder is part of the bundle, so the subtraction below tests something
    // real.
    ASSERT_GT(stuckSize, 0);
    // If the bundle announced T bytes, the run records T minus the stuck Caches folder's size,
    // which holds at least the 2000-byte cache file.
    EXPECT_EQ(runs.at(0).totalBytes(), bundle.totalSize() - stuckSize);
    const QString message = *viewModel->alertMessage();
    // Not every leftover went, so the message does not say the leftovers were uninstalled.
    EXPECT_EQ(message, QStringLiteral("Uninstalled Editor, reclaiming ") + formattedByteCount(bundle.totalSize() - stuckSize)
                           + QStringLiteral(".\n1 leftover could not be moved: ")
                           + TrashError(TrashError::Kind::fileNotFound, stuck).description());
}

TEST_F(AppUninstallerTest, AProtectedAppCannotBeUninstalled)
{
    testing::RecordingTrash trash;
    UndoJournal journal(trash, Clock::system());
    QStringList attempted;
    // The whole screen over the same services, with a move that only records paths.
    AppUninstallerView view(services(
        [&attempted](const QString &path, const std::optional<QStringList> &) {
            attempted << path;
            return path;
        },
        journal));
    view.resize(detailPaneSize);
    view.show();
    // The list appears only after the background listing ends.
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.content() == AppUninstallerView::Content::list; }));

    const QModelIndex terminalRow = rowOf(view, QStringLiteral("Terminal"));
    ASSERT_TRUE(terminalRow.isValid());
    // Protected rows show their own button text, so the user sees why they cannot be removed.
    EXPECT_EQ(terminalRow.data(InstalledAppsModel::ButtonRole).toString(), QStringLiteral("Protected"));
    EXPECT_EQ(rowOf(view, QStringLiteral("Editor")).data(InstalledAppsModel::ButtonRole).toString(),
              QStringLiteral("Uninstall"));
    // The disabled button takes the click and opens nothing.
    clickButton(view, terminalRow);
    drainEvents();
    // No review sheet may open from a protected row.
    EXPECT_EQ(view.reviewSheet(), nullptr);

    // Nor through the view-model, by a review or a run made some other way.
    const InstalledApp terminal = appNamed(view.viewModel(), QStringLiteral("Terminal"));
    ASSERT_TRUE(terminal.isSystemProtected());
    // Preparing directly must also be refused: after events settle, no review bundle exists.
    view.viewModel().prepareUninstall(terminal);
    drainEvents();
    EXPECT_FALSE(view.viewModel().activeUninstallBundle().has_value());
    // A hand-made bundle with a fresh id and no leftovers; running it must also be refused, with
    // no move call and no journal run.
    view.viewModel().executeUninstall(AppUninstallBundle(QUuid::createUuid(), terminal, {}));
    drainEvents();
    EXPECT_FALSE(view.viewModel().isUninstalling());
    EXPECT_TRUE(attempted.isEmpty());
    EXPECT_TRUE(journal.getRuns().isEmpty());
}

TEST_F(AppUninstallerTest, TheScreenListsSearchesReviewsAndReports)
{
    testing::RecordingTrash trash;
    UndoJournal journal(trash, Clock::system());
    QStringList moved;
    AppUninstallerView view(services(
        [&moved](const QString &path, const std::optional<QStringList> &) {
            moved << path;
            return path;
        },
        journal));
    view.resize(detailPaneSize);
    // The title is set before the view is shown.
    EXPECT_EQ(view.title(), QStringLiteral("Apps"));
    view.show();
    // Right after show, before any event runs, the screen is still loading.
    EXPECT_EQ(view.content(), AppUninstallerView::Content::loading);
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.content() == AppUninstallerView::Content::list; }));
    EXPECT_EQ(view.listedNames(), (QStringList{QStringLiteral("Editor"), QStringLiteral("Notes"),
                                               QStringLiteral("Terminal"), QStringLiteral("Tool")}));
    // writeScreenshot returns the written path; an empty result means nothing was saved.
    EXPECT_FALSE(testing::writeScreenshot(view, QStringLiteral("uninstaller-list-en")).isEmpty());

    // A search that finds nothing shows the empty state; clearing it needs no new listing.
    view.searchField()->setText(QStringLiteral("xyz"));
    // Filtering switches the content at once, with no listing in between.
    EXPECT_EQ(view.content(), AppUninstallerView::Content::empty);
    view.searchField()->clear();
    EXPECT_EQ(view.content(), AppUninstallerView::Content::list);
    EXPECT_EQ(view.listedNames().size(), 4);

    // Row 0 is Editor, the first name in the sorted list.
    clickButton(view, view.appsModel()->index(0));
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.reviewSheet() != nullptr; }));
    AppUninstallReviewSheet *sheet = view.reviewSheet();
    EXPECT_EQ(sheet->heading()->text(), QStringLiteral("Uninstall Editor"));
    // The heading counts the three leftovers made by the fixture; the no-leftovers note is absent
    // while there are any.
    EXPECT_EQ(sheet->leftoversHeading()->text(), QStringLiteral("Related Leftovers (3 found):"));
    EXPECT_EQ(sheet->noLeftoversNote(), nullptr);
    EXPECT_EQ(sheet->totalLabel()->text(), QStringLiteral("Total to reclaim: ") + sheet->bundle().formattedTotalSize());
    EXPECT_FALSE(testing::writeScreenshot(*sheet, QStringLiteral("uninstaller-review-en")).isEmpty());

    // Cancel moves nothing.
    sheet->cancelButton()->click();
    // Cancel closes the sheet and drops the active bundle without calling the move.
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.reviewSheet() == nullptr; }));
    EXPECT_FALSE(view.viewModel().activeUninstallBundle().has_value());
    EXPECT_TRUE(moved.isEmpty());

    // An application without leftovers: its own size is the total.
    clickButton(view, rowOf(view, QStringLiteral("Notes")));
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.reviewSheet() != nullptr; }));
    sheet = view.reviewSheet();
    EXPECT_EQ(sheet->leftoversHeading()->text(), QStringLiteral("Related Leftovers (0 found):"));
    ASSERT_NE(sheet->noLeftoversNote(), nullptr);
    EXPECT_EQ(sheet->totalLabel()->text(),
              QStringLiteral("Total to reclaim: ") + sheet->bundle().app().formattedSize());

    const QString sheetApp = sheet->bundle().app().url();
    sheet->confirmButton()->click();
    // Confirm disables itself at once, so a second click cannot start a second run.
    EXPECT_FALSE(sheet->confirmButton()->isEnabled());
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.alert() != nullptr; }));
    // The sheet is gone by the time the result alert appears.
    EXPECT_EQ(view.reviewSheet(), nullptr);
    EXPECT_EQ(view.alert()->windowTitle(), QStringLiteral("App Uninstallation"));
    EXPECT_TRUE(view.alert()->text().startsWith(QStringLiteral("Successfully uninstalled Notes")));
    // Only the bundle's own path was moved, since there were no leftovers.
    EXPECT_EQ(moved, QStringList{sheetApp});
    view.alert()->accept();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.alert() == nullptr; }));
    // Accepting the alert clears the view-model's message, so it is not shown again.
    EXPECT_FALSE(view.viewModel().alertMessage().has_value());
    // Waits for the reload after the uninstall to end, so the view is not destroyed mid-load.
    ASSERT_TRUE(testing::processEventsUntil([&] { return !view.viewModel().isLoading(); }));
}

} // namespace
} // namespace halvane
