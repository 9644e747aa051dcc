/*
 * Tests MoveRun. It moves each item into its destination folder under a name that is free there,
 * after checking source and destination against a list of allowed folders. It records every move
 * in an UndoJournal under one run and returns what moved, failed or was skipped, plus the folders
 * it made. An optional hook is called with the item and a MoveRun::Stage, which lets tests change
 * the disk between the check and the rename. A fixture gives each test a temporary home, a manual
 * clock, a recording trash and a journal. The last test restores runs through a fresh UndoJournal
 * to see which made folders are taken away.
 */
#include <functional>
#include <stop_token>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "HalvaneCore/Safety/SecurityError.h"
#include "HalvaneCore/Storage/MoveRun.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/FolderTree.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/RecordingTrash.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Reads a whole file. A missing or unreadable path gives empty bytes, so it compares unequal to
// any expected content.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MoveRunTest : public ::testing::Test
{
protected:
    // Builds an item that keeps the source's own file name. The size defaults to 1 where a test
    // only looks at paths.
    MoveRun::Item item(const QString &path, const QString &destinationFolder, qint64 size = 1) const
    {
        return MoveRun::Item{path, destinationFolder, QFileInfo(path).fileName(), size};
    }

    // The runs as the journal file holds them: only a flushed journal has them there.
    QJsonArray runsInJournalFile() const
    {
        QFile file(m_journal.storagePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The journal file is an object holding a runs array. Anything else reads as an empty
        // array.
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("runs")).toArray();
    }

    // Swaps a folder for a symbolic link to another one; the folder itself is kept aside.
    static void swapForLink(const QString &folder, const QString &linkTarget)
    {
        // The real folder is renamed aside first so that the link can take its exact path. An
        // ASSERT_TRUE failing here returns from this helper only, not from the calling test.
        ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(" (kept aside)")));
        ASSERT_TRUE(QFile::link(linkTarget, folder));
    }

    // Members are built in declaration order. The clock and trash exist before the journal that
    // takes them, and the home exists before Downloads is made in it.
    testing::TemporaryHome m_home;
    testing::ManualClock m_clock;
    testing::RecordingTrash m_trash;
    UndoJournal m_journal{m_trash, m_clock};
    QString m_downloads = m_home.makeFolder(QStringLiteral("Downloads"));
    // Not created here: a move into it has to make both Sorted and Inbox, which is why a run into
    // it reports two made folders.
    QString m_sorted = m_downloads + QStringLiteral("/Sorted/Inbox");
};

// One row of the naming test: the source, the names already taken in the destination, and the name
// the item must land under.
struct MovedNameCase
{
    const char *label;
    const char *source;           // relative to Downloads
    QStringList alreadyThere;     // names taken in the destination before the move
    const char *expectedName;
};

