/*
 * Drives the history screen over a real undo journal in a temporary home. Files are written into
 * that home's Trash folder by hand, and a recording trash is told where each came from. RunRow
 * reads one list row through the runs model's roles and clicks its parts at the rectangles the
 * delegate paints them in, so the checks follow what a user sees. The fixture records entries,
 * builds and shows the view, and waits for its asynchronous loads and restores. A held journal
 * file lock keeps a restore in flight, so the in-between state can be checked, and TearDown waits
 * for the global thread pool before the journal goes.
 */
#include <gtest/gtest.h>

#include <QThreadPool>

#include <algorithm>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QToolButton>

#include "HalvaneApp/History/HistoryRunDelegate.h"
#include "HalvaneApp/History/HistoryRunsModel.h"
#include "HalvaneApp/History/HistoryView.h"
#include "HalvaneApp/History/HistoryViewModel.h"
#include "HalvaneApp/UI/ListScreen.h"
#include "HalvaneCore/Platform/FileLock.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "app/FakeAppServices.h"
#include "app/ListClicks.h"
#include "app/ScreenshotWriter.h"
#include "support/EventLoopWait.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/RecordingTrash.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The detail pane of the main window at its opening size of 1100 × 720.
const QSize detailPaneSize(876, 701);

// Gives answers that are already on their way every chance to arrive.
void drainEvents()
{
    (void)testing::processEventsUntil([] { return false; }, 200);
}

// Reads the whole file. A file that cannot be opened gives an empty array, so a missing file fails
// the content comparisons rather than the test crashing.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One run as the list shows it: what its painted row says, read from the model the row is
// painted from, and its button and disclosure line clicked where the delegate paints them.
class RunRow final
{
public:
    RunRow(HistoryView &view, const QModelIndex &index)
        : m_view(&view)
        , m_index(index)
    {
    }

    // Dereferences what the model returns for the index, so it needs the run still listed; the
    // tests look a run up again through card() after reloads before calling this.
    const CleanupRunSummary &run() const { return *m_view->runsModel()->run(m_index); }
    QString dateText() const { return m_index.data(Qt::DisplayRole).toString(); }
    QString detailText() const { return m_index.data(HistoryRunsModel::DetailRole).toString(); }
    QString disclosureText() const { return m_index.data(HistoryRunsModel::DisclosureRole).toString(); }
    // Absent for a run that shows "Restored" in place of its button.
    std::optional<QString> restoreButtonText() const
    {
        const QVariant text = m_index.data(HistoryRunsModel::RestoreButtonRole);
        // An invalid QVariant, meaning the model gives no button text for this row, maps to
        // nullopt. That is how a restored run reads.
        return text.isValid() ? std::optional(text.toString()) : std::nullopt;
    }
    // Derived from the model's text and the view model's restoring flag, not from a widget. While
    // any restore runs, every row reads as disabled.
    bool restoreButtonEnabled() const { return restoreButtonText() && !m_view->viewModel().isRestoring(); }
    bool showsRestored() const { return m_index.data(HistoryRunsModel::RestoredRole).toBool(); }
    bool isExpanded() const { return m_view->list()->isExpanded(m_index); }
    QStringList entryNames() const { return entryTexts(Qt::DisplayRole); }
    QStringList entrySizes() const { return entryTexts(HistoryRunsModel::SizeRole); }

    void clickRestore() const
    {
        // The button's rectangle depends on whether a restore is running, so the flag is read
        // before the click. That way the click lands where the button is painted in the current
        // state.
        const bool restoring = m_view->viewModel().isRestoring();
        testing::clickRowPart(*m_view->list(), m_index,
                              [restoring](const QRect &row) { return HistoryRunDelegate::restoreButtonRect(row, restoring); });
    }
    // Clicks the centre of the delegate's disclosure rectangle; the row is scrolled into view
    // first by clickRowPart.
    void clickDisclosure() const { testing::clickRowPart(*m_view->list(), m_index, &HistoryRunDelegate::disclosureRect); }

private:
    // A collapsed run gives an empty list even if its entries are loaded. The tests therefore wait
    // on a non-empty list to know both that the row opened and that its children arrived.
    QStringList entryTexts(int role) const
    {
        QStringList texts;
        if (!isExpanded())
            return texts;
        const QAbstractItemModel *model = m_index.model();
        // Entries are the run's child rows, read in model order, which the tests expect to be
        // recording order.
        for (int row = 0; row < model->rowCount(m_index); ++row)
            texts.append(model->index(row, 0, m_index).data(role).toString());
        return texts;
    }

