#include "HalvaneCore/Storage/JournalStorageModel.h"

#include <QJsonArray>

#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

bool JournalStorageModel::hasEntries(const QUuid &runId) const
{
    const auto found = m_entriesByRun.constFind(runId);
    return found != m_entriesByRun.constEnd() && !found->isEmpty();
}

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
    qint64 sizeChange = entry.fileSize();
    const auto known = m_entryPositions.constFind(entry.id());
    if (known != m_entryPositions.constEnd() && known->runId == entry.runId()) {
        sizeChange -= runEntries.at(known->index).fileSize();
        runEntries[known->index] = entry;
    } else {
        m_entryPositions.insert(entry.id(), Position{entry.runId(), runEntries.size()});
        runEntries.append(entry);
    }

    const qsizetype index = summaryIndex(entry.runId());
    if (index < 0) {
        qint64 totalBytes = 0;
        for (const JournalEntry &recorded : runEntries)
            totalBytes += recorded.fileSize();
        m_runs.prepend(CleanupRunSummary(entry.runId(), entry.timestamp(), runEntries.size(), totalBytes, false));
        return;
    }
    const CleanupRunSummary &summary = m_runs.at(index);
    m_runs[index] = CleanupRunSummary(summary.runId(), summary.timestamp(), runEntries.size(),
                                      summary.totalBytes() + sizeChange, false);
}

void JournalStorageModel::replaceRunAfterRestore(const QUuid &runId, const QList<JournalEntry> &entries,
                                                 bool restoredAny)
{
    m_entriesByRun.insert(runId, entries);
    if (const qsizetype index = summaryIndex(runId); index >= 0)
        m_runs[index].setRestored(restoredAny);
}

void JournalStorageModel::indexRun(const QUuid &runId)
{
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
    return QJsonObject{{QStringLiteral("runs"), runs}, {QStringLiteral("entries"), entries}};
}

JournalStorageModel JournalStorageModel::fromJson(const QJsonObject &object)
{
    JournalStorageModel model;
    model.m_runs = json::readList<CleanupRunSummary>(json::requireArray(object, QStringLiteral("runs")),
                                                     &CleanupRunSummary::fromJson);
    const QJsonObject entries = json::requireObject(object, QStringLiteral("entries"));
    for (auto run = entries.constBegin(); run != entries.constEnd(); ++run) {
        const QUuid runId = QUuid::fromString(run.key());
        if (run.key().size() != 36 || runId.isNull())
            continue;
        model.m_entriesByRun.insert(runId, json::readList<JournalEntry>(json::toArray(run.value(), run.key()),
                                                                        &JournalEntry::fromJson));
        model.indexRun(runId);
    }
    return model;
}

} // namespace halvane