// All seven rows go in a single run. Each item's size is 10 plus its position, so entries can be
// told apart by size. Each file's content is its own source name, so reading the landed file
// proves which item arrived. The rows show the naming rule: a clash adds (n) before the last
// extension only, skips numbers already taken, and treats a leading-dot name as having no
// extension.
TEST_F(MoveRunTest, EveryItemMovesUnderAFreeNameAndIsJournalledUnderOneRun)
{
    const std::vector<MovedNameCase> cases{
        {"spaces and letters beyond ASCII", "Rapport été 2024.pdf", {}, "Rapport été 2024.pdf"},
        {"two dots in a row", "notes..txt", {}, "notes..txt"},
        {"a clash", "photo.png", {QStringLiteral("photo.png")}, "photo (1).png"},
        {"a double extension", "archive.tar.gz", {QStringLiteral("archive.tar.gz")}, "archive.tar (1).gz"},
        {"no extension, two clashes", "README", {QStringLiteral("README"), QStringLiteral("README (1)")}, "README (2)"},
        {"a hidden name", ".profile", {QStringLiteral(".profile")}, ".profile (1)"},
        {"a folder", "Trip 2023", {}, "Trip 2023"},
    };
    QList<MoveRun::Item> items;
    for (const MovedNameCase &testCase : cases) {
        const QString source = QString::fromUtf8(testCase.source);
        // The folder row gets a file inside, so the check after the loop can see that the folder
        // moved with its contents.
        if (source == QLatin1String("Trip 2023"))
            m_home.makeFile(QStringLiteral("Downloads/Trip 2023/day 1.jpg"), "day 1");
        else
            m_home.makeFile(QStringLiteral("Downloads/") + source, testCase.source);
        for (const QString &taken : testCase.alreadyThere)
            m_home.makeFile(QStringLiteral("Downloads/Sorted/Inbox/") + taken, "taken");
        items.append(item(m_downloads + QLatin1Char('/') + source, m_sorted, 10 + items.size()));
    }
    const QUuid runId = QUuid::createUuid();

    // An empty stop token cannot be stopped. The run id given here must come back in the result
    // and on every entry.
    const MoveRun::Result result = MoveRun(m_journal, m_clock).move(items, {m_downloads}, {}, runId);

    EXPECT_EQ(result.runId, runId);
    EXPECT_TRUE(result.failures.isEmpty()) << result.failures.value(0).message.toStdString();
    EXPECT_TRUE(result.skipped.isEmpty());
    EXPECT_FALSE(result.cancelled);
    ASSERT_EQ(result.moved.size(), qsizetype(cases.size()));
    const QList<JournalEntry> entries = m_journal.getEntries(runId);
    ASSERT_EQ(entries.size(), qsizetype(cases.size()));
    qint64 expectedBytes = 0;
    for (qsizetype index = 0; index < qsizetype(cases.size()); ++index) {
        const MovedNameCase &testCase = cases.at(index);
        SCOPED_TRACE(testCase.label);
        const QString expectedPath = m_sorted + QLatin1Char('/') + QString::fromUtf8(testCase.expectedName);
        const MoveRun::Moved &moved = result.moved.at(index);
        // Moved results stay in item order, and index refers back to the position in items.
        EXPECT_EQ(moved.index, index);
        EXPECT_EQ(moved.movedPath, expectedPath);
        EXPECT_EQ(moved.size, items.at(index).size);
        EXPECT_FALSE(QFileInfo::exists(items.at(index).path));
        EXPECT_TRUE(QFileInfo::exists(expectedPath));
        if (!QFileInfo(expectedPath).isDir()) {
            EXPECT_EQ(contentOf(expectedPath), QByteArray(testCase.source));
        }
        for (const QString &taken : testCase.alreadyThere)
            EXPECT_EQ(contentOf(m_sorted + QLatin1Char('/') + taken), "taken");

        const JournalEntry &entry = entries.at(index);
        EXPECT_EQ(entry.runId(), runId);
        EXPECT_EQ(entry.originalURL(), items.at(index).path);
        // For a move, trashedURL holds the new path rather than a trash location.
        EXPECT_EQ(entry.trashedURL(), expectedPath);
        EXPECT_EQ(entry.fileSize(), items.at(index).size);
        EXPECT_EQ(entry.action(), JournalAction::moved);
        // Each entry is stamped with the clock's now().
        EXPECT_EQ(entry.timestamp(), m_clock.now());
        expectedBytes += items.at(index).size;
    }
    EXPECT_TRUE(QFileInfo::exists(m_sorted + QStringLiteral("/Trip 2023/day 1.jpg")));
    EXPECT_EQ(result.movedBytes, expectedBytes);
    // Flushed at the end: the journal file itself holds the run.
    const QJsonArray runs = runsInJournalFile();
    ASSERT_EQ(runs.size(), 1);
    // itemCount counts every item the run moved.
    EXPECT_EQ(runs.at(0).toObject().value(QStringLiteral("itemCount")).toInt(), qsizetype(cases.size()));
}

// A refused item together with the exact SecurityError the run must report for it.
struct RefusedMoveCase
{
    const char *label;
    MoveRun::Item item;
    SecurityError expected;
};

