#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

#include "HalvaneCore/Platform/OpenedFolder.h"

namespace halvane {

// The one way the system moves an item, for every mover (the Trash, a restore, the
// organizer, rules and plans): the item is named inside a folder opened without following
// links, and renamed from that folder's descriptor into another opened folder, never
// replacing anything. Names reach the system call as bytes. A move across file systems
// fails for that item (EXDEV): nothing is ever copied.
class FileMove final
{
public:
    // An item to move: its folder, held open, and its name in that folder.
    struct Source
    {
        OpenedFolder folder;
        QByteArray name;
        QString path;          // as the caller gave it
        bool isSymbolicLink = false;
        bool isRegularFile = false;
        bool isDirectory = false;
        qint64 size = 0;
        quint64 device = 0;
        quint64 inode = 0;

        // The folder's canonical path and the item's name; the item itself is not resolved.
        QString canonicalPath() const;
    };

    FileMove() = delete;

    // Resolves the links of the item's folder once, opens it without following links and
    // reads the item's facts without following it. Throws PlatformError (ENOENT when
    // nothing is there).
    static Source openSource(const QString &path);

    // Whether anything, a dangling link included, is named name inside folder.
    static bool isTaken(const OpenedFolder &folder, const QString &name);
    // Renames the source into destination under name; false when the name is taken.
    // Throws PlatformError for any other failure.
    static bool moveNoReplace(const Source &source, const OpenedFolder &destination, const QString &name);
    // Moves under the first free name of nameFor(0), nameFor(1), …, and returns it. A name
    // taken between the look and the move is passed over. Throws PlatformError.
    static QString moveUnderFreeName(const Source &source, const OpenedFolder &destination,
                                     const std::function<QString(qint64 attempt)> &nameFor);
};

} // namespace halvane
