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

#include "HalvaneApp/History/HistoryRunCard.h"
#include "HalvaneApp/History/HistoryView.h"
#include "HalvaneApp/History/HistoryViewModel.h"
#include "HalvaneCore/Platform/FileLock.h"
#include "HalvaneCore/Storage/UndoJournal.h"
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

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A real journal in a home of its own, files put "in the Trash" by hand, and the screen over
// that journal.
class HistoryViewTest : public ::testing::Test
{
protected:
    // A file moved to the home's Trash folder, recorded under the run as the cleanup would.
    JournalEntry trash(const QUuid &runId, const QString &originalRelative, const QByteArray &content)
    {
        const QString trashed = m_home.makeFile(QStringLiteral(".local/share/Trash/files/")
                                                    + QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('-')
                                                    + QFileInfo(originalRelative).fileName(),
                                                content);
        m_clock.advance(1);
        const JournalEntry entry(QUuid::createUuid(), runId, m_clock.now(), m_home.filePath(originalRelative), trashed,
                                 content.size(), std::nullopt, JournalAction::trashed);
        m_trash.origins.insert(trashed, entry.originalURL());
        m_journal.record(entry);
        return entry;
    }

    std::unique_ptr<HistoryView> makeView()
    {
        auto view = std::make_unique<HistoryView>(std::make_unique<HistoryViewModel>(m_journal));
        view->resize(detailPaneSize);
        return view;
    }

    // Shows the screen and waits for its first load to answer.
    void showAndLoad(HistoryView &view)
    {
        int loads = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&view.viewModel(), &HistoryViewModel::runsChanged, &view, [&loads] { ++loads; });
        view.show();
        const bool loaded = testing::processEventsUntil([&] { return loads > 0; });
        QObject::disconnect(counting);
        ASSERT_TRUE(loaded);
    }

    HistoryRunCard *card(HistoryView &view, const QUuid &runId)
    {
        for (HistoryRunCard *runCard : view.runCards()) {
            if (runCard->run().runId() == runId)
                return runCard;
        }
        return nullptr;
    }

    // Holds the journal's file lock, so a restore started now stays in flight until release.
    std::unique_ptr<FileLock> holdJournal()
    {
        return std::make_unique<FileLock>(m_journal.storagePath() + QStringLiteral(".lock"));
    }

    // Work a view started may still run on the shared pool when a test ends; it must be done
    // before the journal it uses goes.
    void TearDown() override { QThreadPool::globalInstance()->waitForDone(); }

    testing::TemporaryHome m_home;
    testing::ManualClock m_clock;
    testing::RecordingTrash m_trash;
    UndoJournal m_journal{m_trash, m_clock};
};

TEST_F(HistoryViewTest, AnEmptyJournalShowsTheEmptyStateUntilRefreshFindsARun)
{
    auto view = makeView();
    showAndLoad(*view);

    EXPECT_EQ(view->title(), QStringLiteral("History"));
    EXPECT_TRUE(view->showsEmptyState());
    EXPECT_TRUE(view->runCards().isEmpty());
    const QList<QLabel *> texts = view->emptyState()->findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [](const QLabel *text) {
        return text->text() == QStringLiteral("No Cleanup History Yet");
    }));
    EXPECT_TRUE(view->refreshButton()->isEnabled());

    // Recorded after the screen appeared: only Refresh shows it.
    const QUuid runId = QUuid::createUuid();
    trash(runId, QStringLiteral("Downloads/setup.dmg"), "installer");
    drainEvents();
    EXPECT_TRUE(view->showsEmptyState());
    view->refreshButton()->click();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->runCards().size() == 1; }));
    EXPECT_FALSE(view->showsEmptyState());
    EXPECT_EQ(view->runCards().at(0)->run().runId(), runId);
}