// Every row uses the same report.pdf, and a refusal leaves it in place, so each row starts from
// the same disk. A destination or source outside Downloads is a protected path. A .. in the
// destination or in the name is a traversal, and so is a name with a folder separator. The two
// name rows are reported with destination and name joined.
TEST_F(MoveRunTest, ARefusedItemIsNotTouchedAndNothingIsCreatedForIt)
{
    const QString report = m_home.makeFile(QStringLiteral("Downloads/report.pdf"), "report");
    const QString outside = m_home.makeFile(QStringLiteral("Documents/taxes.pdf"), "taxes");
    // Elsewhere/New/Deeper does not exist, so the refusal must come before any of its folders are
    // made.
    const QString elsewhere = m_home.filePath(QStringLiteral("Elsewhere/New/Deeper"));
    const QString climbing = m_downloads + QStringLiteral("/../Elsewhere");
    const std::vector<RefusedMoveCase> cases{
        {"a destination outside the allowed folders", item(report, elsewhere),
         SecurityError::protectedPath(elsewhere)},
        {"a destination that climbs out", item(report, climbing), SecurityError::pathTraversalAttempt(climbing)},
        {"a name that climbs out", MoveRun::Item{report, m_sorted, QStringLiteral("../../Elsewhere/report.pdf"), 1},
         SecurityError::pathTraversalAttempt(m_sorted + QStringLiteral("/../../Elsewhere/report.pdf"))},
        {"a name of two components", MoveRun::Item{report, m_sorted, QStringLiteral("Deeper/report.pdf"), 1},
         SecurityError::pathTraversalAttempt(m_sorted + QStringLiteral("/Deeper/report.pdf"))},
        {"a source outside the allowed folders", item(outside, m_sorted), SecurityError::protectedPath(outside)},
    };
    for (const RefusedMoveCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Snapshotting the whole home before the move lets the comparison after it catch any
        // folder or file the refused move created.
        const QStringList before = testing::folderTree(m_home.path());
        ::testing::internal::CaptureStdout();

        // Only the items and the allowed folders are given. The stop token and run id take their
        // defaults.
        const MoveRun::Result result = MoveRun(m_journal, m_clock).move({testCase.item}, {m_downloads});

        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(result.moved.isEmpty());
        ASSERT_EQ(result.failures.size(), 1);
        const MoveRun::Failure &failure = result.failures.at(0);
        EXPECT_TRUE(failure.isRejection);
        EXPECT_EQ(failure.path, testCase.item.path);
        EXPECT_EQ(failure.message, testCase.expected.description());
        try {
            // failure.error holds the thrown exception. Rethrowing it compares the full
            // SecurityError, and an error of another type would escape and fail the test.
            std::rethrow_exception(failure.error);
        } catch (const SecurityError &error) {
            EXPECT_EQ(error, testCase.expected);
        }
        // Each failure is also printed as one line naming the item's path and the message.
        EXPECT_EQ(printed, (QStringLiteral("Failed to move %1: %2\n").arg(testCase.item.path, failure.message)).toStdString());
        EXPECT_EQ(testing::folderTree(m_home.path()), before);
        EXPECT_TRUE(m_journal.getRuns().isEmpty());
    }
}

// With an empty allowed list, even a source and destination inside Downloads are refused, and the
// destination folders are not made.
TEST_F(MoveRunTest, WithNoAllowedFoldersNothingMoves)
{
    const QString report = m_home.makeFile(QStringLiteral("Downloads/report.pdf"), "report");

    const MoveRun::Result result = MoveRun(m_journal, m_clock).move({item(report, m_sorted)}, {});

    EXPECT_TRUE(result.moved.isEmpty());
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_TRUE(result.failures.at(0).isRejection);
    EXPECT_TRUE(QFileInfo::exists(report));
    EXPECT_FALSE(QFileInfo::exists(m_sorted));
}

enum class SwappedFolder { source, destination };

// A race row: the hook stage at which a folder is swapped, which folder is swapped, and whether
// the item still moves.
struct RaceCase
{
    const char *label;
    MoveRun::Stage stage;
    SwappedFolder swapped;
    bool moves; // the item still moves, from and into the folders that were checked
};

