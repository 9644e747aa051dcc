/*
 * Wraps POSIX calls on paths and folder descriptors: stat-based queries, link-free folder creation
 * and removal, no-replace renames and the immutable flag. Paths reach the system as bytes through
 * QFile::encodeName; the descriptor variants resolve a name against an opened folder, and flag
 * changes open the item through openForFlags. createFolderWithoutLinks returns what it made, so
 * removeMadeFoldersIfEmpty can later undo exactly those folders.
 */
#include "HalvaneCore/Platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/OpenedFolder.h"
#include "HalvaneCore/Platform/PlatformError.h"

namespace halvane {

namespace {

FileIdentity identityOf(const struct stat &status)
{
    return FileIdentity{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

// Opens a regular file or folder for its flags without ever following a symbolic link.
// Devices, pipes and sockets are left alone: opening them can have effects of its own.
int openForFlags(int folder, const QByteArray &name)
{
    struct stat before {};
    if (::fstatat(folder, name.constData(), &before, AT_SYMLINK_NOFOLLOW) != 0
        || !(S_ISREG(before.st_mode) || S_ISDIR(before.st_mode)))
        return -1;
    // O_NOFOLLOW fails if a link now stands at the name; O_NONBLOCK and O_NOCTTY keep the open
    // from waiting or taking a terminal.
    const int descriptor = ::openat(folder, name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    // The item may have been swapped between the two calls.
    struct stat after {};
    if (::fstat(descriptor, &after) != 0 || after.st_dev != before.st_dev || after.st_ino != before.st_ino) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

std::optional<QString> FileSystem::resolvedPath(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    // With a null buffer realpath allocates the result, released below with free.
    char *resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::optional<QString> result = PathText::fromFileSystemBytes(resolved);
    std::free(resolved);
    if (!result)
        errno = EILSEQ; // a place that cannot be named as text is not acted on
    return result;
}

QString FileSystem::canonicalPath(const QString &path)
{
    // An empty location names nothing; it must not turn into the current folder.
    if (path.isEmpty())
        return {};
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;

    // The longest prefix that resolves is resolved; the missing rest holds no link to follow.
    QString prefix = absolute;
    QString rest;
    // Walks back one component at a time: for "/home/u/new/a.txt" with only "/home/u" present, the
    // full path and "/home/u/new" fail, rest becomes "/new/a.txt", and "/home/u" resolves and is
    // followed by that rest.
    while (true) {
        if (const std::optional<QString> resolved = resolvedPath(prefix))
            return QDir::cleanPath(*resolved + rest);
        // Reached only when even "/" does not resolve; the absolute path is then only cleaned.
        if (prefix == QLatin1String("/"))
            return QDir::cleanPath(absolute);
        const qsizetype slash = prefix.lastIndexOf(u'/');
        rest.prepend(prefix.mid(slash));
        prefix = slash == 0 ? QStringLiteral("/") : prefix.left(slash);
    }
}

bool FileSystem::exists(const QString &path)
{
    struct stat status {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0;
}

std::optional<FileIdentity> FileSystem::identity(const QString &path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

bool FileSystem::isSymbolicLink(const QString &path)
{
    // A trailing separator would make lstat follow the link, so it is left out.
    const QStringView itself = PathText::withoutTrailingSeparators(path);
    struct stat status {};
    return !itself.isEmpty() && ::lstat(QFile::encodeName(itself.toString()).constData(), &status) == 0
           && S_ISLNK(status.st_mode);
}

bool FileSystem::isRegularFile(const QString &path)
{
    struct stat status {};
    // Unlike exists, lstat is used: a link to a regular file gives false.
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool FileSystem::createFolder(const QString &path)
{
    // mkpath also reports true when the folder already exists.
    return !path.isEmpty() && QDir().mkpath(path);
}

QList<FileSystem::MadeFolder> FileSystem::createFolderWithoutLinks(const QString &canonicalPath)
{
    const auto fail = [&canonicalPath](int code) {
        return PlatformError::fromErrno(code, QStringLiteral("Cannot create the folder '%1'").arg(canonicalPath));
    };
    if (!canonicalPath.startsWith(QLatin1Char('/')))
        throw fail(EINVAL);
    // O_PATH descriptors serve only as starting points for openat and mkdirat; O_NOFOLLOW with
    // O_DIRECTORY makes a link component fail instead of being crossed.
    constexpr int folderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int folder = ::open("/", folderFlags);
    if (folder < 0)
        throw fail(errno);
    QList<MadeFolder> made;
    QByteArray reached;
    // Empty components from the leading or repeated slashes are passed over: for "/a//b" the
    // components walked are "a" and "b".
    for (const QByteArray &component : QFile::encodeName(canonicalPath).split('/')) {
        if (component.isEmpty())
            continue;
        if (component == "." || component == "..") {
            ::close(folder);
            throw fail(EINVAL);
        }
        reached += '/' + component;
        // Only folders made by this call are recorded, so an undo never removes one that was there
        // before.
        bool madeHere = false;
        int next = ::openat(folder, component.constData(), folderFlags);
        if (next < 0 && errno == ENOENT) {
            // Made by someone else in the meantime is as good as made here.
            madeHere = ::mkdirat(folder, component.constData(), 0777) == 0;
            if (madeHere || errno == EEXIST)
                next = ::openat(folder, component.constData(), folderFlags);
        }
        if (next < 0) {
            int code = errno;
            struct stat status {};
            // When a link stands at the component, the failure is reported as ELOOP whatever
            // openat said.
            if (::fstatat(folder, component.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode))
                code = ELOOP;
            ::close(folder);
            throw fail(code);
        }
        ::close(folder);
        folder = next;
        struct stat status {};
        // The identity comes from the open descriptor, so it is the folder just made even if the
        // name is swapped afterwards.
        if (madeHere && ::fstat(folder, &status) == 0)
            made.append(MadeFolder{QFile::decodeName(reached), identityOf(status)});
    }
    ::close(folder);
    return made;
}

bool FileSystem::removeMadeFolderIfEmpty(const MadeFolder &made)
{
    const QStringView path = PathText::withoutTrailingSeparators(made.path);
    const qsizetype slash = path.lastIndexOf(u'/');
    // Refuses a relative path, or one with no name after its last slash, such as "/".
    if (!path.startsWith(u'/') || slash < 0 || slash == path.size() - 1)
        return false;
    const QByteArray name = QFile::encodeName(path.mid(slash + 1).toString());
    if (name == "." || name == "..")
        return false;
    try {
        const OpenedFolder parent = OpenedFolder::openWithoutLinks(slash == 0 ? QStringLiteral("/")
                                                                              : path.left(slash).toString());
        struct stat status {};
        if (::fstatat(parent.descriptor(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT;
        // A different device or inode means the name now holds another item, which stays.
        if (!S_ISDIR(status.st_mode) || identityOf(status) != made.identity)
            return false;
        // Removes nothing but an empty folder: one that holds anything stays.
        return ::unlinkat(parent.descriptor(), name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT;
    } catch (const PlatformError &error) {
        // With its parent gone, it is gone; a parent reached through a link now is left alone.
        return error.code() == ENOENT;
    }
}

QList<FileSystem::MadeFolder> FileSystem::removeMadeFoldersIfEmpty(QList<MadeFolder> folders)
{
    // Sorting by separator count puts deeper folders first, so a child is removed before its
    // parent is tried.
    std::ranges::stable_sort(folders, [](const MadeFolder &first, const MadeFolder &second) {
        return first.path.count(u'/') > second.path.count(u'/');
    });
    QList<MadeFolder> kept;
    for (const MadeFolder &folder : std::as_const(folders)) {
        // Prepending undoes the reversal: for /a, /a/b, /a/b/c with a file in /a/b/c, the loop
        // meets c, b, a and kept ends as /a, /a/b, /a/b/c.
        if (!removeMadeFolderIfEmpty(folder))
            kept.prepend(folder);
    }
    return kept;
}

void FileSystem::renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray fromBytes = QFile::encodeName(from);
    const QByteArray toBytes = QFile::encodeName(to);
    // Relative paths are taken from the current folder (AT_FDCWD).
    if (::renameat2(AT_FDCWD, fromBytes.constData(), AT_FDCWD, toBytes.constData(), RENAME_NOREPLACE) != 0) {
        const int code = errno;
        throw PlatformError::fromErrno(code, QStringLiteral("Cannot move '%1' to '%2'").arg(from, to));
    }
}

std::optional<bool> FileSystem::isUserImmutable(const QString &path)
{
    return isUserImmutable(AT_FDCWD, QFile::encodeName(path));
}

bool FileSystem::setUserImmutable(const QString &path, bool immutable)
{
    return setUserImmutable(AT_FDCWD, QFile::encodeName(path), immutable);
}

std::optional<bool> FileSystem::isUserImmutable(int folderDescriptor, const QByteArray &name)
{
    const int descriptor = openForFlags(folderDescriptor, name);
    if (descriptor < 0)
        return std::nullopt;
    int flags = 0; // the kernel reads and writes an int, whatever the ioctl's declared type
    const bool read = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(descriptor);
    if (!read)
        return std::nullopt;
    return (flags & FS_IMMUTABLE_FL) != 0;
}

bool FileSystem::setUserImmutable(int folderDescriptor, const QByteArray &name, bool immutable)
{
    const int descriptor = openForFlags(folderDescriptor, name);
    if (descriptor < 0)
        return false;
    int flags = 0;
    // Reads the current flags first, so only the immutable bit changes and the others are written
    // back as they were.
    bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        const int wanted = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        // When the bit already has the wanted value nothing is written: clearing it on a file
        // without the flag succeeds without FS_IOC_SETFLAGS.
        done = wanted == flags || ::ioctl(descriptor, FS_IOC_SETFLAGS, &wanted) == 0;
    }
    ::close(descriptor);
    return done;
}

FileSystem::NameParts FileSystem::splitName(const QString &path)
{
    QString trimmed = path;
    // Trailing slashes are dropped, but a lone "/" is kept.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);

    NameParts parts;
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    QString name = trimmed;
    if (slash >= 0) {
        // With no slash the folder stays empty and the whole text is the name.
        parts.folder = slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
        name = trimmed.mid(slash + 1);
    }
    // A dot at the start makes a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "/a/b.tar.gz/" gives folder "/a", base "b.tar", extension "gz"; ".bashrc" has its dot at 0
    // and keeps the whole name as base with no extension; "name." gives an empty extension.
    if (dot > 0) {
        parts.baseName = name.left(dot);
        parts.extension = name.mid(dot + 1);
    } else {
        parts.baseName = name;
    }
    return parts;
}

} // namespace halvane