TEST_F(HistoryViewTest, ListsRunsNewestFirstWithCountSizeAndEntries)
{
    const QUuid older = QUuid::createUuid();
    const QUuid newer = QUuid::createUuid();
    trash(older, QStringLiteral("Downloads/a.zip"), QByteArray(1000, 'a'));
    trash(older, QStringLiteral("Library/Caches/b.cache"), QByteArray(500, 'b'));
    trash(newer, QStringLiteral("Desktop/Screenshot 1.png"), QByteArray(1'500'000, 's'));

    auto view = makeView();
    showAndLoad(*view);

    ASSERT_EQ(view->runCards().size(), 2);
    HistoryRunCard *first = view->runCards().at(0);
    HistoryRunCard *second = view->runCards().at(1);
    EXPECT_EQ(first->run().runId(), newer);
    EXPECT_EQ(first->detailText(), QStringLiteral("1 items \u2022 1.5 MB"));
    EXPECT_EQ(second->run().runId(), older);
    EXPECT_EQ(second->detailText(), QStringLiteral("2 items \u2022 2 KB"));
    EXPECT_EQ(second->dateText(), second->run().formattedDate());
    EXPECT_FALSE(second->dateText().isEmpty());
    EXPECT_EQ(second->disclosureButton()->text(), QStringLiteral("View 2 items in this run"));
    ASSERT_NE(second->restoreButton(), nullptr);
    EXPECT_EQ(second->restoreButton()->text(), QStringLiteral("Undo Clean"));
    EXPECT_EQ(second->restoredLabel(), nullptr);

    // Collapsed at first; opening loads the entries in recorded order.
    EXPECT_FALSE(second->isExpanded());
    second->disclosureButton()->click();
    ASSERT_TRUE(testing::processEventsUntil([&] { return card(*view, older)->entryNames().size() == 2; }));
    EXPECT_EQ(card(*view, older)->entryNames(), (QStringList{QStringLiteral("a.zip"), QStringLiteral("b.cache")}));
    EXPECT_EQ(card(*view, older)->entrySizes(), (QStringList{QStringLiteral("1 KB"), QStringLiteral("500 bytes")}));
    EXPECT_TRUE(card(*view, newer)->entryNames().isEmpty());

    // Loading again keeps the run open and its entries shown.
    view->refreshButton()->click();
    ASSERT_TRUE(testing::processEventsUntil([&] {
        HistoryRunCard *reloaded = card(*view, older);
        return reloaded && reloaded != second && reloaded->entryNames().size() == 2;
    }));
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
    ASSERT_EQ(view->runCards().size(), 2);

    {
        const auto held = holdJournal();
        card(*view, restoredRun)->restoreButton()->click();
        drainEvents();
        // While the journal works, every restore button waits; Refresh does not.
        EXPECT_TRUE(view->viewModel().isRestoring());
        for (HistoryRunCard *runCard : view->runCards()) {
            EXPECT_FALSE(runCard->restoreButton()->isEnabled());
            EXPECT_EQ(runCard->restoreButton()->text(), QStringLiteral("Restoring..."));
        }
        EXPECT_TRUE(view->refreshButton()->isEnabled());
        EXPECT_EQ(view->alert(), nullptr);
    }

    ASSERT_TRUE(testing::processEventsUntil([&] { return view->alert() != nullptr; }));
    EXPECT_EQ(view->alert()->windowTitle(), QStringLiteral("Undo Status"));
    EXPECT_EQ(view->alert()->text(), QStringLiteral("Successfully restored 2 files to their original locations."));
    EXPECT_FALSE(view->viewModel().isRestoring());
    EXPECT_EQ(contentOf(report.originalURL()), QByteArray("report"));
    EXPECT_EQ(contentOf(photo.originalURL()), QByteArray("photo"));
    EXPECT_FALSE(QFile::exists(report.trashedURL()));
    EXPECT_FALSE(QFile::exists(photo.trashedURL()));

    ASSERT_TRUE(testing::processEventsUntil([&] {
        HistoryRunCard *reloaded = card(*view, restoredRun);
        return reloaded && reloaded->run().isRestored();
    }));
    HistoryRunCard *restored = card(*view, restoredRun);
    EXPECT_EQ(restored->restoreButton(), nullptr);
    ASSERT_NE(restored->restoredLabel(), nullptr);
    EXPECT_EQ(restored->restoredLabel()->text(), QStringLiteral("Restored"));
    ASSERT_NE(card(*view, otherRun)->restoreButton(), nullptr);
    EXPECT_TRUE(card(*view, otherRun)->restoreButton()->isEnabled());
    EXPECT_EQ(card(*view, otherRun)->restoreButton()->text(), QStringLiteral("Undo Clean"));

    // OK dismisses the alert and clears the message, so the next restore reports again.
    view->alert()->button(QMessageBox::Ok)->click();
    EXPECT_FALSE(view->viewModel().alertMessage().has_value());
    EXPECT_EQ(view->alert(), nullptr);
    card(*view, otherRun)->restoreButton()->click();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->alert() != nullptr; }));
    EXPECT_EQ(view->alert()->text(), QStringLiteral("Successfully restored 1 files to their original locations."));
}

