/*
 * Only the constructor lives here: each argument goes into its member as given, leaving
 * consistency to the producer.
 */
#include "HalvaneCore/Agent/PlanExecutionSummary.h"

namespace halvane {

PlanExecutionSummary::PlanExecutionSummary(QUuid batchId, qint64 itemsProcessed, qint64 bytesReclaimed,
                                           QDateTime timestamp)
    : m_batchId(batchId)
    , m_itemsProcessed(itemsProcessed)
    , m_bytesReclaimed(bytesReclaimed)
    , m_timestamp(std::move(timestamp))
{
}

} // namespace halvane
