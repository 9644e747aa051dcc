#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "HalvaneCore/Duplicate/ContentComparison.h"

namespace halvane {

// Parts of groups waiting to be read, taken by a few threads; a part read may add the
// parts it splits into. Done when nothing waits and nobody reads. The first part of each
// group is made only when a thread takes it (its files' paths and its digest cost memory),
// and parts split off are taken before new groups, so little waits made up at once.
class PartQueue final
{
public:
    using MakeFirstPart = std::function<ContentComparison::Part(std::size_t group)>;

    PartQueue(std::size_t groupCount, MakeFirstPart makeFirstPart);

    void add(ContentComparison::Part &&part);
    // False when all is done. Each part taken is followed by one doneWithOne().
    bool take(ContentComparison::Part &part);
    void doneWithOne();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<ContentComparison::Part> m_parts;
    const std::size_t m_groupCount;
    std::size_t m_nextGroup = 0;
    MakeFirstPart m_makeFirstPart;
    int m_reading = 0;
};

} // namespace halvane
