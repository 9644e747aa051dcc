/*
 * Exercises the duplicate finder view model end to end over real files in a temporary home. The
 * fixture swaps the fake services' duplicate search, Trash move and journal for the real engine, a
 * TrashMover over the freedesktop Trash and a real UndoJournal. Each test then checks the disk,
 * the Trash listing and the journal. scan() has to come before clean(), because the clean works
 * from the groups and marks the scan left in the view model. The last test calls the static
 * searchableFolders directly, with no fixture.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include "HalvaneApp/Duplicates/DuplicateFinderViewModel.h"
#include "app/FakeAppServices.h"
#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"
#include "support/TrashCli.h"

namespace halvane {
namespace {

// Real files in a home of their own, the real finder, the real Trash and a real journal.
// Two groups: a photo with one copy (3000 bytes each) and a note with two (1000 bytes
// each). The copies are kept by the shortest path, so the keeper of each group is known.
class DuplicateFinderRoadTest : public ::testing::Test
{
protected:
    DuplicateFinderRoadTest()
    {
        m_documents = m_home.makeFolder(QStringLiteral("Documents"));
        m_photo = m_home.makeFile(QStringLiteral("Documents/photo.jpg"), QByteArray(3000, 'p'));
        m_photoCopy = m_home.makeFile(QStringLiteral("Documents/Backup/photo copy.jpg"), QByteArray(3000, 'p'));
        m_note = m_home.makeFile(QStringLiteral("Documents/note.txt"), QByteArray(1000, 'n'));
        m_noteCopy = m_home.makeFile(QStringLiteral("Documents/Old/note.txt"), QByteArray(1000, 'n'));
        // The note group has three files, so keeping one leaves two copies. Wasted bytes come to
        // 3000 for the photo copy plus 2 × 1000 for the note copies, which is 5000.
        m_noteOlderCopy = m_home.makeFile(QStringLiteral("Documents/Old/Older/note.txt"), QByteArray(1000, 'n'));
        // Its content matches no other file, so it forms no group and must survive every clean.
        m_unique = m_home.makeFile(QStringLiteral("Documents/unique.txt"), QByteArray(1000, 'u'));

        // Only Documents is managed, and every fixture file sits somewhere beneath it.
        m_services.managedFolders = {m_documents};
        m_services.findDuplicates = [this](const QStringList &folders, DuplicateKeepStrategy strategy) {
            return m_engine.findDuplicates(folders, strategy);
        };
        // Routed to the real mover, so copies really leave the disk and appear in the home's Trash
        // listing.
        m_services.moveToTrash = [this](const QString &path, const std::optional<QStringList> &roots) {
            return m_mover.moveToTrash(path, roots);
        };
        // The journal the view model gets is this real one, not the fake's RecordingTrash journal.
        // The run counts checked below come from it. It is set before services() is called,
        // because services() dereferences this pointer.
        m_services.serviceJournal = &m_journal;
        m_services.serviceClock = &Clock::system();
        m_viewModel = std::make_unique<DuplicateFinderViewModel>(m_services.services());
        // With shortest path as the rule, Documents/photo.jpg and Documents/note.txt are the
        // keepers, and every other member is marked for the Trash.
        m_viewModel->setStrategy(DuplicateKeepStrategy::keepShortestPath);
    }

    // Blocks until every pool task has finished, before the members they may touch are destroyed.
    ~DuplicateFinderRoadTest() override { QThreadPool::globalInstance()->waitForDone(); }

    void scan()
    {
        m_viewModel->scanDuplicates();
        // Polls the event loop until the scan ends; the assertion stops the test if that never
        // happens.
        ASSERT_TRUE(testing::processEventsUntil([&] { return !m_viewModel->isScanning(); }));
        ASSERT_EQ(m_viewModel->duplicateGroups().size(), 2);
    }

    // Cleans and waits for the result and the rescan that follows it.
    void clean()
    {
        m_viewModel->cleanDuplicates();
        // The flag is already set when cleanDuplicates returns, even though the work finishes
        // later through the event loop.
        ASSERT_TRUE(m_viewModel->isCleaning());
        // The alert alone isn't enough to wait for. The clean is followed by a rescan, and reading
        // the groups before that rescan ends would see a half-finished state.
        ASSERT_TRUE(testing::processEventsUntil([&] {
            return m_viewModel->cleanAlertMessage().has_value() && !m_viewModel->isCleaning()
                   && !m_viewModel->isScanning();
        }));
    }

    // Declaration order matters. The home comes first, so its files exist for everything built
    // after it. The mover and journal are declared after the Trash they refer to. The view model
    // is last, so it is destroyed first.
    testing::TemporaryHome m_home;
    FreedesktopTrash m_trash{Clock::system()};
    TrashMover m_mover{m_trash};
    UndoJournal m_journal{m_trash, Clock::system()};
    testing::FakeAppServices m_services;
    DuplicateFinderEngine m_engine{Clock::system()};
    std::unique_ptr<DuplicateFinderViewModel> m_viewModel;
    QString m_documents, m_photo, m_photoCopy, m_note, m_noteCopy, m_noteOlderCopy, m_unique;
};

TEST_F(DuplicateFinderRoadTest, TrashesTheCopiesUnderOneRunAndKeepsTheOriginals)
{
    scan();
    // Three marked copies: one photo copy and two note copies.
    EXPECT_EQ(m_viewModel->totalSelectedDuplicatesCount(), 3);
    EXPECT_EQ(m_viewModel->totalWastedBytes(), 5000);

    clean();
    for (const QString &kept : {m_photo, m_note, m_unique})
        EXPECT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    for (const QString &copy : {m_photoCopy, m_noteCopy, m_noteOlderCopy})
        EXPECT_FALSE(QFileInfo::exists(copy)) << copy.toStdString();
    const QString listed = testing::trashListLines(m_home.path()).join(QLatin1Char('\n'));
    // Exactly three Trash entries, one per copy; the keepers and unique.txt stay out.
    EXPECT_EQ(testing::trashListLines(m_home.path()).size(), 3);
    EXPECT_TRUE(listed.contains(m_photoCopy));
    EXPECT_TRUE(listed.contains(m_noteOlderCopy));

    const QList<CleanupRunSummary> runs = m_journal.getRuns();
    // A single run means all three moves were recorded together, not one run per file.
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0).itemCount(), 3);
    EXPECT_EQ(runs.at(0).totalBytes(), 5000);
    QStringList recorded;
    // The journal keeps the original paths. Both lists are sorted so the comparison ignores the
    // order of the moves.
    for (const JournalEntry &entry : m_journal.getEntries(runs.at(0).runId()))
        recorded.append(entry.originalURL());
    recorded.sort();
    QStringList expected{m_photoCopy, m_noteCopy, m_noteOlderCopy};
    expected.sort();
    EXPECT_EQ(recorded, expected);

    EXPECT_EQ(*m_viewModel->cleanAlertMessage(),
              QStringLiteral("Cleaned 3 duplicate files, freeing %1.").arg(formattedByteCount(5000)));
    // The rescan found nothing left to clean.
    EXPECT_TRUE(m_viewModel->duplicateGroups().isEmpty());
}

// The clean works from the scan's snapshot: a kept copy deleted since must not leave its
// group's other copies to be trashed, or the content would be gone from the disk.
TEST_F(DuplicateFinderRoadTest, LeavesAGroupWhoseKeptCopyWasDeletedAfterTheScan)
{
    scan();
    // The photo group's keeper disappears between the scan and the clean.
    ASSERT_TRUE(QFile::remove(m_photo));

    ::testing::internal::CaptureStdout();
    clean();
    const QString output = QString::fromStdString(::testing::internal::GetCapturedStdout());

    EXPECT_TRUE(QFileInfo::exists(m_photoCopy));
    EXPECT_FALSE(QFileInfo::exists(m_noteCopy));
    EXPECT_FALSE(QFileInfo::exists(m_noteOlderCopy));
    // The photo copy is not even attempted, so no failure line for it reaches standard output.
    EXPECT_FALSE(output.contains(m_photoCopy));
    const QList<CleanupRunSummary> runs = m_journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0).itemCount(), 2);
    // Only the note group is cleaned: 2 × 1000 bytes.
    EXPECT_EQ(runs.at(0).totalBytes(), 2000);
    EXPECT_TRUE(m_viewModel->cleanAlertMessage()->startsWith(QStringLiteral("Cleaned 2 duplicate files")));
}

TEST_F(DuplicateFinderRoadTest, WritesACopyThatCannotBeTrashedToStandardOutputAndGoesOn)
{
    scan();
    // Gone since the scan: the Trash mover fails on it.
    ASSERT_TRUE(QFile::remove(m_noteCopy));

    ::testing::internal::CaptureStdout();
    clean();
    const QString output = QString::fromStdString(::testing::internal::GetCapturedStdout());

    // The failure line is the fixed prefix, then the path and a colon, then the error text.
    const QString prefix = QStringLiteral("Failed to trash duplicate ") + m_noteCopy + QStringLiteral(": ");
    ASSERT_TRUE(output.startsWith(prefix)) << output.toStdString();
    // Exactly one newline, so only the vanished copy produced output.
    EXPECT_EQ(output.count(QLatin1Char('\n')), 1);
    EXPECT_GT(output.trimmed().size(), prefix.trimmed().size()) << "the line gives the error";

    EXPECT_FALSE(QFileInfo::exists(m_photoCopy));
    EXPECT_FALSE(QFileInfo::exists(m_noteOlderCopy));
    const QList<CleanupRunSummary> runs = m_journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0).itemCount(), 2);
    // The photo copy's 3000 bytes plus the older note copy's 1000 give 4000; the failed copy
    // counts for nothing.
    EXPECT_EQ(runs.at(0).totalBytes(), 4000);
    EXPECT_EQ(*m_viewModel->cleanAlertMessage(),
              QStringLiteral("Cleaned 2 duplicate files, freeing %1.").arg(formattedByteCount(4000)));
}

TEST_F(DuplicateFinderRoadTest, ChangingTheRuleRemarksEveryGroupWithoutScanning)
{
    scan();
    const QList<DuplicateGroup> scanned = m_viewModel->duplicateGroups();
    // Uncheck a copy by hand, then choose another rule and come back.
    const DuplicateGroup &photos = scanned.at(0);
    // Confirms that group 0 is the photo group before its items are used.
    ASSERT_EQ(photos.fileSize(), 3000);
    // Picks whichever of the two items is the backup copy, whatever order the engine returned them
    // in.
    const FileItem &copy = photos.items().at(0).url() == m_photoCopy ? photos.items().at(0) : photos.items().at(1);
    // Unchecking one copy drops the count from 3 to 2.
    m_viewModel->setSelection(0, copy.id(), false);
    EXPECT_EQ(m_viewModel->totalSelectedDuplicatesCount(), 2);

    // Switching the rule and back re-marks every group by the rule, discarding the hand-made
    // uncheck. No scan is started, so the groups equal the snapshot taken after the scan.
    m_viewModel->setStrategy(DuplicateKeepStrategy::keepOldest);
    m_viewModel->setStrategy(DuplicateKeepStrategy::keepShortestPath);
    EXPECT_FALSE(m_viewModel->isScanning());
    EXPECT_EQ(m_viewModel->duplicateGroups(), scanned);
}

// By these cases, a path containing Library/Caches or Library/Developer is dropped, even where
// that text sits inside longer names such as MyLibrary/Caches2 or DeveloperTools. The match is
// case-sensitive, and Library/Cache is kept.
TEST(DuplicateFinderViewModelTest, SearchesNoFolderHoldingCachesOrDeveloperData)
{
    const struct
    {
        const char *folder;
        bool searched;
    } cases[] = {
        {"/home/ada/Documents", true},
        {"/home/ada/Library/Caches", false},
        {"/home/ada/Library/Caches/Browser", false},
        {"/home/ada/MyLibrary/Caches2", false},
        {"/home/ada/Library/Developer", false},
        {"/home/ada/Library/DeveloperTools", false},
        {"/home/ada/library/caches", true},
        {"/home/ada/Library/Cache", true},
    };
    for (const auto &testCase : cases) {
        const QString folder = QString::fromUtf8(testCase.folder);
        // Each folder is passed alone, and contains tells whether it survived the filter.
        EXPECT_EQ(DuplicateFinderViewModel::searchableFolders({folder}).contains(folder), testCase.searched)
            << testCase.folder;
    }
}

} // namespace
} // namespace halvane