    HistoryView *m_view;
    // Persistent, so the index follows row moves. After a model reset it no longer points at the
    // run, which is why the tests build a fresh RunRow with card() after a reload.
    QPersistentModelIndex m_index;
};

// A real journal in a home of its own, files put "in the Trash" by hand, and the screen over
// that journal.
class HistoryViewTest : public ::testing::Test
{
protected:
    // A file moved to the home's Trash folder, recorded under the run as the cleanup would.
    JournalEntry trash(const QUuid &runId, const QString &originalRelative, const QByteArray &content)
    {
        // The random 128-bit id in front of the file name keeps two trashed files with the same
        // name from landing on one Trash path. For example, two "report.pdf" entries get different
        // prefixes.
        const QString trashed = m_home.makeFile(QStringLiteral(".local/share/Trash/files/")
                                                    + QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('-')
                                                    + QFileInfo(originalRelative).fileName(),
                                                content);
        // One second per entry gives every entry a distinct, later timestamp. A run recorded after
        // another is therefore newer, which the newest-first ordering checks rely on.
        m_clock.advance(1);
        const JournalEntry entry(QUuid::createUuid(), runId, m_clock.now(), m_home.filePath(originalRelative), trashed,
                                 content.size(), std::nullopt, JournalAction::trashed);
        // Registers the original location with the recording trash under the trashed path. This is
        // the same pair the journal entry records.
        m_trash.origins.insert(trashed, entry.originalURL());
        m_journal.record(entry);
        return entry;
    }

    std::unique_ptr<HistoryView> makeView()
    {
        // The services hand this journal to the view, so the pointer must be set before the view
        // is built.
        m_services.serviceJournal = &m_journal;
        auto view = std::make_unique<HistoryView>(m_services.services());
        // Sized to the main window's detail pane so layout and screenshots match what the window
        // shows.
        view->resize(detailPaneSize);
        return view;
    }

    // Shows the screen and waits for its first load to answer.
    void showAndLoad(HistoryView &view)
    {
        // Counts runsChanged only from here on, so a load finished before show() is not counted.
        int loads = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&view.viewModel(), &HistoryViewModel::runsChanged, &view, [&loads] { ++loads; });
        view.show();
        const bool loaded = testing::processEventsUntil([&] { return loads > 0; });
        // The lambda holds a reference to the local counter. It is disconnected before the ASSERT,
        // which can return early, so a later emission never writes to a finished stack frame.
        QObject::disconnect(counting);
        ASSERT_TRUE(loaded);
    }

    std::optional<RunRow> card(HistoryView &view, const QUuid &runId)
    {
        // indexOf gives an invalid index for a run the model does not list, which becomes nullopt
        // here.
        const QModelIndex index = view.runsModel()->indexOf(runId);
        return index.isValid() ? std::optional(RunRow(view, index)) : std::nullopt;
    }

    static QList<RunRow> runCards(HistoryView &view)
    {
        QList<RunRow> rows;
        // Rows in model order, which is the order the list paints them.
        for (int row = 0; row < view.runsModel()->rowCount(); ++row)
            rows.append(RunRow(view, view.runsModel()->index(row, 0)));
        return rows;
    }

    // Holds the journal's file lock, so a restore started now stays in flight until release.
    std::unique_ptr<FileLock> holdJournal()
    {
        // The lock file sits beside the journal's storage. Destroying the returned pointer
        // releases it, so the tests hold it in an inner block and let the block's end free the
        // waiting restore.
        return std::make_unique<FileLock>(m_journal.storagePath() + QStringLiteral(".lock"));
    }

    // Work a view started may still run on the shared pool when a test ends; it must be done
    // before the journal it uses goes.
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }

    testing::TemporaryHome m_home;
    testing::ManualClock m_clock;
    testing::RecordingTrash m_trash;
    // Built from the trash and clock above it. Members are built in declaration order and
    // destroyed in reverse, so both outlive the journal.
    UndoJournal m_journal{m_trash, m_clock};
    // Declared after the journal it is pointed at in makeView(), so the services are destroyed
    // before that journal is.
    testing::FakeAppServices m_services;
};

