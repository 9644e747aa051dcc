#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QUuid>

#include "HalvaneCore/Models/JournalEntry.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Storage/CleanupRunSummary.h"

namespace halvane {

// The undo journal's contents: the runs, newest first, each run's entries in recording
// order, and the folders a run made. Its JSON is the journal file: {"runs": [...],
// "entries": {"RUN-ID": [...]}}, with "createdFolders": {"RUN-ID": [{"path", "device",
// "inode"}]} only while some run has such folders.
class JournalStorageModel final
{
public:
    const QList<CleanupRunSummary> &runs() const { return m_runs; }
    QList<JournalEntry> entries(const QUuid &runId) const { return m_entriesByRun.value(runId); }
    bool hasEntries(const QUuid &runId) const;
    qsizetype entryCount() const { return m_entryPositions.size(); }

    // Records one entry: appended to its run (a new run's summary goes to the front), the
    // run's count and bytes recomputed, its restored mark cleared. Recording an entry whose
    // identifier is already in its run replaces it in place, so replaying a log is harmless.
    void record(const JournalEntry &entry);
    // Replaces a run's entries by a list of the same length and order (after a restore),
    // and marks its summary restored or not.
    void replaceRunAfterRestore(const QUuid &runId, const QList<JournalEntry> &entries, bool restoredAny);
    // The folders the run made, outermost first as they were made; replacing them with none
    // forgets the run's.
    QList<FileSystem::MadeFolder> madeFolders(const QUuid &runId) const { return m_madeFoldersByRun.value(runId); }
    void addMadeFolders(const QUuid &runId, const QList<FileSystem::MadeFolder> &folders);
    void replaceMadeFolders(const QUuid &runId, const QList<FileSystem::MadeFolder> &folders);

    QJsonObject toJson() const;
    // Throws JsonError when a required key, a run or an entry is unreadable; keys of
    // "entries" that are not identifiers are dropped with their entries. The made folders
    // are read as a whole or not at all: they only tidy up after a restore, and must never
    // cost the journal its entries.
    static JournalStorageModel fromJson(const QJsonObject &object);

private:
    struct Position
    {
        QUuid runId;
        qsizetype index;
    };

    void indexRun(const QUuid &runId);
    qsizetype summaryIndex(const QUuid &runId) const;

    QList<CleanupRunSummary> m_runs;
    QHash<QUuid, QList<JournalEntry>> m_entriesByRun;
    QHash<QUuid, Position> m_entryPositions;
    QHash<QUuid, QList<FileSystem::MadeFolder>> m_madeFoldersByRun;
};

} // namespace halvane
