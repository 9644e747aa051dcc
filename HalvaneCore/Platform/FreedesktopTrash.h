#pragma once

#include <functional>

#include <QString>

#include "HalvaneCore/Platform/Trash.h"

namespace halvane {

class Clock;

// The freedesktop.org Trash: the home trash under $XDG_DATA_HOME/Trash for items on the
// home trash's file system, and the trash of the item's own file system
// ($topdir/.Trash/$uid, else $topdir/.Trash-$uid) for items elsewhere, so that nothing is
// ever copied across file systems. Each item gets files/NAME and info/NAME.trashinfo, which
// the desktop's file managers and trash-cli read. A name too long to carry the ".trashinfo"
// suffix is shortened inside the Trash (its extension kept); Path= always holds the whole
// original path.
//
// Holds no state: several instances, threads and processes may trash at the same time; the
// exclusive creation of the .trashinfo file decides who gets a name.
class FreedesktopTrash final : public Trash
{
public:
    // The top directory of the file system a path lies on (its mount point).
    using TopDirectoryFinder = std::function<QString(const QString &path)>;

    // The deletion date comes from clock. The finder decides which file system a path is on:
    // an item goes to the home trash when its folder (links resolved) and the home trash have
    // the same top directory. The default walks up to the mount point.
    explicit FreedesktopTrash(Clock &clock, TopDirectoryFinder topDirectoryOf = &FreedesktopTrash::mountPointOf);

    QString moveToTrash(const FileMove::Source &item) override;
    std::optional<QString> originalPathOf(const QString &trashedPath) const override;
    void forgetRestoredItem(const QString &trashedPath) override;

    // $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when the variable is unset or relative.
    // Read on every call, so a change of the environment takes effect at once.
    static QString homeTrashPath();
    // The folder where the file system holding path is mounted: from the nearest existing
    // folder (links resolved), upwards while the device stays the same. Throws PlatformError
    // when nothing along path can be read.
    static QString mountPointOf(const QString &path);
    // The longest name the Trash gives an item: its .trashinfo must fit in one name too.
    static constexpr qsizetype maximumNameBytes = 255 - 10; // ".trashinfo"

private:
    struct Destination
    {
        QString trashFolder;  // holds files/ and info/
        QString recordedPath; // what Path= says
    };
    // Where the item goes; creates the trash folders when missing.
    Destination destinationFor(const FileMove::Source &item) const;
    // The trash folder holding trashedPath in its files/ folder, when it is one of ours.
    std::optional<QString> trashFolderOf(const QString &trashedPath) const;

    Clock &m_clock;
    TopDirectoryFinder m_topDirectoryOf;
};

} // namespace halvane
