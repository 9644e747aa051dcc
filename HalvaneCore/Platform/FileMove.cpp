/*
 * Builds a Source by opening the item's parent folder once and reading the item's facts relative
 * to that descriptor, then renames through descriptors with renameat2 and RENAME_NOREPLACE.
 * moveUnderFreeName combines isTaken and moveNoReplace; openSource must come first, and its folder
 * stays open for every rename tried.
 */
#include "HalvaneCore/Platform/FileMove.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QFile>

#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/PlatformError.h"

namespace halvane {

QString FileMove::Source::canonicalPath() const
{
    return PathText::joined(folder.path(), QFile::decodeName(name));
}

FileMove::Source FileMove::openSource(const QString &path)
{
    const QStringView itself = PathText::withoutTrailingSeparators(path);
    const QString name = PathText::lastComponent(itself).toString();
    // The last component must name an item: an empty name, "/", "." and ".." are refused with
    // EINVAL before anything is opened.
    if (name.isEmpty() || name == QLatin1String("/") || name == QLatin1String(".") || name == QLatin1String(".."))
        throw PlatformError(QStringLiteral("Cannot move '%1': not the path of an item").arg(path), EINVAL);

    Source source;
    source.folder = OpenedFolder::openResolved(PathText::parentFolder(itself).toString());
    source.name = QFile::encodeName(name);
    source.path = path;
    struct stat status {};
    // AT_SYMLINK_NOFOLLOW reads a link itself, so when the item is a link the link is what moves,
    // never its target.
    if (::fstatat(source.folder.descriptor(), source.name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        throw PlatformError::fromErrno(errno, QStringLiteral("Cannot move '%1'").arg(path));
    source.isSymbolicLink = S_ISLNK(status.st_mode);
    source.isRegularFile = S_ISREG(status.st_mode);
    source.isDirectory = S_ISDIR(status.st_mode);
    source.size = static_cast<qint64>(status.st_size);
    source.device = status.st_dev;
    source.inode = status.st_ino;
    return source;
}

bool FileMove::isTaken(const OpenedFolder &folder, const QString &name)
{
    // Any other failure to look (a name too long, say) shows when the move is tried.
    struct stat status {};
    return ::fstatat(folder.descriptor(), QFile::encodeName(name).constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool FileMove::moveNoReplace(const Source &source, const OpenedFolder &destination, const QString &name)
{
    const QByteArray target = QFile::encodeName(name);
    if (::renameat2(source.folder.descriptor(), source.name.constData(), destination.descriptor(), target.constData(),
                    RENAME_NOREPLACE)
        == 0)
        return true;
    const int code = errno;
    // EEXIST is the only failure reported as false; errno is kept before the message is built.
    if (code == EEXIST)
        return false;
    throw PlatformError::fromErrno(
        code, QStringLiteral("Cannot move '%1' to '%2'").arg(source.path, PathText::joined(destination.path(), name)));
}

QString FileMove::moveUnderFreeName(const Source &source, const OpenedFolder &destination,
                                    const std::function<QString(qint64 attempt)> &nameFor)
{
    for (qint64 attempt = 0;; ++attempt) {
        const QString name = nameFor(attempt);
        // A taken name is skipped without trying it; a name taken after this look makes
        // moveNoReplace return false, and the loop goes on to the next attempt.
        if (isTaken(destination, name))
            continue;
        if (moveNoReplace(source, destination, name))
            return name;
    }
}

} // namespace halvane
