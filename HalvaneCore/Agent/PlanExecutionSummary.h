#pragma once

#include <QDateTime>
#include <QUuid>

namespace halvane {

// The result of one executed batch of moves or removals (a plan, a rule run, an organizer
// application). A plain value, not serialized; each producer says which items it counts
// and whose sizes it adds to bytesReclaimed.
class PlanExecutionSummary final
{
public:
    // No defaults, no checks.
    explicit PlanExecutionSummary(QUuid batchId, qint64 itemsProcessed, qint64 bytesReclaimed, QDateTime timestamp);

    // The run identifier under which every item of the batch is journalled.
    const QUuid &batchId() const { return m_batchId; }
    qint64 itemsProcessed() const { return m_itemsProcessed; }
    qint64 bytesReclaimed() const { return m_bytesReclaimed; }
    // When the batch finished.
    const QDateTime &timestamp() const { return m_timestamp; }

    friend bool operator==(const PlanExecutionSummary &, const PlanExecutionSummary &) = default;

private:
    QUuid m_batchId;
    qint64 m_itemsProcessed;
    qint64 m_bytesReclaimed;
    QDateTime m_timestamp;
};

} // namespace halvane