TEST_F(HistoryViewTest, ItemsEmptiedFromTheTrashAreReportedAsWarnings)
{
    struct Case
    {
        const char *name;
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
            const JournalEntry entry = trash(runId, QStringLiteral("Logs/%1/").arg(testCase.name) + names.at(index),
                                             "log line");
            if (testCase.emptied.at(index)) {
                ASSERT_TRUE(QFile::remove(entry.trashedURL()));
            }
        }

        auto view = makeView();
        showAndLoad(*view);
        ASSERT_NE(card(*view, runId), nullptr);
        int reloads = 0;
        QObject::connect(&view->viewModel(), &HistoryViewModel::runsChanged, view.get(), [&reloads] { ++reloads; });
        card(*view, runId)->restoreButton()->click();
        ASSERT_TRUE(testing::processEventsUntil([&] { return view->alert() != nullptr && reloads > 0; }));
        EXPECT_EQ(view->alert()->text(), testCase.message);

        // The reload shows whether anything came back: a run that got nothing keeps its button.
        ASSERT_NE(card(*view, runId), nullptr);
        EXPECT_EQ(card(*view, runId)->run().isRestored(), testCase.showsRestored);
        EXPECT_EQ(card(*view, runId)->restoreButton() == nullptr, testCase.showsRestored);
    }
}

TEST_F(HistoryViewTest, AnUnknownRunReportsTheJournalsErrorAndKeepsTheList)
{
    const QUuid known = QUuid::createUuid();
    trash(known, QStringLiteral("Downloads/kept.zip"), "kept");
    auto view = makeView();
    showAndLoad(*view);
    HistoryRunCard *before = card(*view, known);
    ASSERT_NE(before, nullptr);

    int reloads = 0;
    QObject::connect(&view->viewModel(), &HistoryViewModel::runsChanged, view.get(), [&reloads] { ++reloads; });
    const QUuid unknown = QUuid::createUuid();
    view->viewModel().undoRun(CleanupRunSummary(unknown, m_clock.now(), 1, 10, false));
    EXPECT_TRUE(view->viewModel().isRestoring());
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->alert() != nullptr; }));
    drainEvents();

    EXPECT_EQ(view->alert()->text(), QStringLiteral("Failed to restore: No recorded cleanup run found for ID: ")
                                         + unknown.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_FALSE(view->viewModel().isRestoring());
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(card(*view, known), before);
    EXPECT_TRUE(before->restoreButton()->isEnabled());
    EXPECT_TRUE(QFile::exists(m_journal.getEntries(known).at(0).trashedURL()));
}

TEST_F(HistoryViewTest, AScreenDestroyedDuringARestoreIsNotTouched)
{
    const QUuid runId = QUuid::createUuid();
    const JournalEntry entry = trash(runId, QStringLiteral("Movies/clip.mov"), "clip");
    auto view = makeView();
    showAndLoad(*view);
    ASSERT_NE(card(*view, runId), nullptr);

    QPointer<HistoryViewModel> viewModel(&view->viewModel());
    {
        const auto held = holdJournal();
        card(*view, runId)->restoreButton()->click();
        ASSERT_TRUE(viewModel->isRestoring());
        view.reset();
        EXPECT_TRUE(viewModel.isNull());
    }

    // The restore runs to its end; its answer finds nobody to tell.
    ASSERT_TRUE(testing::processEventsUntil([&] { return QFile::exists(entry.originalURL()); }));
    drainEvents();
    EXPECT_TRUE(m_journal.getRuns().at(0).isRestored());
    const QWidgetList windows = QApplication::topLevelWidgets();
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
    m_clock.advance(2 * 24 * 3600);
    trash(caches, QStringLiteral("Library/Caches/thumbnails.db"), QByteArray(96'000, 'c'));
    m_clock.advance(5 * 24 * 3600 + 3 * 3600);
    trash(organized, QStringLiteral("Desktop/notes.txt"), QByteArray(1'200, 'n'));
    ASSERT_EQ(m_journal.restoreRun(caches).restoredCount, 1);

    auto view = makeView();
    showAndLoad(*view);
    ASSERT_EQ(view->runCards().size(), 3);
    card(*view, downloads)->disclosureButton()->click();
    ASSERT_TRUE(testing::processEventsUntil([&] { return card(*view, downloads)->entryNames().size() == 3; }));
    ASSERT_NE(card(*view, caches)->restoredLabel(), nullptr);

    const QString written = testing::writeScreenshot(*view, QStringLiteral("history-expanded-en"));
    EXPECT_TRUE(QFileInfo(written).size() > 0) << written.toStdString();
}

} // namespace
} // namespace halvane
