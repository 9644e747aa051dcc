/*
 * A work queue for reading threads. m_reading counts parts taken but not yet done, which lets a
 * waiting thread tell an empty queue from a finished one.
 */
#include "HalvaneCore/Duplicate/PartQueue.h"

namespace halvane {

PartQueue::PartQueue(std::size_t groupCount, MakeFirstPart makeFirstPart)
    : m_groupCount(groupCount)
    , m_makeFirstPart(std::move(makeFirstPart))
{
}

void PartQueue::add(ContentComparison::Part &&part)
{
    {
        const std::lock_guard guard(m_mutex);
        m_parts.push_back(std::move(part));
    }
    m_changed.notify_one();
}

bool PartQueue::take(ContentComparison::Part &part)
{
    std::unique_lock lock(m_mutex);
    // Wakes for a waiting part, a group not yet made, or nobody reading; while anyone reads, a
    // split may still add parts.
    m_changed.wait(lock, [this] { return !m_parts.empty() || m_nextGroup < m_groupCount || m_reading == 0; });
    if (!m_parts.empty()) {
        part = std::move(m_parts.front());
        m_parts.pop_front();
        ++m_reading;
        return true;
    }
    if (m_nextGroup == m_groupCount)
        return false;
    const std::size_t group = m_nextGroup++;
    // Counted before unlocking, so other threads do not see the work as finished while this part
    // is made outside the lock.
    ++m_reading;
    lock.unlock();
    part = m_makeFirstPart(group);
    return true;
}

void PartQueue::doneWithOne()
{
    {
        const std::lock_guard guard(m_mutex);
        --m_reading;
    }
    m_changed.notify_all();
}

} // namespace halvane