// Between the check and the rename, a folder on the way is swapped for a link to a folder
// outside the allowed ones, which holds a file of the same name.
TEST_F(MoveRunTest, AFolderSwappedForALinkNeverMovesAnythingOutsideTheAllowedFolders)
{
    // At Stage::checked the swap comes before the folders are opened, and the run must refuse. At
    // Stage::opened it comes after, and the move goes ahead through the folders already opened,
    // not through the link now at their path.
    const std::vector<RaceCase> cases{
        {"the source's folder, before it is opened", MoveRun::Stage::checked, SwappedFolder::source, false},
        {"the destination, before it is opened", MoveRun::Stage::checked, SwappedFolder::destination, false},
        {"the source's folder, once opened", MoveRun::Stage::opened, SwappedFolder::source, true},
        {"the destination, once opened", MoveRun::Stage::opened, SwappedFolder::destination, true},
    };
    for (const RaceCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Each row builds its own home, because the swap leaves a link and a kept-aside folder
        // behind.
        testing::TemporaryHome home;
        const QString downloads = home.makeFolder(QStringLiteral("Downloads"));
        const QString inbox = home.makeFolder(QStringLiteral("Downloads/Inbox"));
        const QString sorted = home.makeFolder(QStringLiteral("Downloads/Sorted"));
        const QString outside = home.makeFolder(QStringLiteral("Private"));
        // Private holds a secret.pdf of its own, so a move that went through the link would change
        // Private's tree, which is compared after the run.
        home.makeFile(QStringLiteral("Private/secret.pdf"), "secret");
        const QString source = home.makeFile(QStringLiteral("Downloads/Inbox/secret.pdf"), "ordinary");
        const QStringList outsideBefore = testing::folderTree(outside);
        const QString swapped = testCase.swapped == SwappedFolder::source ? inbox : sorted;
        // A fresh journal for each row, so the empty-runs check sees only this row's run. The
        // trash and clock are shared with the fixture.
        UndoJournal journal(m_trash, m_clock);
        // The hook swaps the chosen folder when the run reaches the row's stage.
        const MoveRun run(journal, m_clock, [&](const MoveRun::Item &, MoveRun::Stage stage) {
            if (stage == testCase.stage)
                swapForLink(swapped, outside);
        });

        const MoveRun::Result result = run.move({item(source, sorted)}, {downloads});

        EXPECT_EQ(testing::folderTree(outside), outsideBefore);
        const QString keptAside = swapped + QStringLiteral(" (kept aside)");
        if (testCase.moves) {
            ASSERT_EQ(result.moved.size(), 1);
            EXPECT_TRUE(result.failures.isEmpty());
            // When the destination was swapped after opening, the file lands in the real Sorted
            // folder, which is now kept aside.
            const QString landed = (testCase.swapped == SwappedFolder::destination ? keptAside : sorted)
                + QStringLiteral("/secret.pdf");
            EXPECT_EQ(contentOf(landed), "ordinary");
        } else {
            EXPECT_TRUE(result.moved.isEmpty());
            ASSERT_EQ(result.failures.size(), 1);
            EXPECT_TRUE(result.failures.at(0).isRejection) << result.failures.at(0).message.toStdString();
            // When the source folder was swapped before opening, the untouched file now sits under
            // the kept-aside Inbox.
            const QString stayed = (testCase.swapped == SwappedFolder::source ? keptAside : inbox)
                + QStringLiteral("/secret.pdf");
            EXPECT_EQ(contentOf(stayed), "ordinary");
            EXPECT_TRUE(journal.getRuns().isEmpty());
        }
    }
}

// The first item's destination lies under a regular file, so making it fails as an I/O error
// rather than a security rejection. The second item still moves and keeps its index 1.
TEST_F(MoveRunTest, AFailedItemIsReportedAndTheRunGoesOn)
{
    const QString first = m_home.makeFile(QStringLiteral("Downloads/first.pdf"), "first");
    const QString second = m_home.makeFile(QStringLiteral("Downloads/second.pdf"), "second");
    // A file where the first destination folder should be.
    const QString blocked = m_home.makeFile(QStringLiteral("Downloads/Blocked"), "a file") + QStringLiteral("/PDFs");

    ::testing::internal::CaptureStdout();
    const MoveRun::Result result = MoveRun(m_journal, m_clock).move({item(first, blocked), item(second, m_sorted)},
                                                                    {m_downloads});
    const std::string printed = ::testing::internal::GetCapturedStdout();

    ASSERT_EQ(result.failures.size(), 1);
    const MoveRun::Failure &failure = result.failures.at(0);
    EXPECT_EQ(failure.index, 0);
    EXPECT_FALSE(failure.isRejection);
    // The message carries the folder path and the system's reason for the failed creation.
    EXPECT_EQ(failure.message, QStringLiteral("Cannot create the folder '%1': Not a directory").arg(blocked));
    EXPECT_EQ(printed, QStringLiteral("Failed to move %1: %2\n").arg(first, failure.message).toStdString());
    EXPECT_TRUE(QFileInfo::exists(first));
    ASSERT_EQ(result.moved.size(), 1);
    EXPECT_EQ(result.moved.at(0).index, 1);
    EXPECT_EQ(contentOf(m_sorted + QStringLiteral("/second.pdf")), "second");
}

