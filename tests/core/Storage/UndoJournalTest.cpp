/*
 * Tests UndoJournal: run summaries, the JSON file form, restores with renaming on clashes,
 * warnings for items no longer in the Trash, damaged or partial journal files, failed saves, and
 * entries recorded by processes that die or write at the same time. The fixture keeps the journal
 * under "Library/Application Support/Halvane" in a temporary home. Its entry helper advances a
 * ManualClock by one second per entry, so timestamps differ and increase. For trashed entries it
 * also tells RecordingTrash where the item came from, so restores accept them. Most tests build
 * several journals over the same folder to stand for reloads or other windows.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Storage/RemovalRun.h"
#include "HalvaneCore/Storage/UndoError.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/RecordingTrash.h"
#include "support/TemporaryHome.h"
#include "support/TrashCli.h"

namespace halvane {
namespace {

using testing::trashListLines;

class UndoJournalTest : public ::testing::Test
{
protected:
    // Each call gives a new instance over the same storage folder, which is how tests simulate a
    // reload or another window.
    UndoJournal makeJournal() { return UndoJournal(m_trash, m_clock); }

    QString journalFolder() const { return m_home.filePath(QStringLiteral("Library/Application Support/Halvane")); }
    QString journalPath() const { return journalFolder() + QStringLiteral("/undo_journal.json"); }

    // Builds an entry one second after the previous one. For trashed entries it registers
    // trashedPath as coming from originalPath in m_trash.origins. Moved and restored entries are
    // not registered.
    JournalEntry entry(const QUuid &runId, const QString &originalPath, const QString &trashedPath, qint64 size,
                       JournalAction action = JournalAction::trashed)
    {
        m_clock.advance(1);
        if (action == JournalAction::trashed)
            m_trash.origins.insert(trashedPath, originalPath);
        return JournalEntry(QUuid::createUuid(), runId, m_clock.now(), originalPath, trashedPath, size, std::nullopt,
                            action);
    }

    // A file put "in the Trash" by the test, with an entry that remembers where it came from.
    JournalEntry trashedFile(const QUuid &runId, const QString &originalRelative, const QByteArray &content = "x")
    {
        // The trashed name starts with a random id, so several files of the same name can sit in
        // the test Trash at once; the entry size is the content size.
        const QString trashed = m_home.makeFile(QStringLiteral("Trash/files/") + QUuid::createUuid().toString(QUuid::Id128)
                                                    + QLatin1Char('-') + QFileInfo(originalRelative).fileName(),
                                                content);
        return entry(runId, m_home.filePath(originalRelative), trashed, content.size());
    }

    // EXPECT_TRUE is used because gtest's ASSERT macros cannot be used in a function that returns
    // a value. If the file is missing, the result is an empty object.
    QJsonObject journalFile() const
    {
        QFile file(journalPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    testing::TemporaryHome m_home;
    testing::ManualClock m_clock;
    testing::RecordingTrash m_trash;
};

// Runs are listed newest first. Each summary takes its earliest entry's time and adds up its items
// and sizes.
TEST_F(UndoJournalTest, RecordingBuildsOneSummaryPerRunNewestFirst)
{
    UndoJournal journal = makeJournal();
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const JournalEntry a = entry(first, QStringLiteral("/h/a"), QStringLiteral("/t/a"), 100);
    const JournalEntry b = entry(first, QStringLiteral("/h/b"), QStringLiteral("/t/b"), 23);
    const JournalEntry c = entry(second, QStringLiteral("/h/c"), QStringLiteral("/t/c"), 7);
    journal.record(a);
    journal.record(b);
    journal.record(c);

    const QList<CleanupRunSummary> runs = journal.getRuns();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.at(0), CleanupRunSummary(second, c.timestamp(), 1, 7, false));
    // The first run holds a and b, so it has 2 items of 100 + 23 = 123 bytes and the time of a.
    EXPECT_EQ(runs.at(1), CleanupRunSummary(first, a.timestamp(), 2, 123, false));
    EXPECT_EQ(journal.getEntries(first), (QList{a, b}));
    // An id that was never recorded gives an empty list, not an error.
    EXPECT_TRUE(journal.getEntries(QUuid::createUuid()).isEmpty());

    // Another instance over the same folder reads the same journal.
    UndoJournal reopened = makeJournal();
    EXPECT_EQ(reopened.getRuns(), runs);
    EXPECT_EQ(reopened.getEntries(first), (QList{a, b}));
}

// Checks the exact on-disk form that another reader of this file would rely on.
TEST_F(UndoJournalTest, WritesTheDocumentedFileForm)
{
    UndoJournal journal = makeJournal();
    const QUuid runId = QUuid::createUuid();
    const JournalEntry recorded(QUuid::createUuid(), runId, QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1, 500), QTimeZone::utc()),
                                m_home.filePath(QStringLiteral("Downloads/Mon Reçu #1.pdf")),
                                m_home.filePath(QStringLiteral(".local/share/Trash/files/Mon Reçu #1.pdf")), 42,
                                std::nullopt, JournalAction::trashed);
    journal.record(recorded);
    journal.flush();

    const QJsonObject file = journalFile();
    const QJsonArray runs = file.value(QStringLiteral("runs")).toArray();
    ASSERT_EQ(runs.size(), 1);
    // Run ids are stored as upper-case UUIDs without braces. They serve both as values in "runs"
    // and as keys of "entries".
    const QString runKey = runId.toString(QUuid::WithoutBraces).toUpper();
    EXPECT_EQ(runs.at(0).toObject().value(QStringLiteral("runId")).toString(), runKey);
    const QJsonArray entries = file.value(QStringLiteral("entries")).toObject().value(runKey).toArray();
    ASSERT_EQ(entries.size(), 1);
    const QJsonObject written = entries.at(0).toObject();
    // Timestamps are written as seconds after the reference instant built above, so 1 s and 500 ms
    // after it gives 1.5.
    EXPECT_EQ(written.value(QStringLiteral("timestamp")).toDouble(), 1.5);
    EXPECT_EQ(written.value(QStringLiteral("action")).toString(), QStringLiteral("trashed"));
    // A checksum of nullopt leaves out the key entirely.
    EXPECT_FALSE(written.contains(QStringLiteral("checksum")));
    const QString url = written.value(QStringLiteral("originalURL")).toString();
    EXPECT_TRUE(url.startsWith(QStringLiteral("file:///")));
    // Paths are stored as file URLs with percent-encoding: the space becomes %20, the ç becomes
    // its UTF-8 bytes %C3%A7 and # becomes %23.
    EXPECT_TRUE(url.endsWith(QStringLiteral("/Downloads/Mon%20Re%C3%A7u%20%231.pdf"))) << url.toStdString();
    EXPECT_EQ(written.value(QStringLiteral("id")).toString(), recorded.id().toString(QUuid::WithoutBraces).toUpper());
}

// A run counts as restored only while nothing new has been recorded into it.
TEST_F(UndoJournalTest, RecordingIntoARestoredRunClearsItsMark)
{
    UndoJournal journal = makeJournal();
    const QUuid runId = QUuid::createUuid();
    journal.record(trashedFile(runId, QStringLiteral("Downloads/a.zip")));
    ASSERT_EQ(journal.restoreRun(runId).restoredCount, 1);
    ASSERT_TRUE(journal.getRuns().at(0).isRestored());

    journal.record(entry(runId, QStringLiteral("/h/b"), QStringLiteral("/t/b"), 5));

    const CleanupRunSummary summary = journal.getRuns().at(0);
    EXPECT_FALSE(summary.isRestored());
    // The count includes the entry already restored and the new one.
    EXPECT_EQ(summary.itemCount(), 2);
}

// Only an unknown id is tried here. The error compares equal to runNotFound for that id, and its
// text ends with the id in upper case without braces.
TEST_F(UndoJournalTest, RestoringAnUnknownOrEmptyRunThrowsRunNotFound)
{
    UndoJournal journal = makeJournal();
    const QUuid runId = QUuid::createUuid();
    try {
        journal.restoreRun(runId);
        FAIL() << "expected runNotFound";
    } catch (const UndoError &error) {
        EXPECT_EQ(error, UndoError::runNotFound(runId));
        EXPECT_TRUE(error.description().endsWith(runId.toString(QUuid::WithoutBraces).toUpper()));
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("No recorded cleanup run found for ID: ")));
    }
}

// One clash case: the trashed item's name, the names already taken in its original folder, whether
// the item is a folder, and the name the restore should choose.
struct CollisionCase
{
    const char *name;
    QList<const char *> alreadyThere; // in the original folder
    bool isFolder;
    const char *expected;
};

TEST_F(UndoJournalTest, RestoreRenamesOnANameClash)
{
    // The suffix goes before the last extension only, so archive.tar.gz becomes archive.tar
    // (restored 1).gz. A name that starts with a dot gets the suffix at its end. The number counts
    // up past names already taken, and no clash keeps the name.
    const QList<CollisionCase> cases{
        {"Report.pdf", {"Report.pdf"}, false, "Report (restored 1).pdf"},
        {"Report.pdf", {"Report.pdf", "Report (restored 1).pdf"}, false, "Report (restored 2).pdf"},
        {"Photos", {"Photos"}, true, "Photos (restored 1)"},
        {"archive.tar.gz", {"archive.tar.gz"}, false, "archive.tar (restored 1).gz"},
        {".bashrc", {".bashrc"}, false, ".bashrc (restored 1)"},
        {"free.txt", {}, false, "free.txt"},
    };
    for (const CollisionCase &testCase : cases) {
        SCOPED_TRACE(testCase.expected);
        // Each case gets its own folder, so names left by one case cannot clash with the next.
        const QString folder = QStringLiteral("Case-") + QUuid::createUuid().toString(QUuid::Id128);
        for (const char *taken : testCase.alreadyThere)
            m_home.makeFile(folder + QLatin1Char('/') + QLatin1String(taken), "old");
        const QString trashed = m_home.filePath(QStringLiteral("Trash/") + folder + QLatin1Char('/')
                                                + QLatin1String(testCase.name));
        // A folder case puts a file inside the trashed folder, so a real directory is moved back.
        if (testCase.isFolder)
            m_home.makeFile(QStringLiteral("Trash/") + folder + QLatin1Char('/') + QLatin1String(testCase.name)
                                + QStringLiteral("/inside.jpg"),
                            "new");
        else
            m_home.makeFile(QStringLiteral("Trash/") + folder + QLatin1Char('/') + QLatin1String(testCase.name), "new");

        UndoJournal journal = makeJournal();
        const QUuid runId = QUuid::createUuid();
        const QString original = m_home.filePath(folder + QLatin1Char('/') + QLatin1String(testCase.name));
        // entry() registers the origin in m_trash, so the restore accepts the item.
        journal.record(entry(runId, original, trashed, 3));
        const UndoJournal::RestoreResult result = journal.restoreRun(runId);

        EXPECT_EQ(result.restoredCount, 1);
        // A rename is counted only when a name was already taken.
        EXPECT_EQ(result.renamedCount, testCase.alreadyThere.isEmpty() ? 0 : 1);
        EXPECT_TRUE(result.warnings.isEmpty());
        const QString expected = m_home.filePath(folder + QLatin1Char('/') + QLatin1String(testCase.expected));
        EXPECT_TRUE(QFileInfo::exists(expected));
        EXPECT_FALSE(QFileInfo::exists(trashed));
        EXPECT_EQ(journal.getEntries(runId).at(0).originalURL(), expected);
        // Every file that was already there keeps its "old" content, so no restore overwrote one.
        for (const char *taken : testCase.alreadyThere) {
            QFile old(m_home.filePath(folder + QLatin1Char('/') + QLatin1String(taken)));
            ASSERT_TRUE(old.open(QIODevice::ReadOnly));
            EXPECT_EQ(old.readAll(), QByteArray("old")) << "a restore must never replace " << taken;
        }
    }
}

TEST_F(UndoJournalTest, RestoreRecordsWhereEachItemWentAndRecreatesMissingFolders)
{
    UndoJournal journal = makeJournal();
    const QUuid runId = QUuid::createUuid();
    // trashedFile creates only the trashed copy, so "Old Folder/Deep" does not exist and the
    // restore must create it.
    const JournalEntry gone = trashedFile(runId, QStringLiteral("Old Folder/Deep/notes.txt"));
    // A moved entry is undone by moving the file from Media/Audio back to Downloads, without the
    // Trash.
    const JournalEntry moved = entry(runId, m_home.filePath(QStringLiteral("Downloads/song.mp3")),
                                     m_home.makeFile(QStringLiteral("Downloads/Media/Audio/song.mp3"), "la"), 2,
                                     JournalAction::moved);
    journal.record(gone);
    journal.record(moved);
    // The clock jumps an hour, so the restore time can be told apart from the recording times.
    m_clock.advance(3600);

    const UndoJournal::RestoreResult result = journal.restoreRun(runId);

    EXPECT_EQ(result.restoredCount, 2);
    EXPECT_EQ(result.renamedCount, 0);
    EXPECT_TRUE(QFileInfo::exists(gone.originalURL()));
    EXPECT_TRUE(QFileInfo::exists(moved.originalURL()));
    const QList<JournalEntry> after = journal.getEntries(runId);
    ASSERT_EQ(after.size(), 2);
    for (qsizetype index = 0; index < 2; ++index) {
        const JournalEntry &before = index == 0 ? gone : moved;
        // Each entry is rewritten in place: same id, paths, size and checksum, with the restore
        // time and the restored action.
        EXPECT_EQ(after.at(index), JournalEntry(before.id(), runId, m_clock.now(), before.originalURL(),
                                                before.trashedURL(), before.fileSize(), before.checksum(),
                                                JournalAction::restored));
    }
    // Both trashed paths end up in m_trash.forgotten, in entry order, the moved one included.
    EXPECT_EQ(m_trash.forgotten, (QStringList{gone.trashedURL(), moved.trashedURL()}));
    EXPECT_TRUE(journal.getRuns().at(0).isRestored());

    // A second restore finds nothing left to move, and the run stays restored; so it does
    // for a second journal (another window) that restores it again.
    EXPECT_EQ(journal.restoreRun(runId).restoredCount, 0);
    EXPECT_TRUE(journal.getRuns().at(0).isRestored());
    UndoJournal other = makeJournal();
    EXPECT_EQ(other.restoreRun(runId).restoredCount, 0);
    EXPECT_TRUE(other.getRuns().at(0).isRestored());
    EXPECT_TRUE(journal.getRuns().at(0).isRestored());
}

// After the Trash was emptied, another item of the same name may take the recorded place in
// it. A restore moves an item back only while the Trash still says it came from the entry's
// place, with the entry's size.
TEST(UndoJournalRealTrashTest, AnotherItemThatTookTheRecordedPlaceInTheTrashStaysThere)
{
    testing::TemporaryHome home;
    testing::ManualClock clock;
    FreedesktopTrash trash(clock);
    TrashMover mover(trash);
    UndoJournal journal(trash, clock);
    const RemovalRun removal(
        [&mover](const QString &path, const std::optional<QStringList> &roots) { return mover.moveToTrash(path, roots); },
        journal, clock);
    const QString trashFolder = FreedesktopTrash::homeTrashPath();
    // Deletes files/ and info/ directly, behind the journal's back, so the journal still points at
    // the old trashed place.
    const auto emptyTheTrash = [&] {
        QDir(trashFolder + QStringLiteral("/files")).removeRecursively();
        QDir(trashFolder + QStringLiteral("/info")).removeRecursively();
    };

    const QString first = home.makeFile(QStringLiteral("Downloads/a.txt"), "first a");
    const RemovalRun::Result firstRun = removal.trash({{first, 7}}, std::nullopt);
    ASSERT_EQ(firstRun.moved.size(), 1);
    emptyTheTrash();
    // Another folder's a.txt, then a new a.txt of another size in the same folder.
    const QString elsewhere = home.makeFile(QStringLiteral("Documents/a.txt"), "documents a");
    const RemovalRun::Result otherRun = removal.trash({{elsewhere, 11}}, std::nullopt);
    // The Documents file takes the very place the first run recorded, because the Trash was empty
    // again.
    ASSERT_EQ(otherRun.moved.first().trashedPath, firstRun.moved.first().trashedPath);

    UndoJournal::RestoreResult result = journal.restoreRun(firstRun.runId);
    EXPECT_EQ(result.restoredCount, 0);
    // The Trash now says the item came from Documents, not Downloads, so the restore refuses it
    // and names the item in a warning.
    EXPECT_EQ(result.warnings, QStringList{QStringLiteral("Item was emptied from Trash or moved: a.txt")});
    EXPECT_FALSE(QFileInfo::exists(first));
    // The Documents file stays in the Trash, so the listing still has one line.
    EXPECT_EQ(trashListLines(home.path()).size(), 1);

    emptyTheTrash();
    // Same folder and name, but 18 bytes instead of the recorded 7, so the size check refuses it.
    const QString second = home.makeFile(QStringLiteral("Downloads/a.txt"), "a new and longer a");
    const RemovalRun::Result secondRun = removal.trash({{second, 18}}, std::nullopt);
    result = journal.restoreRun(firstRun.runId);
    EXPECT_EQ(result.restoredCount, 0);
    EXPECT_FALSE(QFileInfo::exists(second));
    // Runs are newest first, so last() is the first run, which stays unrestored because nothing
    // came back.
    EXPECT_FALSE(journal.getRuns().last().isRestored());

    // Its own run brings it back.
    EXPECT_EQ(journal.restoreRun(secondRun.runId).restoredCount, 1);
    QFile restored(second);
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(restored.readAll(), QByteArray("a new and longer a"));
}

// The trashed files were never created, so neither item can be found.
TEST_F(UndoJournalTest, ItemsEmptiedFromTheTrashBecomeWarningsAndStayRecorded)
{
    UndoJournal journal = makeJournal();
    const QUuid runId = QUuid::createUuid();
    const JournalEntry first = entry(runId, m_home.filePath(QStringLiteral("Downloads/a.dmg")),
                                     m_home.filePath(QStringLiteral("Trash/files/a.dmg")), 10);
    const JournalEntry second = entry(runId, m_home.filePath(QStringLiteral("Downloads/b.zip")),
                                      m_home.filePath(QStringLiteral("Trash/files/b.zip")), 20);
    journal.record(first);
    journal.record(second);

    const UndoJournal::RestoreResult result = journal.restoreRun(runId);

    EXPECT_EQ(result.restoredCount, 0);
    // One warning per item, in entry order, each naming only the file name.
    EXPECT_EQ(result.warnings, (QStringList{QStringLiteral("Item was emptied from Trash or moved: a.dmg"),
                                            QStringLiteral("Item was emptied from Trash or moved: b.zip")}));
    // Entries that could not be restored are left as they were, so a later restore can try them
    // again.
    EXPECT_EQ(journal.getEntries(runId), (QList{first, second}));
    EXPECT_FALSE(journal.getRuns().at(0).isRestored());
}

// Edits a saved journal by hand, then checks what a fresh load keeps.
TEST_F(UndoJournalTest, LoadingDropsEntriesUnderKeysThatAreNotIdentifiers)
{
    UndoJournal writer = makeJournal();
    const QUuid runId = QUuid::createUuid();
    const JournalEntry kept = entry(runId, QStringLiteral("/h/a"), QStringLiteral("/t/a"), 1);
    writer.record(kept);
    writer.flush();

    QJsonObject file = journalFile();
    QJsonObject entries = file.value(QStringLiteral("entries")).toObject();
    // Copies the run's entries under a key that is not a UUID, and adds an unknown top-level
    // field.
    entries.insert(QStringLiteral("not-a-run"), entries.value(runId.toString(QUuid::WithoutBraces).toUpper()));
    file.insert(QStringLiteral("entries"), entries);
    file.insert(QStringLiteral("extra"), 1);
    // Rewrites the journal file with the edited document.
    m_home.makeFile(QDir(m_home.path()).relativeFilePath(journalPath()), QJsonDocument(file).toJson());

    UndoJournal reader = makeJournal();
    // The copy under the bad key is dropped, the unknown field is ignored, and the real entry is
    // read once.
    EXPECT_EQ(reader.getEntries(runId), QList{kept});
    EXPECT_EQ(reader.getRuns().size(), 1);
}

TEST_F(UndoJournalTest, TheFoldersARunMadeAreKeptWithItAndAnUnreadableListOfThemCostsNothingElse)
{
    UndoJournal writer = makeJournal();
    const QUuid runId = QUuid::createUuid();
    const QString made = m_home.makeFolder(QStringLiteral("Downloads/Sorted"));
    const QString moved = m_home.makeFile(QStringLiteral("Downloads/Sorted/a.txt"), "a");
    const JournalEntry kept = entry(runId, m_home.filePath(QStringLiteral("Downloads/a.txt")), moved, 1,
                                    JournalAction::moved);
    writer.record(kept);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &status), 0);
    // The made folder is recorded with the device and inode that stat reports for it.
    writer.recordMadeFolders(runId, {FileSystem::MadeFolder{made, FileIdentity{quint64(status.st_dev), quint64(status.st_ino)}}});
    writer.flush();

    QJsonObject file = journalFile();
    const QString runKey = runId.toString(QUuid::WithoutBraces).toUpper();
    // Made folders are stored under "createdFolders", keyed by the run id, each with a file-URL
    // path and its inode.
    const QJsonArray folders = file.value(QStringLiteral("createdFolders")).toObject().value(runKey).toArray();
    ASSERT_EQ(folders.size(), 1);
    EXPECT_TRUE(folders.at(0).toObject().value(QStringLiteral("path")).toString().startsWith(QStringLiteral("file:///")));
    EXPECT_EQ(folders.at(0).toObject().value(QStringLiteral("inode")).toInteger(), qint64(status.st_ino));

    // A list of made folders that cannot be read is dropped whole; the runs stay.
    QJsonObject unreadable = folders.at(0).toObject();
    // A device that is not a number makes this run's list unreadable.
    unreadable.insert(QStringLiteral("device"), QStringLiteral("not a number"));
    file.insert(QStringLiteral("createdFolders"), QJsonObject{{runKey, QJsonArray{unreadable}}});
    m_home.makeFile(QDir(m_home.path()).relativeFilePath(journalPath()), QJsonDocument(file).toJson());

    UndoJournal reader = makeJournal();
    EXPECT_EQ(reader.getEntries(runId), QList{kept});
    // The moved file still comes back, because only the folder list was dropped.
    EXPECT_EQ(reader.restoreRun(runId).restoredCount, 1);
    EXPECT_TRUE(QFileInfo(made).isDir()); // not known as made by the run any more: it stays
}

TEST_F(UndoJournalTest, AnUnreadableJournalIsKeptAsideBeforeTheFirstSave)
{
    // Truncated JSON that cannot be parsed.
    const QByteArray damaged("{\"runs\": [], \"entr");
    m_home.makeFile(QDir(m_home.path()).relativeFilePath(journalPath()), damaged);

    ::testing::internal::CaptureStderr();
    UndoJournal journal = makeJournal();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // Loading reports the damage on standard error and starts with no runs instead of failing.
    EXPECT_NE(errors.find("cannot be read"), std::string::npos) << errors;
    EXPECT_TRUE(journal.getRuns().isEmpty());

    journal.record(entry(QUuid::createUuid(), QStringLiteral("/h/a"), QStringLiteral("/t/a"), 1));
    journal.flush();

    // At the first save the damaged file is kept aside under an undo_journal.json.unreadable-
    // name, so it is not overwritten.
    const QStringList aside = QDir(journalFolder()).entryList({QStringLiteral("undo_journal.json.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(aside.at(0), QStringLiteral("undo_journal.json.unreadable-20260314-092653"));
    QFile kept(journalFolder() + QLatin1Char('/') + aside.at(0));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The kept copy is byte for byte the damaged content, and the new journal holds the one
    // recorded run.
    EXPECT_EQ(kept.readAll(), damaged);
    EXPECT_EQ(journalFile().value(QStringLiteral("runs")).toArray().size(), 1);
}

TEST_F(UndoJournalTest, AFailedSaveIsReportedOnStandardError)
{
    // A storage folder below a plain file can never be created.
    const QString blocked = m_home.makeFile(QStringLiteral("not-a-folder")) + QStringLiteral("/Halvane");
    ::testing::internal::CaptureStderr();
    // The third argument sets the storage folder. Its parent is a plain file, so every save fails.
    UndoJournal journal(m_trash, m_clock, blocked);
    journal.record(entry(QUuid::createUuid(), QStringLiteral("/h/a"), QStringLiteral("/t/a"), 1));
    // Standard error is read right after record, so recording itself tries to save.
    const std::string errors = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(errors.find("could not save"), std::string::npos) << errors;
    // A failed save does not lose the run in memory.
    EXPECT_EQ(journal.getRuns().size(), 1); // still known in memory
}

TEST_F(UndoJournalTest, EntriesRecordedByAProcessThatDiesAreKept)
{
    const QUuid runId = QUuid::createUuid();
    const JournalEntry first = entry(runId, QStringLiteral("/h/a"), QStringLiteral("/t/a"), 1);
    const JournalEntry second = entry(runId, QStringLiteral("/h/b"), QStringLiteral("/t/b"), 2);
    // Both entries are built before the fork, so the child and parent hold the same entries and
    // timestamps.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UndoJournal dying(m_trash, m_clock);
        dying.record(first);
        dying.record(second);
        // _exit skips flush and destructors, so only what record wrote at once can survive.
        _exit(0); // no flush, no destructors
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    // A write cut short leaves a torn line; the entries before it and after it survive.
    QFile log(journalPath() + QStringLiteral(".pending"));
    ASSERT_TRUE(log.open(QIODevice::Append));
    log.write("{\"id\":\"12");
    log.close();
    UndoJournal survivor = makeJournal();
    const JournalEntry third = entry(runId, QStringLiteral("/h/c"), QStringLiteral("/t/c"), 3);
    ::testing::internal::CaptureStderr();
    survivor.record(third);

    // A fresh load sees the child's two entries and the survivor's third in order, past the torn
    // line.
    EXPECT_EQ(makeJournal().getEntries(runId), (QList{first, second, third}));
    ::testing::internal::GetCapturedStderr();
}

// Four children each record 150 entries under their own run and flush after entries 50, 100 and
// 150. Meanwhile the parent records 150 entries of its own and reads the runs at counts 0, 40, 80
// and 120.
TEST_F(UndoJournalTest, TwoProcessesRecordingAtOnceLoseNoEntry)
{
    constexpr int processes = 4;
    constexpr int entriesEach = 150;
    // Loaded before any child writes, so it must take in their entries when it reads or writes,
    // not hold a stale copy.
    UndoJournal parent = makeJournal(); // loaded before the others write
    QList<QUuid> runIds;
    for (int index = 0; index < processes; ++index)
        runIds.append(QUuid::createUuid());

    QList<pid_t> children;
    for (int index = 0; index < processes; ++index) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UndoJournal journal(m_trash, m_clock);
            for (int count = 0; count < entriesEach; ++count) {
                // Every child uses the same trashed path; only the original paths differ.
                journal.record(entry(runIds.at(index), QStringLiteral("/h/%1").arg(count), QStringLiteral("/t/x"), 1));
                if (count % 50 == 49)
                    journal.flush();
            }
            _exit(0);
        }
        children.append(child);
    }
    // Meanwhile this process restores nothing but reads and writes the journal too.
    const QUuid ownRun = QUuid::createUuid();
    for (int count = 0; count < entriesEach; ++count) {
        parent.record(entry(ownRun, QStringLiteral("/own/%1").arg(count), QStringLiteral("/t/y"), 2));
        if (count % 40 == 0)
            parent.getRuns();
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that failed a check would exit non-zero, so its status is checked too.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const QList<CleanupRunSummary> runs = parent.getRuns();
    // Five runs in all, four from the children and one from the parent, with all 150 entries each.
    EXPECT_EQ(runs.size(), processes + 1);
    for (const QUuid &runId : runIds)
        EXPECT_EQ(parent.getEntries(runId).size(), entriesEach);
    EXPECT_EQ(parent.getEntries(ownRun).size(), entriesEach);
    UndoJournal fresh = makeJournal();
    // A journal loaded afresh from disk agrees with the parent's view.
    EXPECT_EQ(fresh.getRuns(), runs);
}

} // namespace
} // namespace halvane
