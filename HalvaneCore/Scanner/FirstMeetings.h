#pragma once

#include <unordered_set>

#include <QString>

#include "HalvaneCore/Foundation/FileIdentity.h"
#include "HalvaneCore/Platform/DirectoryEnumerator.h"

namespace halvane {

// Whether a walk over several folders meets a folder or a file for the first time, told by
// device and inode: a folder met before (inside another walked folder, given twice, mounted
// twice) is not walked again, so a file with one name can only be met once. Only the roots,
// the folders and the files with more names are remembered, not every file.
class FirstMeetings final
{
public:
    // False when the root cannot be read or has been met before.
    bool isFirstRoot(const QString &root);
    // False for a folder or file met before; the first meeting counts.
    bool isFirst(const DirectoryEnumerator::Entry &entry);

private:
    std::unordered_set<FileIdentity, FileIdentityHash> m_met;
};

} // namespace halvane
