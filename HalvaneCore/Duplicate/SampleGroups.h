#pragma once

#include <cstddef>
#include <deque>
#include <span>
#include <vector>

#include <QtGlobal>

#include "HalvaneCore/Duplicate/DuplicateCandidate.h"

namespace halvane {

// Files that agree on size and both samples, each group's members in the order the walk met
// them, the groups in the order of their first members. Files without a sample are left out,
// and so is a file that agrees with no other.
class SampleGroups final
{
public:
    explicit SampleGroups(const std::deque<DuplicateCandidate> &candidates);

    std::size_t count() const { return m_groups.size(); }
    qint64 size(std::size_t group) const { return m_groups[group].size; }
    // Numbers into the candidates given.
    std::span<const std::size_t> members(std::size_t group) const;

private:
    struct Group
    {
        qint64 size;
        std::size_t first; // in m_members
        std::size_t count;
    };
    std::vector<Group> m_groups;
    std::vector<std::size_t> m_members;
};

} // namespace halvane
