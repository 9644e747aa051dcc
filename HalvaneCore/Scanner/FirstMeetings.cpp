/*
 * Remembers device-and-inode identities in one set, so a repeated root, or a folder or many-named
 * file met again, is refused.
 */
#include "HalvaneCore/Scanner/FirstMeetings.h"

#include "HalvaneCore/Platform/FileSystem.h"

namespace halvane {

bool FirstMeetings::isFirstRoot(const QString &root)
{
    const std::optional<FileIdentity> identity = FileSystem::identity(root);
    return identity && m_met.insert(*identity).second;
}

bool FirstMeetings::isFirst(const DirectoryEnumerator::Entry &entry)
{
    // A non-folder with one name cannot turn up again, so it passes without growing the set.
    if (!entry.isDirectory && entry.linkCount <= 1)
        return true;
    return m_met.insert(FileIdentity{entry.device, entry.inode}).second;
}

} // namespace halvane
