#pragma once

#include <mutex>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "HalvaneCore/Platform/FileStamp.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Storage/JournalStorageModel.h"

namespace halvane {

class Clock;
class Trash;

// The memory of everything the system moved, grouped into runs, so that a whole run can
// be moved back. Kept in "undo_journal.json" in its storage folder.
//
// The window and a scheduled run are two processes sharing the file. Every change happens
// under a lock on the file, after reading what the other process wrote, so neither erases
// the other's runs. A recorded entry first goes to a log beside the journal (one line,
// appended); the log is folded into the journal by flush() at the end of a run, and
// whenever the journal is read. So recording costs one small write, and a process that
// dies keeps every entry it had recorded.
class UndoJournal final
{
public:
    struct RestoreResult
    {
        qint64 restoredCount = 0;
        // Of those, the items that came back under a new name because theirs was taken.
        qint64 renamedCount = 0;
        QStringList warnings;
    };

    static constexpr const char *fileName = "undo_journal.json";

    // The storage folder defaults to "Library/Application Support/Halvane" in the home
    // folder; it is created if missing. Reads the journal; never fails.
    explicit UndoJournal(Trash &trash, Clock &clock, const std::optional<QString> &storageDirectory = std::nullopt);
    UndoJournal(const UndoJournal &) = delete;
    UndoJournal &operator=(const UndoJournal &) = delete;

    static UndoJournal &shared();

    const QString &storagePath() const { return m_journalPath; }

    // Records one moved item under its run. Never fails; a write that fails is reported on
    // standard error and the entry stays in memory for the next save.
    void record(const JournalEntry &entry);
    // Folds the recorded entries into the journal file. Recorders call it when a run ends.
    void flush();
    // Keeps the folders a run made (outermost first) with the run, saved at once. Movers
    // call it at the end of a run that moved something.
    void recordMadeFolders(const QUuid &runId, const QList<FileSystem::MadeFolder> &folders);

    // The runs, newest first, as the journal file now has them.
    QList<CleanupRunSummary> getRuns();
    // The run's entries in recording order; empty for an unknown run.
    QList<JournalEntry> getEntries(const QUuid &runId);
    // Moves every item of the run back to where it was (renaming on a clash). Throws
    // UndoError::runNotFound for a run without entries; per-item problems are warnings. An
    // item is moved back only while it still lies where the entry recorded it: for an item
    // in the Trash, the Trash must still say it came from the entry's place (and a file must
    // still have the recorded size). Then the folders the run made are taken away again,
    // innermost first, each only while it is the same folder and empty; one that holds
    // something stays, and is tried again by a later restore of the run.
    RestoreResult restoreRun(const QUuid &runId);

private:
    // Each of these runs with m_mutex and the file lock held.
    void refreshLocked();
    void loadJournalLocked();
    void foldLogLocked();
    bool saveLocked();
    void keepUnreadableJournalAside();
    bool isStillWhereRecorded(const JournalEntry &entry) const;
    // Moves the entry's item back under its old name, or the first free one of "name
    // (restored N).ext"; the failure's sentence when it cannot.
    std::optional<QString> restoreItem(const JournalEntry &entry, QString *destination) const;
    static QString restoredName(const FileSystem::NameParts &parts, qint64 counter);

    Trash &m_trash;
    Clock &m_clock;
    QString m_journalPath;
    QString m_logPath;
    QString m_lockPath;
    std::mutex m_mutex;
    JournalStorageModel m_model;
    FileStamp m_loadedStamp;
    bool m_hasUnsavedChanges = false;
};

} // namespace halvane