// With the source gone, nothing moves, so the folders made for the destination are removed again.
// madeFolders comes back empty, Downloads ends up empty and no run is journalled.
TEST_F(MoveRunTest, FoldersMadeForARunThatMovedNothingAreTakenAwayAgain)
{
    const QString report = m_home.makeFile(QStringLiteral("Downloads/report.pdf"), "report");
    // The file goes after its destination folders were made for it.
    const MoveRun run(m_journal, m_clock, [&report](const MoveRun::Item &, MoveRun::Stage stage) {
        if (stage == MoveRun::Stage::checked)
            QFile::remove(report);
    });

    const MoveRun::Result result = run.move({item(report, m_sorted + QStringLiteral("/PDFs"))}, {m_downloads});

    EXPECT_TRUE(result.moved.isEmpty());
    EXPECT_TRUE(result.madeFolders.isEmpty());
    EXPECT_EQ(testing::folderTree(m_downloads), QStringList{});
    EXPECT_TRUE(m_journal.getRuns().isEmpty());
}

// A source that does not exist and one already in its destination are skipped with a reason.
// Neither counts as a failure, and no run is left in the journal.
TEST_F(MoveRunTest, AnItemGoneOrAlreadyInItsFolderIsLeftAloneWithoutAFailure)
{
    const QString inPlace = m_home.makeFile(QStringLiteral("Downloads/Sorted/Inbox/photo.png"), "in place");
    const QString gone = m_downloads + QStringLiteral("/gone.pdf");

    const MoveRun::Result result = MoveRun(m_journal, m_clock).move({item(gone, m_sorted), item(inPlace, m_sorted)},
                                                                    {m_downloads});

    EXPECT_TRUE(result.moved.isEmpty());
    EXPECT_TRUE(result.failures.isEmpty());
    ASSERT_EQ(result.skipped.size(), 2);
    EXPECT_EQ(result.skipped.at(0).index, 0);
    EXPECT_EQ(result.skipped.at(0).reason, MoveRun::SkipReason::sourceGone);
    EXPECT_EQ(result.skipped.at(1).index, 1);
    EXPECT_EQ(result.skipped.at(1).reason, MoveRun::SkipReason::alreadyInDestination);
    // folderTree lists files as name = content, so this shows that photo.png stayed as it was and
    // no renamed copy appeared.
    EXPECT_EQ(testing::folderTree(m_sorted), QStringList{QStringLiteral("photo.png = in place")});
    EXPECT_TRUE(m_journal.getRuns().isEmpty());
}

// The hook requests a stop while the first item is being moved. That item still finishes and is
// journalled, and the run stops before the second.
TEST_F(MoveRunTest, AStopRequestEndsTheRunBetweenItems)
{
    const QString first = m_home.makeFile(QStringLiteral("Downloads/first.pdf"), "first");
    const QString second = m_home.makeFile(QStringLiteral("Downloads/second.pdf"), "second");
    std::stop_source stop;
    const MoveRun run(m_journal, m_clock, [&stop](const MoveRun::Item &, MoveRun::Stage stage) {
        if (stage == MoveRun::Stage::opened)
            stop.request_stop();
    });

    const MoveRun::Result result = run.move({item(first, m_sorted), item(second, m_sorted)}, {m_downloads},
                                            stop.get_token());

    EXPECT_TRUE(result.cancelled);
    ASSERT_EQ(result.moved.size(), 1);
    EXPECT_EQ(result.moved.at(0).index, 0);
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_EQ(m_journal.getEntries(result.runId).size(), 1);
}

