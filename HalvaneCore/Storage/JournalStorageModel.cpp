/*
 * Holds the undo journal's contents in memory and converts them to and from the journal's JSON.
 * record adds or replaces one entry, finding an entry already seen through m_entryPositions, and
 * keeps the run's summary in m_runs (entry count and bytes) in step with it. fromJson rebuilds the
 * summaries, the entries per run and the position index through indexRun. It reads the made
 * folders on their own, so a bad "createdFolders" section leaves them empty instead of failing the
 * load. toJson writes the same shape back.
 */
#include "HalvaneCore/Storage/JournalStorageModel.h"

#include <QJsonArray>

#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

namespace {

// An absent "createdFolders" key gives an empty hash. A malformed folder object throws from the
// json helpers, and fromJson catches that.
QHash<QUuid, QList<FileSystem::MadeFolder>> readMadeFolders(const QJsonObject &object)
{
    QHash<QUuid, QList<FileSystem::MadeFolder>> byRun;
    if (json::isAbsent(object, QStringLiteral("createdFolders")))
        return byRun;
    const QJsonObject runs = json::requireObject(object, QStringLiteral("createdFolders"));
    for (auto run = runs.constBegin(); run != runs.constEnd(); ++run) {
        const QUuid runId = QUuid::fromString(run.key());
        // Only the plain 36-character identifier form is kept. A braced or unparsable key drops
        // that run's folders alone, not the whole section.
        if (run.key().size() != 36 || runId.isNull())
            continue;
        byRun.insert(runId, json::readList<FileSystem::MadeFolder>(json::toArray(run.value(), run.key()),
                                                                   [](const QJsonObject &folder) {
            return FileSystem::MadeFolder{
                json::requireFilePath(folder, QStringLiteral("path")),
                FileIdentity{quint64(json::requireInt64(folder, QStringLiteral("device"))),
                             quint64(json::requireInt64(folder, QStringLiteral("inode")))}};
        }));
    }
    return byRun;
}

} // namespace

// A run whose entry list exists but is empty counts the same as an unknown run.
bool JournalStorageModel::hasEntries(const QUuid &runId) const
{
    const auto found = m_entriesByRun.constFind(runId);
    return found != m_entriesByRun.constEnd() && !found->isEmpty();
}

// Linear search by run identifier; returns -1 when the run has no summary yet.
qsizetype JournalStorageModel::summaryIndex(const QUuid &runId) const
{
    // The newest runs are at the front, where recorders look.
    for (qsizetype index = 0; index < m_runs.size(); ++index) {
        if (m_runs.at(index).runId() == runId)
            return index;
    }
    return -1;
}

void JournalStorageModel::record(const JournalEntry &entry)
{
    QList<JournalEntry> &runEntries = m_entriesByRun[entry.runId()];
    // sizeChange is the amount the run's byte total moves. A replaced entry of 100 bytes recorded
    // again with 120 bytes gives 120 - 100 = 20, and the count stays the same.
    qint64 sizeChange = entry.fileSize();
    const auto known = m_entryPositions.constFind(entry.id());
    // A known position counts only when it names this same run. An identifier seen under another
    // run is appended here as new, and insert repoints its position to this run.
    if (known != m_entryPositions.constEnd() && known->runId == entry.runId()) {
        sizeChange -= runEntries.at(known->index).fileSize();
        runEntries[known->index] = entry;
    } else {
        // The position is the list size before the append, which is exactly the index the appended
        // entry takes.
        m_entryPositions.insert(entry.id(), Position{entry.runId(), runEntries.size()});
        runEntries.append(entry);
    }

    const qsizetype index = summaryIndex(entry.runId());
    // With no summary yet, count and bytes are summed over the whole list, which can already hold
    // entries loaded from JSON. For example, two loaded entries of 10 and 20 bytes plus a new one
    // of 5 give a count of 3 and 35 bytes. The entry's timestamp becomes the run's.
    if (index < 0) {
        qint64 totalBytes = 0;
        for (const JournalEntry &recorded : runEntries)
            totalBytes += recorded.fileSize();
        m_runs.prepend(CleanupRunSummary(entry.runId(), entry.timestamp(), runEntries.size(), totalBytes, false));
        return;
    }
    const CleanupRunSummary &summary = m_runs.at(index);
    // The identifier and timestamp are kept, while the count and bytes are updated. Restored is
    // reset to false because the run has a new item to undo.
    m_runs[index] = CleanupRunSummary(summary.runId(), summary.timestamp(), runEntries.size(),
                                      summary.totalBytes() + sizeChange, false);
}

