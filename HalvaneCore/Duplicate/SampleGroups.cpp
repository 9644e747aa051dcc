/*
 * Groups candidates by sorting (size, sample, index) keys and cutting the sorted list into runs of
 * equal size and sample. Members of all groups share one flat vector, and each Group records where
 * its run starts and how long it is.
 */
#include "HalvaneCore/Duplicate/SampleGroups.h"

#include <algorithm>
#include <tuple>

namespace halvane {

SampleGroups::SampleGroups(const std::deque<DuplicateCandidate> &candidates)
{
    struct Key
    {
        qint64 size;
        quint64 sample;
        std::size_t candidate;
    };
    std::vector<Key> keys;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        if (const DuplicateCandidate &candidate = candidates[index]; candidate.sample)
            keys.push_back({candidate.identity.size, *candidate.sample, index});
    }
    // Using the index as the last key keeps each run's members in walk order.
    std::sort(keys.begin(), keys.end(), [](const Key &left, const Key &right) {
        return std::tie(left.size, left.sample, left.candidate) < std::tie(right.size, right.sample, right.candidate);
    });
    for (std::size_t first = 0, end = 0; first < keys.size(); first = end) {
        end = first + 1;
        while (end < keys.size() && keys[end].size == keys[first].size && keys[end].sample == keys[first].sample)
            ++end;
        if (end - first < 2)
            continue;
        m_groups.push_back({keys[first].size, m_members.size(), end - first});
        for (std::size_t index = first; index < end; ++index)
            m_members.push_back(keys[index].candidate);
    }
    // Example: if candidates 0 and 3 share one key, 2 and 4 share another, and 1 matches none,
    // then groups [0,3] and [2,4] are kept, ordered by their first members 0 and 2, and 1 is
    // dropped.
    std::sort(m_groups.begin(), m_groups.end(), [this](const Group &left, const Group &right) {
        return m_members[left.first] < m_members[right.first];
    });
}

std::span<const std::size_t> SampleGroups::members(std::size_t group) const
{
    return std::span(m_members).subspan(m_groups[group].first, m_groups[group].count);
}

} // namespace halvane
