/*
 * Tests RemovalRun on its own. A lambda stands in for the mover and returns each path unchanged,
 * RecordingTrash stands in for the Trash, and ManualClock gives fixed times. The tests check the
 * order in which items are asked for, how sizes are added up, that one failure does not stop the
 * rest, that a stop request ends the run between items, and that moved items reach the journal on
 * disk.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "HalvaneCore/Safety/TrashError.h"
#include "HalvaneCore/Storage/RemovalRun.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/RecordingTrash.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

class RemovalRunTest : public ::testing::Test
{
protected:
    testing::TemporaryHome m_home;
    testing::ManualClock m_clock;
    testing::RecordingTrash m_trash;
    UndoJournal m_journal{m_trash, m_clock};
};

TEST_F(RemovalRunTest, MovesEachItemRecordsTheMovedOnesUnderOneRunAndGoesOnPastFailures)
{
    const QString grown = m_home.makeFile(QStringLiteral("Downloads/grown.log"), "twelve bytes");
    const QString folder = m_home.makeFolder(QStringLiteral("Downloads/cache"));
    const QString missing = m_home.filePath(QStringLiteral("Downloads/missing.zip"));
    QStringList asked;
    std::optional<QStringList> rootsSeen;
    // The mover records each path and the roots it was given, and throws fileNotFound only for the
    // missing path; every other path is returned as its own trashed place.
    const RemovalRun removal(
        [&](const QString &path, const std::optional<QStringList> &roots) {
            asked.append(path);
            rootsSeen = roots;
            if (path == missing)
                throw TrashError(TrashError::Kind::fileNotFound, path);
            return path; // it stays where it is, as if this were the Trash
        },
        m_journal, m_clock);
    const QUuid runId = QUuid::createUuid();
    const QStringList roots{m_home.filePath(QStringLiteral("Downloads"))};

    ::testing::internal::CaptureStdout();
    // Items are passed as {path, size}. The sizes given are 5, 100 and 4000, but grown.log holds
    // "twelve bytes", which is 12 bytes. The moved bytes are its measured 12 plus the folder's
    // 4000, which gives 4012. The missing item adds nothing.
    const RemovalRun::Result result = removal.trash({{grown, 5}, {missing, 100}, {folder, 4000}}, roots, {}, runId);
    const QString printed = QString::fromStdString(::testing::internal::GetCapturedStdout());

    // Every item is asked for in input order, even after the failure at index 1.
    EXPECT_EQ(asked, (QStringList{grown, missing, folder}));
    EXPECT_EQ(rootsSeen, roots);
    EXPECT_EQ(result.runId, runId);
    EXPECT_FALSE(result.cancelled);
    ASSERT_EQ(result.moved.size(), 2);
    // A file's size is the size it went with; a folder keeps the size the caller measured.
    EXPECT_EQ(result.moved.at(0).index, 0);
    EXPECT_EQ(result.moved.at(0).size, 12);
    EXPECT_EQ(result.moved.at(1).index, 2);
    EXPECT_EQ(result.moved.at(1).size, 4000);
    EXPECT_EQ(result.movedBytes, 4012);
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures.first().index, 1);
    EXPECT_EQ(result.failures.first().message, TrashError(TrashError::Kind::fileNotFound, missing).description());
    // Each failure is also printed to standard output with the path and the error's description.
    EXPECT_EQ(printed, QStringLiteral("Failed to trash %1: File not found at path: %1\n").arg(missing));

    // Recorded and folded into the journal file: another journal reads the run.
    UndoJournal reader(m_trash, m_clock);
    const QList<CleanupRunSummary> runs = reader.getRuns();
    ASSERT_EQ(runs.size(), 1);
    // The summary carries the run id, the clock's time, 2 items, 4012 bytes and the not-restored
    // mark.
    EXPECT_EQ(runs.first(), CleanupRunSummary(runId, m_clock.now(), 2, 4012, false));
    const QList<JournalEntry> entries = reader.getEntries(runId);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).originalURL(), grown);
    EXPECT_EQ(entries.at(0).action(), JournalAction::trashed);
    EXPECT_EQ(entries.at(1).fileSize(), 4000);
}

// The stop token is checked between items, not during a move, so the first item finishes and the
// second is never asked for.
TEST_F(RemovalRunTest, AStopRequestEndsTheRunBetweenItemsAndNothingMovedRecordsNothing)
{
    const QString first = m_home.makeFile(QStringLiteral("a.txt"), "a");
    const QString second = m_home.makeFile(QStringLiteral("b.txt"), "b");
    std::stop_source stop;
    QStringList asked;
    const RemovalRun removal(
        [&](const QString &path, const std::optional<QStringList> &) {
            asked.append(path);
            // Requesting the stop from inside the mover makes it land after the first item has
            // started.
            stop.request_stop(); // the user cancels while the first item moves
            return path;
        },
        m_journal, m_clock);

    const RemovalRun::Result result = removal.trash({{first, 1}, {second, 1}}, std::nullopt, stop.get_token());

    EXPECT_EQ(asked, QStringList{first});
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.moved.size(), 1);
    // A cancelled run still has an id, because it moved one item and that item is recorded under
    // it.
    EXPECT_FALSE(result.runId.isNull());

    // An empty list with no run id and no stop token moves nothing and adds no run, so the journal
    // still holds one run.
    const RemovalRun::Result nothing = removal.trash({}, std::nullopt);
    EXPECT_TRUE(nothing.moved.isEmpty());
    EXPECT_EQ(m_journal.getRuns().size(), 1);
}

} // namespace
} // namespace halvane