TEST_F(HistoryViewTest, AnEmptyJournalShowsTheEmptyStateUntilRefreshFindsARun)
{
    auto view = makeView();
    showAndLoad(*view);

    // The screen title, the empty-state text and an enabled Refresh are checked before anything is
    // recorded.
    EXPECT_EQ(view->title(), QStringLiteral("History"));
    EXPECT_TRUE(view->showsEmptyState());
    EXPECT_TRUE(runCards(*view).isEmpty());
    const QList<QLabel *> texts = view->screen()->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [](const QLabel *text) {
        return text->text() == QStringLiteral("No Cleanup History Yet");
    }));
    EXPECT_TRUE(view->refreshButton()->isEnabled());

    // Recorded after the screen appeared: only Refresh shows it.
    const QUuid runId = QUuid::createUuid();
    // Recorded only after the first load has answered, so nothing on screen knows about it yet.
    trash(runId, QStringLiteral("Downloads/setup.dmg"), "installer");
    // Gives any reload that might follow the recording 200 ms to arrive. The screen still shows
    // the empty state, so it does not watch the journal.
    drainEvents();
    EXPECT_TRUE(view->showsEmptyState());
    view->refreshButton()->click();
    // Refresh reloads asynchronously, so the test waits for exactly one row instead of reading at
    // once.
    ASSERT_TRUE(testing::processEventsUntil([&] { return runCards(*view).size() == 1; }));
    EXPECT_FALSE(view->showsEmptyState());
    EXPECT_EQ(runCards(*view).at(0).run().runId(), runId);
}

TEST_F(HistoryViewTest, ListsRunsNewestFirstWithCountSizeAndEntries)
{
    const QUuid older = QUuid::createUuid();
    const QUuid newer = QUuid::createUuid();
    // The older run gets two entries: 1000 bytes and 500 bytes.
    trash(older, QStringLiteral("Downloads/a.zip"), QByteArray(1000, 'a'));
    trash(older, QStringLiteral("Library/Caches/b.cache"), QByteArray(500, 'b'));
    // Recorded last, so it has the latest timestamp and must be the first row.
    trash(newer, QStringLiteral("Desktop/Screenshot 1.png"), QByteArray(1'500'000, 's'));

    auto view = makeView();
    showAndLoad(*view);

    ASSERT_EQ(runCards(*view).size(), 2);
    const RunRow first = runCards(*view).at(0);
    const RunRow second = runCards(*view).at(1);
    EXPECT_EQ(first.run().runId(), newer);
    // 1,500,000 bytes are shown with one decimal as 1.5 MB.
    EXPECT_EQ(first.detailText(), QStringLiteral("1 items \u2022 1.5 MB"));
    EXPECT_EQ(second.run().runId(), older);
    // 1000 + 500 = 1500 bytes are shown as a whole 2 KB.
    EXPECT_EQ(second.detailText(), QStringLiteral("2 items \u2022 2 KB"));
    EXPECT_EQ(second.dateText(), second.run().formattedDate());
    EXPECT_FALSE(second.dateText().isEmpty());
    EXPECT_EQ(second.disclosureText(), QStringLiteral("View 2 items in this run"));
    EXPECT_EQ(second.restoreButtonText(), QStringLiteral("Undo Clean"));
    EXPECT_FALSE(second.showsRestored());

    // Collapsed at first; opening loads the entries in recorded order.
    EXPECT_FALSE(second.isExpanded());
    second.clickDisclosure();
    ASSERT_TRUE(testing::processEventsUntil([&] { return card(*view, older)->entryNames().size() == 2; }));
    EXPECT_EQ(card(*view, older)->entryNames(), (QStringList{QStringLiteral("a.zip"), QStringLiteral("b.cache")}));
    // Entry sizes follow the same formatting: 1000 bytes is "1 KB", and 500 bytes stays "500
    // bytes".
    EXPECT_EQ(card(*view, older)->entrySizes(), (QStringList{QStringLiteral("1 KB"), QStringLiteral("500 bytes")}));
    // Only the run that was clicked opens; the other stays collapsed and reads as empty.
    EXPECT_TRUE(card(*view, newer)->entryNames().isEmpty());

    // Loading again keeps the run open and its entries shown.
    int reloads = 0;
    // Counting resets tells the wait below that the refresh really reloaded, rather than the old
    // rows still being read.
    QObject::connect(view->runsModel(), &QAbstractItemModel::modelReset, view.get(), [&reloads] { ++reloads; });
    view->refreshButton()->click();
    ASSERT_TRUE(testing::processEventsUntil([&] {
        const std::optional<RunRow> reloaded = card(*view, older);
        return reloads > 0 && reloaded && reloaded->entryNames().size() == 2;
    }));
    // After a reset the run is looked up again and is still expanded. The view therefore brings
    // back the open state of runs it shows again.
    EXPECT_TRUE(card(*view, older)->isExpanded());
}

