/*
 * Drives AutoOrganizer passes over folders built in a temporary home, then checks the folder
 * trees, the result counts and the undo-journal entries they leave. The fixture fixes one moment
 * thirty days ahead of today as the clock, gives each item a modification date that many seconds
 * before it, and runs passes with 3 and that same moment. An item's age is therefore exactly what
 * a test sets. A fake categorizer stands in for topic choice and records each request. The journal
 * shares the fixture's clock and a recording trash, so a run's moves can be listed or restored.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QFile>
#include <QTimeZone>

#include "HalvaneCore/AutoOrganize/AutoOrganizer.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Models/JournalEntry.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/FakeTopicCategorizer.h"
#include "support/FolderTree.h"
#include "support/ModificationDate.h"
#include "support/OrganizerFixture.h"
#include "support/QtPrinters.h"
#include "support/RecordingTrash.h"

namespace halvane {
namespace {

// Seconds in one day; every age in these tests is a count of seconds before the fixture's now.
constexpr qint64 day = 86400;
// Each pass is given 3 as its threshold, so threeDays is the first age that gets sorted instead of
// going to Recents.
constexpr qint64 threeDays = 3 * day;

class AutoOrganizerTest : public ::testing::Test, protected testing::OrganizerFixture
{
protected:
    AutoOrganizerTest()
    {
        // Items get modification dates after the moment they were made, so that their age
        // is the one the test sets, whatever creation date the file system keeps.
        const QDateTime realNow = QDateTime::currentDateTimeUtc();
        // The organizer's clock and every age a test sets are read from this one value, so
        // comparisons against the threshold are exact to the second.
        now = QDateTime(realNow.date().addDays(30), QTime(12, 0), QTimeZone::utc());
        clock.set(now);
    }

    // A file of the kept folder (or below it), last modified ageSeconds before now.
    QString makeItem(const QString &relative, qint64 ageSeconds, const QByteArray &content = "x")
    {
        const QString path = home.makeFile(QStringLiteral("Downloads/") + relative, content);
        setAge(path, ageSeconds);
        return path;
    }

    void setAge(const QString &path, qint64 ageSeconds)
    {
        // A negative age puts the date after now, as future.pdf needs. A failed ASSERT here ends
        // only this helper, not the calling test.
        ASSERT_TRUE(testing::setModificationDate(path, now.addSecs(-ageSeconds)));
    }

    AutoOrganizeResult run(const QStringList &folders, bool useAITopics = true)
    {
        // Every pass uses 3 and the fixture's now, so only the folders and the topic switch vary
        // between tests.
        return organizer.run(folders, 3, useAITopics, now);
    }

    // What the journal holds for the run, as "source -> destination" relative to the home.
    QStringList journalled(const QUuid &runId)
    {
        QStringList lines;
        // Entries are listed in the order the journal returns them, which the tests compare
        // against the order the moves were applied.
        for (const JournalEntry &entry : journal.getEntries(runId))
            lines.append(relative(entry.originalURL()) + QStringLiteral(" -> ") + relative(entry.trashedURL()));
        return lines;
    }

    QDateTime now;
    // The base fixture's home, clock and engine exist before these initializers run. The journal
    // and organizer rely on trash, categorizer and journal being declared above them.
    QString kept = home.makeFolder(QStringLiteral("Downloads"));
    testing::RecordingTrash trash;
    UndoJournal journal{trash, clock, home.makeFolder(QStringLiteral("journal"))};
    // Tests that need topics assign a new categorizer here and build their own AutoOrganizer with
    // it.
    std::shared_ptr<testing::FakeTopicCategorizer> categorizer = std::make_shared<testing::FakeTopicCategorizer>();
    AutoOrganizer organizer{engine, categorizer, journal};
};

TEST_F(AutoOrganizerTest, ItemsStillBeingWrittenAreLeftForALaterPass)
{
    // Partial-download suffixes are skipped whatever their case. An item younger than 120 seconds,
    // or dated in the future, counts as still being written.
    makeItem(QStringLiteral("movie.crdownload"), 10 * day);
    makeItem(QStringLiteral("disk image.PART"), 10 * day);
    makeItem(QStringLiteral("fresh.pdf"), 119);
    makeItem(QStringLiteral("future.pdf"), -3600);

    // With nothing to move, the pass returns a default result and writes no journal run, but it
    // still makes Keep As Is and Recents, as the tree below shows.
    EXPECT_EQ(run({kept}), AutoOrganizeResult());
    EXPECT_TRUE(journal.getRuns().isEmpty());

    // 120 seconds is the first settled age: 119 was left alone, while this item moves to Recents
    // as a young item.
    makeItem(QStringLiteral("settled.pdf"), 120);
    const AutoOrganizeResult result = run({kept});

    ASSERT_EQ(result.batchIDs().size(), 1);
    // The first count is items moved to Recents and the second is items sorted; here one and none.
    EXPECT_EQ(result, AutoOrganizeResult(1, 0, result.batchIDs()));
    EXPECT_EQ(testing::folderTree(kept),
              (QStringList{QStringLiteral("Keep As Is/"), QStringLiteral("Recents/"),
                           QStringLiteral("Recents/settled.pdf = x"), QStringLiteral("disk image.PART = x"),
                           QStringLiteral("fresh.pdf = x"), QStringLiteral("future.pdf = x"),
                           QStringLiteral("movie.crdownload = x")}));
}

TEST_F(AutoOrganizerTest, YoungItemsGoToRecentsAndItemsOfTheThresholdAgeAreSorted)
{
    // Age threeDays - 1 is young and threeDays is old, and the rule holds both for the kept
    // folder's own items and for those already in Recents.
    makeItem(QStringLiteral("young.pdf"), threeDays - 1);
    makeItem(QStringLiteral("old.pdf"), threeDays);
    makeItem(QStringLiteral("Recents/aging.pdf"), threeDays - 1);
    makeItem(QStringLiteral("Recents/aged.pdf"), threeDays);

    const AutoOrganizeResult result = run({kept}, false);

    ASSERT_EQ(result.batchIDs().size(), 1);
    // young.pdf is the one move to Recents. aging.pdf stays where it is and is not counted, while
    // old.pdf and aged.pdf are the two sorted.
    EXPECT_EQ(result, AutoOrganizeResult(1, 2, result.batchIDs()));
    // The old item of the kept folder goes straight to its category, never through Recents.
    EXPECT_EQ(testing::folderTree(kept),
              (QStringList{QStringLiteral("Documents/"), QStringLiteral("Documents/PDFs/"),
                           QStringLiteral("Documents/PDFs/aged.pdf = x"), QStringLiteral("Documents/PDFs/old.pdf = x"),
                           QStringLiteral("Keep As Is/"), QStringLiteral("Recents/"),
                           QStringLiteral("Recents/aging.pdf = x"), QStringLiteral("Recents/young.pdf = x")}));
    EXPECT_TRUE(categorizer->requests().isEmpty());
}

TEST_F(AutoOrganizerTest, NothingInItsOwnFoldersHiddenOrLinkedIsEverMoved)
{
    // The contents of Keep As Is, of Sorted and of category folders such as Documents/PDFs stay
    // put even when old, as do a dot-file and a symlink pointing outside.
    makeItem(QStringLiteral("Keep As Is/old.pdf"), 10 * day);
    makeItem(QStringLiteral("Keep As Is/new.txt"), 200);
    makeItem(QStringLiteral("Sorted/Travel/trip.pdf"), 10 * day);
    makeItem(QStringLiteral("Documents/PDFs/filed.pdf"), 10 * day);
    makeItem(QStringLiteral(".hidden.pdf"), 10 * day);
    const QString outside = home.makeFile(QStringLiteral("elsewhere.pdf"));
    ASSERT_TRUE(QFile::link(outside, PathText::joined(kept, u"link.pdf")));
    // The folders are aged too, so they are skipped for what they are and not for being young.
    for (const char *folder : {"Keep As Is", "Sorted", "Sorted/Travel", "Documents", "Documents/PDFs"})
        setAge(PathText::joined(kept, QString::fromLatin1(folder)), 10 * day);
    const QStringList before = testing::folderTree(kept);

    EXPECT_EQ(run({kept}), AutoOrganizeResult());

    // The only change is the Recents folder that every pass makes.
    QStringList expected = before;
    expected.append(QStringLiteral("Recents/"));
    expected.sort();
    EXPECT_EQ(testing::folderTree(kept), expected);
    EXPECT_TRUE(categorizer->requests().isEmpty());
}

TEST_F(AutoOrganizerTest, WithoutATopicAnOldItemGoesToItsCategoryFolderAndSortedIsNotMade)
{
    // Each case leaves topics unusable in a different way: switched off, no categorizer at all, or
    // a categorizer that knows no name.
    const struct
    {
        const char *label;
        bool useAITopics;
        bool hasCategorizer;
        int requests;
    } cases[] = {
        {"topics switched off", false, true, 0},
        {"no categorizer", true, false, 0},
        {"the categorizer gives no topic", true, true, 1},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        const QString folder = home.makeFolder(QStringLiteral("cases/") + QString::fromLatin1(testCase.label));
        setAge(home.makeFile(QStringLiteral("cases/%1/old.pdf").arg(QString::fromLatin1(testCase.label))), 10 * day);
        const auto asked = std::make_shared<testing::FakeTopicCategorizer>();
        // A null categorizer is accepted, and the pass then sorts by category only.
        AutoOrganizer withCase(engine, testCase.hasCategorizer ? asked : nullptr, journal);

        const AutoOrganizeResult result = withCase.run({folder}, 3, testCase.useAITopics, now);

        EXPECT_EQ(result.sorted(), 1);
        EXPECT_TRUE(QFile::exists(PathText::joined(folder, u"Documents/PDFs/old.pdf")));
        EXPECT_FALSE(QFile::exists(PathText::joined(folder, u"Sorted")));
        // Only the third case asks, and only once. With topics switched off, a categorizer that is
        // present is still not consulted.
        EXPECT_EQ(asked->requests().size(), testCase.requests);
    }
}

TEST_F(AutoOrganizerTest, ATopicSendsAnItemIntoItsFolderUnderSorted)
{
    // Only names listed here get a topic; any other name gets none and falls back to its category
    // folder.
    categorizer = std::make_shared<testing::FakeTopicCategorizer>(
        QHash<QString, QString>{{QStringLiteral("trip.pdf"), QStringLiteral("Travel")}});
    AutoOrganizer withTopics(engine, categorizer, journal);
    makeItem(QStringLiteral("trip.pdf"), 10 * day, "from the folder");
    // This trip.pdf collides with the kept folder's own. bill.pdf, at four days, is old enough to
    // sort, while new.pdf, at 200 seconds, only moves to Recents and is not asked about.
    makeItem(QStringLiteral("Recents/trip.pdf"), 5 * day, "from Recents");
    makeItem(QStringLiteral("bill.pdf"), 4 * day);
    makeItem(QStringLiteral("new.pdf"), 200);
    // Topic folders already under Sorted are offered sorted by name, with the hidden .cache left
    // out.
    for (const char *topic : {"Work", "Art", ".cache"})
        home.makeFolder(QStringLiteral("Downloads/Sorted/") + QString::fromLatin1(topic));

    const AutoOrganizeResult result = withTopics.run({kept}, 3, true, now);

    // Asked once, for the items to sort in list order (the kept folder's, then Recents'),
    // with the topic folders there are.
    ASSERT_EQ(categorizer->requests().size(), 1);
    EXPECT_EQ(categorizer->requests()[0].names,
              (QStringList{QStringLiteral("bill.pdf"), QStringLiteral("trip.pdf"), QStringLiteral("trip.pdf")}));
    EXPECT_EQ(categorizer->requests()[0].existingTopics, (QStringList{QStringLiteral("Art"), QStringLiteral("Work")}));
    ASSERT_EQ(result.batchIDs().size(), 1);
    // One move to Recents (new.pdf) and three sorted items.
    EXPECT_EQ(result, AutoOrganizeResult(1, 3, result.batchIDs()));
    // The second trip.pdf to reach Sorted/Travel is renamed trip (1).pdf instead of replacing the
    // first.
    EXPECT_EQ(journalled(result.batchIDs()[0]),
              (QStringList{QStringLiteral("Downloads/bill.pdf -> Downloads/Documents/PDFs/bill.pdf"),
                           QStringLiteral("Downloads/new.pdf -> Downloads/Recents/new.pdf"),
                           QStringLiteral("Downloads/trip.pdf -> Downloads/Sorted/Travel/trip.pdf"),
                           QStringLiteral("Downloads/Recents/trip.pdf -> Downloads/Sorted/Travel/trip (1).pdf")}));
}

TEST_F(AutoOrganizerTest, GroupsAreAppliedInNameOrderUnderOneRunForEachFolderThatMovedSomething)
{
    categorizer = std::make_shared<testing::FakeTopicCategorizer>(
        QHash<QString, QString>{{QStringLiteral("z.zip"), QStringLiteral("Alpha")}});
    AutoOrganizer withTopics(engine, categorizer, journal);
    // Only z.zip has a topic, so y.zip goes to Archives by its type.
    makeItem(QStringLiteral("z.zip"), 10 * day);
    makeItem(QStringLiteral("c.txt"), day);
    makeItem(QStringLiteral("b.png"), 10 * day);
    makeItem(QStringLiteral("a.pdf"), 10 * day);
    makeItem(QStringLiteral("y.zip"), 10 * day);
    const QString second = home.makeFolder(QStringLiteral("Desktop"));
    setAge(home.makeFile(QStringLiteral("Desktop/notes.pdf")), 10 * day);
    const QString empty = home.makeFolder(QStringLiteral("Empty"));
    const QString file = home.makeFile(QStringLiteral("not a folder"));

    // The missing path, the empty folder and the plain file produce no journal run. Only folders
    // where something moved get a batch ID, in the order they were given.
    const AutoOrganizeResult result = withTopics.run(
        {home.filePath(QStringLiteral("missing")), kept, empty, file, second}, 3, true, now);

    ASSERT_EQ(result.batchIDs().size(), 2);
    EXPECT_EQ(result, AutoOrganizeResult(1, 5, result.batchIDs()));
    EXPECT_EQ(journal.getRuns().size(), 2);
    // Moves are applied in order of destination folder name: Archives, Documents, Media, Recents,
    // Sorted.
    EXPECT_EQ(journalled(result.batchIDs()[0]),
              (QStringList{QStringLiteral("Downloads/y.zip -> Downloads/Archives/y.zip"),
                           QStringLiteral("Downloads/a.pdf -> Downloads/Documents/PDFs/a.pdf"),
                           QStringLiteral("Downloads/b.png -> Downloads/Media/Images/b.png"),
                           QStringLiteral("Downloads/c.txt -> Downloads/Recents/c.txt"),
                           QStringLiteral("Downloads/z.zip -> Downloads/Sorted/Alpha/z.zip")}));
    EXPECT_EQ(journalled(result.batchIDs()[1]),
              QStringList{QStringLiteral("Desktop/notes.pdf -> Desktop/Documents/PDFs/notes.pdf")});
    // The empty folder still gets Keep As Is and Recents.
    EXPECT_EQ(testing::folderTree(empty), (QStringList{QStringLiteral("Keep As Is/"), QStringLiteral("Recents/")}));
}

TEST_F(AutoOrganizerTest, AFolderWhoseMovesAllFailCountsNothingAndTheNextIsStillOrganized)
{
    // A file stands where "Recents" should be: nothing can move into it.
    const QString blocked = home.makeFolder(QStringLiteral("Blocked"));
    setAge(home.makeFile(QStringLiteral("Blocked/Recents"), "not a folder"), day);
    setAge(home.makeFile(QStringLiteral("Blocked/new.pdf")), day);
    makeItem(QStringLiteral("new.pdf"), day);

    // The blocked folder's failed move leaves no batch and no count, and the pass still goes on to
    // kept.
    const AutoOrganizeResult result = run({blocked, kept});

    ASSERT_EQ(result.batchIDs().size(), 1);
    EXPECT_EQ(result, AutoOrganizeResult(1, 0, result.batchIDs()));
    EXPECT_EQ(journalled(result.batchIDs()[0]),
              QStringList{QStringLiteral("Downloads/new.pdf -> Downloads/Recents/new.pdf")});
    // The item that could not move stays where it was.
    EXPECT_TRUE(QFile::exists(PathText::joined(blocked, u"new.pdf")));
}

TEST_F(AutoOrganizerTest, AnItemThatVanishesDuringThePassIsNotCountedAsMoved)
{
    // The categorizer is asked about old.pdf after new.txt has already been chosen for Recents, so
    // removing new.txt in onAsk makes that move fail.
    const QString young = makeItem(QStringLiteral("new.txt"), day);
    makeItem(QStringLiteral("old.pdf"), 10 * day);
    // Deleted by other means between the analysis and the moves.
    categorizer->onAsk = [young] { QFile::remove(young); };

    const AutoOrganizeResult result = run({kept});

    ASSERT_EQ(result.batchIDs().size(), 1);
    // Zero moves to Recents and one item sorted; the count agrees with the entries the journal
    // holds.
    EXPECT_EQ(result, AutoOrganizeResult(0, 1, result.batchIDs()));
    EXPECT_EQ(journal.getEntries(result.batchIDs()[0]).size(), result.totalMoved());
}

TEST_F(AutoOrganizerTest, ThePassIsUndoneByItsJournalRunToTheTreeItWas)
{
    categorizer = std::make_shared<testing::FakeTopicCategorizer>(
        QHash<QString, QString>{{QStringLiteral("Trip"), QStringLiteral("Travel")}});
    AutoOrganizer withTopics(engine, categorizer, journal);
    // These exist beforehand because every pass makes them, so the tree taken before the pass
    // already holds them.
    home.makeFolder(QStringLiteral("Downloads/Recents"));
    home.makeFolder(QStringLiteral("Downloads/Keep As Is"));
    makeItem(QStringLiteral("Keep As Is/mine.pdf"), 10 * day, "keep");
    makeItem(QStringLiteral("report.pdf"), 10 * day, "report");
    makeItem(QStringLiteral("Recents/report.pdf"), 4 * day, "another report");
    // Both one-day items stay young: recent.png stays in Recents, and photo.png is moved there.
    makeItem(QStringLiteral("Recents/recent.png"), day, "recent");
    makeItem(QStringLiteral("photo.png"), day, "photo");
    makeItem(QStringLiteral("Trip/day 1.jpg"), 10 * day, "day 1");
    makeItem(QStringLiteral("Trip/notes/plan.txt"), 10 * day, "plan");
    // The folders' own dates are set after their contents are made, because making a file inside a
    // folder updates the folder's date.
    setAge(home.filePath(QStringLiteral("Downloads/Trip/notes")), 10 * day);
    setAge(home.filePath(QStringLiteral("Downloads/Trip")), 10 * day);
    const QStringList before = testing::folderTree(kept);

    const AutoOrganizeResult result = withTopics.run({kept}, 3, true, now);
    ASSERT_EQ(result.batchIDs().size(), 1);
    // The three sorted items are report.pdf, Recents/report.pdf (renamed report (1).pdf on
    // collision) and the Trip folder; photo.png is the one move to Recents.
    EXPECT_EQ(result, AutoOrganizeResult(1, 3, result.batchIDs()));
    EXPECT_TRUE(QFile::exists(PathText::joined(kept, u"Sorted/Travel/Trip/notes/plan.txt")));
    EXPECT_TRUE(QFile::exists(PathText::joined(kept, u"Documents/PDFs/report (1).pdf")));

    const UndoJournal::RestoreResult restored = journal.restoreRun(result.batchIDs()[0]);

    // Four entries are restored, one for each move, including the folder that was moved as a
    // whole.
    EXPECT_EQ(restored.restoredCount, 4);
    EXPECT_EQ(restored.warnings, QStringList());
    // Every item is back, and the folders the pass made are gone again.
    EXPECT_EQ(testing::folderTree(kept), before);
}

} // namespace
} // namespace halvane

namespace halvane {
namespace {

// A kept folder the user no longer manages is passed over; one inside a managed folder, or
// named through a link to one, is kept in order.
TEST_F(AutoOrganizerTest, OnlyKeptFoldersInsideTheManagedFoldersArePassedOver)
{
    const QString desktop = home.makeFolder(QStringLiteral("Desktop"));
    home.makeFile(QStringLiteral("Desktop/young.pdf"), "x");
    makeItem(QStringLiteral("young.pdf"), day);
    // Reached through this link, the Downloads folder lies inside the managed list and is
    // organized.
    const QString linkToDownloads = home.filePath(QStringLiteral("Shortcut"));
    ASSERT_TRUE(QFile::link(kept, linkToDownloads));
    setAge(desktop + QStringLiteral("/young.pdf"), day);
    QStringList managed{home.path() + QStringLiteral("/Downloads")};
    // The fourth argument supplies the managed folders. The lambda captures managed by reference,
    // so changing it later changes what the next pass sees.
    AutoOrganizer confined(engine, categorizer, journal, [&] { return managed; });

    // Only the young.pdf reached through the link moves; the Desktop lies outside Downloads and is
    // passed over.
    EXPECT_EQ(confined.run({desktop, linkToDownloads}, 3, false, now).movedToRecents(), 1);
    EXPECT_TRUE(QFile::exists(desktop + QStringLiteral("/young.pdf")));
    EXPECT_TRUE(QFile::exists(kept + QStringLiteral("/Recents/young.pdf")));

    // Asked again at every pass: the home as a whole takes the Desktop in.
    managed = {home.path()};
    EXPECT_EQ(confined.run({desktop}, 3, false, now).movedToRecents(), 1);
    EXPECT_TRUE(QFile::exists(desktop + QStringLiteral("/Recents/young.pdf")));
}

} // namespace
} // namespace halvane