void JournalStorageModel::replaceRunAfterRestore(const QUuid &runId, const QList<JournalEntry> &entries,
                                                 bool restoredAny)
{
    // m_entryPositions is not rebuilt here, so the same length and order are what keep its indexes
    // valid. The summary's count and bytes are left as they were.
    m_entriesByRun.insert(runId, entries);
    if (const qsizetype index = summaryIndex(runId); index >= 0)
        m_runs[index].setRestored(restoredAny);
}

void JournalStorageModel::addMadeFolders(const QUuid &runId, const QList<FileSystem::MadeFolder> &folders)
{
    // Skipping empty lists keeps m_madeFoldersByRun free of empty entries, so toJson writes no run
    // key without folders.
    if (!folders.isEmpty())
        m_madeFoldersByRun[runId].append(folders);
}

void JournalStorageModel::replaceMadeFolders(const QUuid &runId, const QList<FileSystem::MadeFolder> &folders)
{
    // An empty list removes the key rather than storing an empty list.
    if (folders.isEmpty())
        m_madeFoldersByRun.remove(runId);
    else
        m_madeFoldersByRun.insert(runId, folders);
}

void JournalStorageModel::indexRun(const QUuid &runId)
{
    // Binding the copy that value() returns to a const reference keeps it alive for the loop. An
    // unknown run indexes nothing.
    const QList<JournalEntry> &runEntries = m_entriesByRun.value(runId);
    for (qsizetype index = 0; index < runEntries.size(); ++index)
        m_entryPositions.insert(runEntries.at(index).id(), Position{runId, index});
}

QJsonObject JournalStorageModel::toJson() const
{
    QJsonArray runs;
    for (const CleanupRunSummary &summary : m_runs)
        runs.append(summary.toJson());
    QJsonObject entries;
    for (auto run = m_entriesByRun.cbegin(); run != m_entriesByRun.cend(); ++run) {
        QJsonArray list;
        for (const JournalEntry &entry : run.value())
            list.append(entry.toJson());
        entries.insert(json::fromUuid(run.key()).toString(), list);
    }
    QJsonObject object{{QStringLiteral("runs"), runs}, {QStringLiteral("entries"), entries}};
    QJsonObject madeFolders;
    for (auto run = m_madeFoldersByRun.cbegin(); run != m_madeFoldersByRun.cend(); ++run) {
        QJsonArray list;
        for (const FileSystem::MadeFolder &folder : run.value())
            list.append(QJsonObject{{QStringLiteral("path"), json::fromFilePath(folder.path)},
                                    {QStringLiteral("device"), qint64(folder.identity.device)},
                                    {QStringLiteral("inode"), qint64(folder.identity.inode)}});
        madeFolders.insert(json::fromUuid(run.key()).toString(), list);
    }
    // The key is written only when some run has folders, matching the absent case that
    // readMadeFolders accepts.
    if (!madeFolders.isEmpty())
        object.insert(QStringLiteral("createdFolders"), madeFolders);
    return object;
}

JournalStorageModel JournalStorageModel::fromJson(const QJsonObject &object)
{
    JournalStorageModel model;
    // Missing or unreadable "runs" or "entries" throws JsonError out of fromJson. Summaries and
    // entries are not checked against each other.
    model.m_runs = json::readList<CleanupRunSummary>(json::requireArray(object, QStringLiteral("runs")),
                                                     &CleanupRunSummary::fromJson);
    const QJsonObject entries = json::requireObject(object, QStringLiteral("entries"));
    for (auto run = entries.constBegin(); run != entries.constEnd(); ++run) {
        const QUuid runId = QUuid::fromString(run.key());
        if (run.key().size() != 36 || runId.isNull())
            continue;
        model.m_entriesByRun.insert(runId, json::readList<JournalEntry>(json::toArray(run.value(), run.key()),
                                                                        &JournalEntry::fromJson));
        // Positions are built per run right after its entries are inserted. If an identifier
        // repeats, the later position wins.
        model.indexRun(runId);
    }
    try {
        model.m_madeFoldersByRun = readMadeFolders(object);
    } catch (const JsonError &) {
        // The assignment never happened when readMadeFolders threw, so the clear only confirms an
        // empty hash.
        model.m_madeFoldersByRun.clear();
    }
    return model;
}

} // namespace halvane