TEST_F(HistoryViewTest, ARestorePutsTheFilesBackAndTheRunShowsRestored)
{
    const QUuid restoredRun = QUuid::createUuid();
    const QUuid otherRun = QUuid::createUuid();
    const JournalEntry report = trash(restoredRun, QStringLiteral("Documents/report.pdf"), "report");
    const JournalEntry photo = trash(restoredRun, QStringLiteral("Pictures/Trip/photo.jpg"), "photo");
    trash(otherRun, QStringLiteral("Downloads/tool.tar.gz"), "tool");

    auto view = makeView();
    showAndLoad(*view);
    ASSERT_EQ(runCards(*view).size(), 2);

    {
        // While this lock is held, the journal's restore cannot finish, so the in-between state
        // can be inspected.
        const auto held = holdJournal();
        card(*view, restoredRun)->clickRestore();
        // Lets the click's queued updates land without the restore being able to complete.
        drainEvents();
        // While the journal works, every restore button waits; Refresh does not.
        EXPECT_TRUE(view->viewModel().isRestoring());
        // Every row is covered, including the run that was not clicked: all buttons read
        // "Restoring..." and are disabled while any restore is running.
        for (auto runCard : runCards(*view)) {
            EXPECT_FALSE(runCard.restoreButtonEnabled());
            EXPECT_EQ(runCard.restoreButtonText(), QStringLiteral("Restoring..."));
        }
        EXPECT_TRUE(view->refreshButton()->isEnabled());
        EXPECT_EQ(view->alert(), nullptr);
    }

    // The lock was released at the end of the block above, so the restore can now finish and raise
    // its alert.
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->alert() != nullptr; }));
    EXPECT_EQ(view->alert()->windowTitle(), QStringLiteral("Undo Status"));
    EXPECT_EQ(view->alert()->text(), QStringLiteral("Successfully restored 2 files to their original locations."));
    EXPECT_FALSE(view->viewModel().isRestoring());
    // Each file is back at its original path with its content, and gone from the Trash folder.
    EXPECT_EQ(contentOf(report.originalURL()), QByteArray("report"));
    EXPECT_EQ(contentOf(photo.originalURL()), QByteArray("photo"));
    EXPECT_FALSE(QFile::exists(report.trashedURL()));
    EXPECT_FALSE(QFile::exists(photo.trashedURL()));

    // The reload that marks the run restored can come after the alert, so the test waits for it
    // separately.
    ASSERT_TRUE(testing::processEventsUntil([&] {
        auto reloaded = card(*view, restoredRun);
        return reloaded && reloaded->run().isRestored();
    }));
    auto restored = card(*view, restoredRun);
    // A restored run has no button text and shows "Restored" instead.
    EXPECT_EQ(restored->restoreButtonText(), std::nullopt);
    EXPECT_TRUE(restored->showsRestored());
    EXPECT_TRUE(card(*view, otherRun)->restoreButtonEnabled());
    EXPECT_EQ(card(*view, otherRun)->restoreButtonText(), QStringLiteral("Undo Clean"));

    // OK dismisses the alert and clears the message, so the next restore reports again.
    view->alert()->button(QMessageBox::Ok)->click();
    EXPECT_FALSE(view->viewModel().alertMessage().has_value());
    EXPECT_EQ(view->alert(), nullptr);
    card(*view, otherRun)->clickRestore();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->alert() != nullptr; }));
    // The count is per restore: this run had one entry, so the message says 1.
    EXPECT_EQ(view->alert()->text(), QStringLiteral("Successfully restored 1 files to their original locations."));
}