// A restore row: what is done to the destination after the run, and the tree of Downloads expected
// once the run is restored.
struct MadeFolderCase
{
    const char *label;
    // What happens in the destination between the run and its restore.
    std::function<void(const QString &sorted)> meanwhile;
    // Folders end in /, files read name = content, and links read name -> target.
    QStringList treeAfterRestore; // of Downloads
};

// A restore undoes the folders the run made too, but never takes away anything that is not
// the run's own, empty folder: not a folder that was there before, not one that holds
// something now, not another folder or a link in its place.
TEST_F(MoveRunTest, ARestoreTakesAwayTheEmptyFoldersTheRunMadeAndNothingElse)
{
    // Elsewhere stands outside Downloads as the target of the link row, and its survival is
    // checked after each restore.
    const QString outside = m_home.makeFolder(QStringLiteral("Elsewhere"));
    const std::vector<MadeFolderCase> cases{
        {"nothing", [](const QString &) {}, {QStringLiteral("Pictures/"), QStringLiteral("photo.png = photo")}},
        {"a file put into a made folder",
         [this](const QString &) { m_home.makeFile(QStringLiteral("Downloads/Sorted/Inbox/mine.png"), "mine"); },
         {QStringLiteral("Pictures/"), QStringLiteral("Sorted/"), QStringLiteral("Sorted/Inbox/"),
          QStringLiteral("Sorted/Inbox/mine.png = mine"), QStringLiteral("photo.png = photo")}},
        {"another folder in a made folder's place",
         [](const QString &sorted) {
             // The made Inbox is renamed aside, a new folder takes its path, the photo goes into
             // it and the old folder is removed. The path now holds a folder the run did not make.
             const QString aside = sorted + QStringLiteral(" (old)");
             QDir().rename(sorted, aside);
             QDir().mkpath(sorted);
             QDir().rename(aside + QStringLiteral("/photo.png"), sorted + QStringLiteral("/photo.png"));
             QDir().rmdir(aside);
         },
         {QStringLiteral("Pictures/"), QStringLiteral("Sorted/"), QStringLiteral("Sorted/Inbox/"),
          QStringLiteral("photo.png = photo")}},
        {"a link in a made folder's place",
         [this, &outside](const QString &sorted) {
             // The user moved the item back by hand, then put the link there.
             QDir().rename(sorted + QStringLiteral("/photo.png"), m_downloads + QStringLiteral("/photo.png"));
             // The made Inbox is empty once the photo is back, so it can be removed and replaced
             // by a link to Elsewhere.
             QDir().rmdir(sorted);
             QFile::link(outside, sorted);
         },
         {QStringLiteral("Pictures/"), QStringLiteral("Sorted/"), QStringLiteral("Sorted/Inbox -> ") + outside,
          QStringLiteral("photo.png = photo")}},
    };
    for (const MadeFolderCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Each row starts from fresh Downloads and Elsewhere folders, since earlier rows leave
        // files, folders or a link behind. Pictures exists before the run and must survive every
        // restore.
        QDir(m_downloads).removeRecursively();
        QDir(outside).removeRecursively();
        m_home.makeFolder(QStringLiteral("Elsewhere"));
        m_home.makeFolder(QStringLiteral("Downloads/Pictures"));
        const QString photo = m_home.makeFile(QStringLiteral("Downloads/photo.png"), "photo");
        const MoveRun::Result result = MoveRun(m_journal, m_clock).move({item(photo, m_sorted)}, {m_downloads});
        ASSERT_EQ(result.moved.size(), 1);
        // The run made Sorted and Sorted/Inbox, the two folders a restore may take away.
        EXPECT_EQ(result.madeFolders.size(), 2);
        testCase.meanwhile(m_sorted);

        // Read afresh, as the window reads what a scheduled run recorded.
        UndoJournal(m_trash, m_clock).restoreRun(result.runId);

        EXPECT_EQ(testing::folderTree(m_downloads), testCase.treeAfterRestore);
        // The link's target survives the restore, so nothing was removed through the link.
        EXPECT_TRUE(QFileInfo(outside).isDir());
    }
}

} // namespace
} // namespace halvane
