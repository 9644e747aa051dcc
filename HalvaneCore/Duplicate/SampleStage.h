#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "HalvaneCore/Duplicate/DuplicateCandidate.h"

namespace halvane {

// Takes the two samples of each candidate handed to it on a few threads, while the walk
// that hands them over goes on.
class SampleStage final
{
public:
    using Hook = std::function<void(const DuplicateCandidate &candidate)>;

    SampleStage(int threads, std::stop_token stop, Hook beforeEach);
    ~SampleStage();
    SampleStage(const SampleStage &) = delete;
    SampleStage &operator=(const SampleStage &) = delete;

    // The candidate stays where it is while the walk adds others. Candidates are handed
    // over a few at a time: waking a thread for each would cost the walk more than a sample.
    void add(DuplicateCandidate *candidate);
    // Waits until every candidate handed over has its sample (or failed).
    void finish();

private:
    static constexpr std::size_t batchSize = 32;

    void handOverPending();
    void work();

    std::stop_token m_stop;
    Hook m_beforeEach;
    std::vector<DuplicateCandidate *> m_pending; // the walk's, not yet handed over
    std::mutex m_mutex;
    std::condition_variable m_available;
    std::deque<std::vector<DuplicateCandidate *>> m_queue;
    bool m_closed = false;
    std::vector<std::jthread> m_workers; // last: joined before the rest goes
};

} // namespace halvane