// An item whose name was taken again meanwhile comes back beside the newcomer, and the
// message says how many came back so.
TEST_F(HistoryViewTest, ARestoreThatRenamesSaysHowManyCameBackUnderANewName)
{
    const QUuid runId = QUuid::createUuid();
    const JournalEntry report = trash(runId, QStringLiteral("Documents/report.pdf"), "old report");
    trash(runId, QStringLiteral("Documents/notes.txt"), "notes");
    // Written after the trashing, so the original name is taken again when the restore runs.
    m_home.makeFile(QStringLiteral("Documents/report.pdf"), "new report");

    auto view = makeView();
    showAndLoad(*view);
    card(*view, runId)->clickRestore();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->alert() != nullptr; }));

    EXPECT_EQ(view->alert()->text(), QStringLiteral("Successfully restored 2 files to their original folders; "
                                                    "1 of them under a new name, as the old name was taken."));
    EXPECT_EQ(contentOf(report.originalURL()), QByteArray("new report"));
    // The old file comes back beside the newcomer as "report (restored 1).pdf", and the newcomer
    // keeps the original name.
    EXPECT_EQ(contentOf(m_home.filePath(QStringLiteral("Documents/report (restored 1).pdf"))), QByteArray("old report"));
}

TEST_F(HistoryViewTest, ItemsEmptiedFromTheTrashAreReportedAsWarnings)
{
    struct Case
    {
        const char *name;
        // true removes that file from the Trash folder before the screen loads, as if the Trash
        // had been emptied.
        QList<bool> emptied; // per recorded file, in order
        QString message;
        bool showsRestored;
    };
    const Case cases[] = {
        {"some emptied", {false, true, true},
         QStringLiteral("Restored 1 files.\nWarnings:\nItem was emptied from Trash or moved: b.log\n"
                        "Item was emptied from Trash or moved: c.log"),
         true},
        {"all emptied", {true, true, true},
         QStringLiteral("Restored 0 files.\nWarnings:\nItem was emptied from Trash or moved: a.log\n"
                        "Item was emptied from Trash or moved: b.log\nItem was emptied from Trash or moved: c.log"),
         false},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QUuid runId = QUuid::createUuid();
        const QStringList names{QStringLiteral("a.log"), QStringLiteral("b.log"), QStringLiteral("c.log")};
        for (qsizetype index = 0; index < names.size(); ++index) {
            // Each case gets its own folder under Logs, so the second case's files never share
            // paths with the first's.
            const JournalEntry entry = trash(runId, QStringLiteral("Logs/%1/").arg(testCase.name) + names.at(index),
                                             "log line");
            if (testCase.emptied.at(index)) {
                // Removing the trashed file leaves the journal entry pointing at nothing, which
                // the restore reports as a warning naming the file.
                ASSERT_TRUE(QFile::remove(entry.trashedURL()));
            }
        }

        auto view = makeView();
        showAndLoad(*view);
        ASSERT_TRUE(card(*view, runId).has_value());
        int reloads = 0;
        // The alert can come before the reload. Counting runsChanged lets the wait cover both, so
        // the row read below is the reloaded one.
        QObject::connect(&view->viewModel(), &HistoryViewModel::runsChanged, view.get(), [&reloads] { ++reloads; });
        card(*view, runId)->clickRestore();
        ASSERT_TRUE(testing::processEventsUntil([&] { return view->alert() != nullptr && reloads > 0; }));
        EXPECT_EQ(view->alert()->text(), testCase.message);

        // The reload shows whether anything came back: a run that got nothing keeps its button.
        ASSERT_TRUE(card(*view, runId).has_value());
        // With one of three files back, the run counts as restored. With zero back it does not,
        // and it keeps its button.
        EXPECT_EQ(card(*view, runId)->run().isRestored(), testCase.showsRestored);
        EXPECT_EQ(!card(*view, runId)->restoreButtonText().has_value(), testCase.showsRestored);
    }
}

