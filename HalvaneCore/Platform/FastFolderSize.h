#pragma once

#include <QString>

namespace halvane {

// The total logical size of the regular files below a folder, by a low-level walk: entry
// types come from the directory listing (a status call only where the listing does not
// say), links are not followed, and a folder that cannot be opened adds nothing.
class FastFolderSize final
{
public:
    FastFolderSize() = delete;

    // What the storage scan counts: hidden entries and "node_modules", "Pods" and
    // photo-library folders are left out.
    static qint64 atPath(const QString &path);
    // Everything below the folder, hidden entries and dependency folders included; only
    // packages found below it (bundles, frameworks, …) are not entered. How the uninstaller
    // sizes an application and its leftovers.
    static qint64 everythingBelow(const QString &path);
};

} // namespace halvane
