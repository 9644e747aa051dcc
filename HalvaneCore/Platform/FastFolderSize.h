#pragma once

#include <QString>

namespace halvane {

// The total logical size of the regular files below a folder, by a low-level walk: entry
// types come from the directory listing (a status call only where the listing does not
// say), hidden entries and "node_modules", "Pods" and photo-library folders are left out,
// links are not followed. A folder that cannot be opened adds nothing.
class FastFolderSize final
{
public:
    FastFolderSize() = delete;

    static qint64 atPath(const QString &path);
};

} // namespace halvane
