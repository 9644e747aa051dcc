#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "HalvaneCore/Foundation/FileIdentity.h"

namespace halvane {

// Small file-system operations on plain absolute paths.
class FileSystem final
{
public:
    FileSystem() = delete;

    // The path with every symbolic link resolved (realpath); absent when nothing is there,
    // or when the result cannot be written as text faithfully.
    static std::optional<QString> resolvedPath(const QString &path);
    // The longest existing prefix of the path with its links resolved, the rest appended as
    // given, then standardized: repeated separators and "." collapsed, ".." resolved, no
    // trailing separator. A relative path is taken from the current folder; an empty path
    // stays empty.
    static QString canonicalPath(const QString &path);

    // Whether something exists at path, following a symbolic link to its target.
    static bool exists(const QString &path);
    // The device and inode of what is at path, following a symbolic link; absent when
    // nothing can be read there.
    static std::optional<FileIdentity> identity(const QString &path);
    // Whether path itself is a symbolic link (false when it cannot be read).
    static bool isSymbolicLink(const QString &path);
    // Whether path itself, not followed if it is a link, is a regular file (false when it
    // cannot be read).
    static bool isRegularFile(const QString &path);
    // Creates the folder with any missing parents; false when it could not.
    static bool createFolder(const QString &path);
    // A folder made by createFolderWithoutLinks: where, and which one.
    struct MadeFolder
    {
        QString path;
        FileIdentity identity;

        friend bool operator==(const MadeFolder &, const MadeFolder &) = default;
    };
    // Creates the folder at an absolute path that holds no symbolic link, with any missing
    // parents, following no link on the way: a component that is a link (or was swapped for
    // one) fails with ELOOP, so nothing is ever created where a link leads. An existing
    // folder is no failure. Returns the folders it made, outermost first (none when the
    // folder was there). Throws PlatformError.
    static QList<MadeFolder> createFolderWithoutLinks(const QString &canonicalPath);
    // Removes the folder made as made.path, through no link, only while it is that same
    // folder and empty. True when it is gone now (also when it was gone already); false
    // when it holds something, is another item, or cannot be reached.
    static bool removeMadeFolderIfEmpty(const MadeFolder &made);
    // The same for each of the folders, a folder inside another first so that its parent
    // can be empty in turn; returns those that stay, in the order given.
    static QList<MadeFolder> removeMadeFoldersIfEmpty(QList<MadeFolder> folders);
    // Moves from to to on one file system, never replacing anything at to. Throws
    // PlatformError (EEXIST when to is taken, EXDEV across file systems).
    static void renameNoReplace(const QString &from, const QString &to);

    // The user-immutable flag (FS_IMMUTABLE_FL), best effort: absent when it cannot be read,
    // false when it cannot be written.
    static std::optional<bool> isUserImmutable(const QString &path);
    static bool setUserImmutable(const QString &path, bool immutable);
    // The same for the item named name in the folder open as folderDescriptor.
    static std::optional<bool> isUserImmutable(int folderDescriptor, const QByteArray &name);
    static bool setUserImmutable(int folderDescriptor, const QByteArray &name, bool immutable);

    // Splits the last component into base name and extension: the text after the last
    // dot; none for a name without a dot or with only a leading dot.
    struct NameParts
    {
        QString folder;
        QString baseName;
        std::optional<QString> extension;
    };
    static NameParts splitName(const QString &path);
};

} // namespace halvane
