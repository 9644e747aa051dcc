/*
 * Holds the counts and journal runs of an auto-organize run; += merges the results of several runs
 * into one.
 */
#include "HalvaneCore/AutoOrganize/AutoOrganizeResult.h"

namespace halvane {

AutoOrganizeResult::AutoOrganizeResult(qint64 movedToRecents, qint64 sorted, QList<QUuid> batchIDs)
    : m_movedToRecents(movedToRecents)
    , m_sorted(sorted)
    , m_batchIDs(std::move(batchIDs))
{
}

AutoOrganizeResult &AutoOrganizeResult::operator+=(const AutoOrganizeResult &other)
{
    m_movedToRecents += other.m_movedToRecents;
    m_sorted += other.m_sorted;
    // Appended after this result's own runs, so results summed in folder order keep their runs in
    // folder order.
    m_batchIDs += other.m_batchIDs;
    return *this;
}

} // namespace halvane