TEST_F(HistoryViewTest, AnUnknownRunReportsTheJournalsErrorAndKeepsTheList)
{
    const QUuid known = QUuid::createUuid();
    trash(known, QStringLiteral("Downloads/kept.zip"), "kept");
    auto view = makeView();
    showAndLoad(*view);
    ASSERT_TRUE(card(*view, known).has_value());

    int reloads = 0;
    QObject::connect(&view->viewModel(), &HistoryViewModel::runsChanged, view.get(), [&reloads] { ++reloads; });
    const QUuid unknown = QUuid::createUuid();
    // A summary whose id the journal never recorded, passed straight to the view model without any
    // row to click.
    view->viewModel().undoRun(CleanupRunSummary(unknown, m_clock.now(), 1, 10, false));
    // The restoring flag is set as soon as undoRun is called, before the journal answers.
    EXPECT_TRUE(view->viewModel().isRestoring());
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->alert() != nullptr; }));
    // Gives a reload that might follow the failure time to arrive, so the count below shows that
    // none came.
    drainEvents();

    EXPECT_EQ(view->alert()->text(), QStringLiteral("Failed to restore: No recorded cleanup run found for ID: ")
                                         + unknown.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_FALSE(view->viewModel().isRestoring());
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(card(*view, known)->restoreButtonEnabled());
    // The known run's file is still in the Trash folder, so the failed call touched no other run.
    EXPECT_TRUE(QFile::exists(m_journal.getEntries(known).at(0).trashedURL()));
}

TEST_F(HistoryViewTest, AScreenDestroyedDuringARestoreIsNotTouched)
{
    const QUuid runId = QUuid::createUuid();
    const JournalEntry entry = trash(runId, QStringLiteral("Movies/clip.mov"), "clip");
    auto view = makeView();
    showAndLoad(*view);
    ASSERT_TRUE(card(*view, runId).has_value());

    // A QPointer turns null when the view model is destroyed, which lets the test see that it went
    // down with the view.
    QPointer<HistoryViewModel> viewModel(&view->viewModel());
    {
        const auto held = holdJournal();
        card(*view, runId)->clickRestore();
        ASSERT_TRUE(viewModel->isRestoring());
        // The view is destroyed while the restore is held in flight by the lock.
        view.reset();
        EXPECT_TRUE(viewModel.isNull());
    }

    // The restore runs to its end; its answer finds nobody to tell.
    ASSERT_TRUE(testing::processEventsUntil([&] { return QFile::exists(entry.originalURL()); }));
    drainEvents();
    // The journal still marks the run restored, even though no screen remained to reload it.
    EXPECT_TRUE(m_journal.getRuns().at(0).isRestored());
    const QWidgetList windows = QApplication::topLevelWidgets();
    // No message box of any kind is left among the top-level windows.
    EXPECT_FALSE(std::any_of(windows.cbegin(), windows.cend(),
                             [](const QWidget *window) { return qobject_cast<const QMessageBox *>(window); }));
}

TEST_F(HistoryViewTest, ScreenshotWithOneRunExpanded)
{
    const QUuid downloads = QUuid::createUuid();
    const QUuid caches = QUuid::createUuid();
    const QUuid organized = QUuid::createUuid();
    trash(downloads, QStringLiteral("Downloads/Installer-4.2.dmg"), QByteArray(2'400'000, 'i'));
    trash(downloads, QStringLiteral("Downloads/old-archive.zip"), QByteArray(860'000, 'z'));
    trash(downloads, QStringLiteral("Downloads/Screenshot 2026-02-01 at 10.14.22.png"), QByteArray(412'000, 'p'));
    // 2 × 24 × 3600 = 172,800 seconds puts the caches run two days after the downloads run.
    m_clock.advance(2 * 24 * 3600);
    trash(caches, QStringLiteral("Library/Caches/thumbnails.db"), QByteArray(96'000, 'c'));
    // A further five days and three hours puts the last run well after the caches run.
    m_clock.advance(5 * 24 * 3600 + 3 * 3600);
    trash(organized, QStringLiteral("Desktop/notes.txt"), QByteArray(1'200, 'n'));
    // Restored through the journal before the view exists, so the first load already shows this
    // run as restored.
    ASSERT_EQ(m_journal.restoreRun(caches).restoredCount, 1);

    auto view = makeView();
    showAndLoad(*view);
    ASSERT_EQ(runCards(*view).size(), 3);
    card(*view, downloads)->clickDisclosure();
    ASSERT_TRUE(testing::processEventsUntil([&] { return card(*view, downloads)->entryNames().size() == 3; }));
    ASSERT_TRUE(card(*view, caches)->showsRestored());

    const QString written = testing::writeScreenshot(*view, QStringLiteral("history-expanded-en"));
    EXPECT_TRUE(QFileInfo(written).size() > 0) << written.toStdString();
}

} // namespace
} // namespace halvane
