#pragma once

#include <cstddef>
#include <functional>

#include <QtGlobal>

namespace halvane {

// What tells one file apart from every other on the machine: its device and inode. Two
// names of one file (hard links) and two visits of it (overlapping folders) share it.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

struct FileIdentityHash
{
    std::size_t operator()(const FileIdentity &identity) const noexcept
    {
        return std::hash<quint64>{}(identity.inode * 0x9e3779b97f4a7c15ULL ^ identity.device);
    }
};

} // namespace halvane
