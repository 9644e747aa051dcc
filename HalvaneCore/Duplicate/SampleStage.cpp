/*
 * Runs a pool of threads that fill in each candidate's sample. The walking thread buffers
 * candidates in m_pending and hands them over in batches of batchSize through the locked m_queue.
 * finish closes the queue, and a worker exits only once the queue is both closed and empty.
 */
#include "HalvaneCore/Duplicate/SampleStage.h"

namespace halvane {

SampleStage::SampleStage(int threads, std::stop_token stop, Hook beforeEach)
    : m_stop(std::move(stop))
    , m_beforeEach(std::move(beforeEach))
{
    for (int index = 0; index < threads; ++index)
        m_workers.emplace_back([this] { work(); });
}

SampleStage::~SampleStage()
{
    finish();
}

void SampleStage::add(DuplicateCandidate *candidate)
{
    // m_pending is used without the lock, so add and finish belong to a single thread.
    m_pending.push_back(candidate);
    if (m_pending.size() >= batchSize)
        handOverPending();
}

void SampleStage::finish()
{
    handOverPending();
    {
        const std::lock_guard guard(m_mutex);
        m_closed = true;
    }
    m_available.notify_all();
    m_workers.clear(); // joins
}

void SampleStage::handOverPending()
{
    if (m_pending.empty())
        return;
    {
        const std::lock_guard guard(m_mutex);
        m_queue.push_back(std::move(m_pending));
    }
    // Reassigning leaves the moved-from vector empty for the next batch.
    m_pending = {};
    m_available.notify_one();
}

void SampleStage::work()
{
    while (true) {
        std::vector<DuplicateCandidate *> batch;
        {
            std::unique_lock lock(m_mutex);
            m_available.wait(lock, [this] { return m_closed || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            batch = std::move(m_queue.front());
            m_queue.pop_front();
        }
        for (DuplicateCandidate *candidate : batch) {
            if (m_beforeEach)
                m_beforeEach(*candidate);
            // After a stop, beforeEach still runs for each candidate, but its sample is left as it
            // was.
            if (m_stop.stop_requested())
                continue; // drains the queue without reading
            candidate->sample = HashUtility::sampleKey(candidate->seenFile());
        }
    }
}

} // namespace halvane
