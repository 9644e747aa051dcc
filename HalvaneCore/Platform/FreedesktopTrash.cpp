/*
 * Puts items in the freedesktop.org Trash and reads them back. moveToTrash gets a private trash
 * folder on the item's own file system from destinationFor. It claims a name by creating the
 * .trashinfo exclusively, and only then renames the item into files/. originalPathOf reads Path=
 * back from that record and rebuilds relative paths against the top directory. forgetRestoredItem
 * deletes the record once the item has left files/. trashFolderOf, shared by both, checks by path
 * text alone that an item sits in a trash folder of this user.
 */
#include "HalvaneCore/Platform/FreedesktopTrash.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTextBoundaryFinder>
#include <QUrl>

#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Platform/PlatformError.h"

namespace halvane {

namespace {

const QString infoSuffix = QStringLiteral(".trashinfo");

QString currentUid()
{
    // The real user id as decimal text, used in the per-user trash names $uid and .Trash-$uid.
    return QString::number(::getuid());
}

QString parentOf(const QString &path)
{
    return PathText::parentFolder(path).toString();
}

// A trash folder must be a real folder of this user: never a link someone else could point
// at a place of their choosing.
void ensurePrivateFolder(const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    // mkdir with 0700 makes a new folder owner-only. An existing one (EEXIST) is accepted but then
    // checked with lstat, which does not follow links, so a link in its place fails S_ISDIR.
    if (::mkdir(bytes.constData(), 0700) != 0 && errno != EEXIST)
        throw PlatformError::fromErrno(errno, QStringLiteral("Cannot create the Trash folder '%1'").arg(path));
    struct stat status {};
    if (::lstat(bytes.constData(), &status) != 0)
        throw PlatformError::fromErrno(errno, QStringLiteral("Cannot read the Trash folder '%1'").arg(path));
    if (!S_ISDIR(status.st_mode))
        throw PlatformError::fromErrno(ENOTDIR, QStringLiteral("Cannot use the Trash folder '%1'").arg(path));
    // A real folder that someone else made in a shared place is refused too.
    if (status.st_uid != ::getuid())
        throw PlatformError::fromErrno(EACCES, QStringLiteral("Cannot use the Trash folder '%1' of another user").arg(path));
}

void ensureTrashFolder(const QString &trashFolder)
{
    ensurePrivateFolder(trashFolder);
    ensurePrivateFolder(trashFolder + QStringLiteral("/files"));
    ensurePrivateFolder(trashFolder + QStringLiteral("/info"));
}

// The shared $topdir/.Trash counts only as a real folder (not a link) with the sticky bit set, so
// users cannot remove one another's entries.
bool isStickyRealFolder(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && (status.st_mode & S_ISVTX) != 0;
}

// Creates the file in folder only when no file of that name exists; false when one does.
bool createExclusively(const OpenedFolder &folder, const QString &name, const QByteArray &content)
{
    const QByteArray bytes = QFile::encodeName(name);
    // O_EXCL makes taking the name atomic, O_NOFOLLOW refuses a link left in its place, and 0600
    // keeps the record private.
    const int descriptor = ::openat(folder.descriptor(), bytes.constData(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const QString path = PathText::joined(folder.path(), name);
    if (descriptor < 0) {
        // EEXIST means another trashing holds this name; the caller moves on to the next number.
        if (errno == EEXIST)
            return false;
        throw PlatformError::fromErrno(errno, QStringLiteral("Cannot create '%1'").arg(path));
    }
    qsizetype written = 0;
    int failure = 0;
    // write may store fewer bytes than asked, so it loops. EINTR retries, and a zero-byte write
    // becomes EIO so the loop cannot spin.
    while (written < content.size() && failure == 0) {
        const ssize_t count = ::write(descriptor, content.constData() + written, size_t(content.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            failure = count < 0 ? errno : EIO;
        else
            written += count;
    }
    // close can report a late write error, so it counts unless an earlier failure is already kept.
    if (::close(descriptor) != 0 && failure == 0)
        failure = errno;
    // A half-written record is removed so its name is not left claimed.
    if (failure != 0) {
        ::unlinkat(folder.descriptor(), bytes.constData(), 0);
        throw PlatformError::fromErrno(failure, QStringLiteral("Cannot write '%1'").arg(path));
    }
    return true;
}

qsizetype utf8Length(QStringView text)
{
    return text.toUtf8().size();
}

// The text cut at a grapheme boundary so that it takes at most maximumBytes in UTF-8.
QString cutToBytes(const QString &text, qsizetype maximumBytes)
{
    // Keeps the last grapheme boundary whose prefix still fits, so combining marks are never split
    // off. For example, "ab" with maximumBytes 1 gives "a". A first grapheme that alone is too
    // long gives an empty text.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    while (true) {
        const qsizetype next = graphemes.toNextBoundary();
        if (next < 0 || utf8Length(QStringView(text).left(next)) > maximumBytes)
            break;
        end = next;
    }
    return text.left(end);
}

// The name an item gets in the Trash: its own, with " N" before the extension from the
// second try on; shortened (the extension kept) when the .trashinfo name would not fit.
QString trashNameFor(const QString &name, qint64 number)
{
    QString stem = name;
    QString extension;
    // dot > 0 keeps a leading dot as part of the stem: ".bashrc" has no extension.
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot > 0) {
        stem = name.left(dot);
        extension = name.mid(dot);
    }
    // "report.pdf" with number 3 gives "report 3.pdf"; number 1 adds nothing.
    const QString counter = number > 1 ? QLatin1Char(' ') + QString::number(number) : QString();
    if (utf8Length(stem) + utf8Length(counter) + utf8Length(extension) <= FreedesktopTrash::maximumNameBytes)
        return stem + counter + extension;
    // An extension that leaves no room for a stem is no extension worth keeping.
    if (utf8Length(extension) > FreedesktopTrash::maximumNameBytes / 2) {
        stem = name;
        extension.clear();
    }
    // For a 300-byte stem with ".txt" and no counter, room is 245 - 4 = 241 bytes for the cut
    // stem.
    const qsizetype room = FreedesktopTrash::maximumNameBytes - utf8Length(counter) - utf8Length(extension);
    return cutToBytes(stem, room) + counter + extension;
}

// Returns the first Path= value inside the [Trash Info] group, still percent-encoded. A Path= in
// another group or before any header is ignored, and trimming drops spaces and a trailing CR.
std::optional<QByteArray> pathLineOf(const QByteArray &info)
{
    bool inSection = false;
    for (const QByteArray &rawLine : info.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inSection = line == "[Trash Info]";
            continue;
        }
        if (inSection && line.startsWith("Path="))
            return line.mid(5);
    }
    return std::nullopt;
}

} // namespace

FreedesktopTrash::FreedesktopTrash(Clock &clock, TopDirectoryFinder topDirectoryOf)
    : m_clock(clock)
    , m_topDirectoryOf(std::move(topDirectoryOf))
{
}

QString FreedesktopTrash::homeTrashPath()
{
    const QString dataHome = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    if (QDir::isAbsolutePath(dataHome))
        return QDir::cleanPath(dataHome) + QStringLiteral("/Trash");
    return HomeFolder::path() + QStringLiteral("/.local/share/Trash");
}

QString FreedesktopTrash::mountPointOf(const QString &path)
{
    // Climbs to the nearest existing path, since the given one may not exist yet; "/" is taken as
    // it is.
    QString current = QDir::cleanPath(path);
    struct stat status {};
    while (current != QLatin1String("/") && ::stat(QFile::encodeName(current).constData(), &status) != 0)
        current = parentOf(current);
    // Cleared so that a failure leaving errno untouched is reported as ENOENT rather than as a
    // stale code.
    errno = 0;
    const std::optional<QString> resolved = FileSystem::resolvedPath(current);
    if (!resolved)
        throw PlatformError::fromErrno(errno ? errno : ENOENT, QStringLiteral("Cannot resolve '%1'").arg(current));
    current = *resolved;
    if (::stat(QFile::encodeName(current).constData(), &status) != 0)
        throw PlatformError::fromErrno(errno, QStringLiteral("Cannot read '%1'").arg(current));
    // Each parent on the same device is part of the same mount; the first parent on another
    // st_dev, or one that cannot be stat'ed, ends the walk. For example, /media/usb/docs on its
    // own device stops at /media/usb.
    const dev_t device = status.st_dev;
    while (current != QLatin1String("/")) {
        const QString parent = parentOf(current);
        if (::stat(QFile::encodeName(parent).constData(), &status) != 0 || status.st_dev != device)
            break;
        current = parent;
    }
    return current;
}

FreedesktopTrash::Destination FreedesktopTrash::destinationFor(const FileMove::Source &item) const
{
    const QString homeTrash = homeTrashPath();
    const QString itemFolder = item.folder.path();
    const QString topDirectory = m_topDirectoryOf(itemFolder);
    if (topDirectory == m_topDirectoryOf(homeTrash)) {
        // ensurePrivateFolder makes one level only, so the home trash's parent is created first.
        FileSystem::createFolder(parentOf(homeTrash));
        ensureTrashFolder(homeTrash);
        // The home trash records an absolute path: the item's own when it was given as one,
        // otherwise its canonical path.
        return {homeTrash, QDir::isAbsolutePath(item.path) ? QDir::cleanPath(item.path) : item.canonicalPath()};
    }

    // Another file system: its own trash, so that the move stays a rename. The path is kept
    // relative to the top directory, which still holds when the volume is mounted elsewhere.
    const QString resolvedPath = item.canonicalPath();
    // With top directory /media/usb, /media/usb/docs/a.txt is recorded as docs/a.txt. On "/" only
    // the leading slash is dropped, and a path outside the top directory is kept whole.
    QString recorded = resolvedPath;
    if (topDirectory == QLatin1String("/"))
        recorded = resolvedPath.mid(1);
    else if (resolvedPath.startsWith(topDirectory + QLatin1Char('/')))
        recorded = resolvedPath.mid(topDirectory.size() + 1);

    const QString sharedTrash = PathText::joined(topDirectory, QStringLiteral(".Trash"));
    if (isStickyRealFolder(sharedTrash)) {
        const QString ownFolder = PathText::joined(sharedTrash, currentUid());
        try {
            ensureTrashFolder(ownFolder);
            return {ownFolder, recorded};
        } catch (const PlatformError &) {
            // An administrator's .Trash we cannot use: the per-user folder below still works.
        }
    }
    // The fallback .Trash-$uid; a failure here reaches the caller.
    const QString ownFolder = PathText::joined(topDirectory, QStringLiteral(".Trash-") + currentUid());
    ensureTrashFolder(ownFolder);
    return {ownFolder, recorded};
}

QString FreedesktopTrash::moveToTrash(const FileMove::Source &item)
{
    const QString name = QFile::decodeName(item.name);
    const Destination destination = destinationFor(item);
    // Both folders are opened once, and every later check and creation works relative to these
    // descriptors.
    const OpenedFolder filesFolder = OpenedFolder::openResolved(destination.trashFolder + QStringLiteral("/files"));
    const OpenedFolder infoFolder = OpenedFolder::openResolved(destination.trashFolder + QStringLiteral("/info"));

    const QByteArray info = QByteArrayLiteral("[Trash Info]\nPath=")
                            + QFile::encodeName(destination.recordedPath).toPercentEncoding("/")
                            + QByteArrayLiteral("\nDeletionDate=")
                            + m_clock.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1()
                            + '\n';

    // The .trashinfo is created first and exclusively: whoever creates it owns the name, so
    // two programs trashing at once never pick the same one.
    for (qint64 number = 1;; ++number) {
        // Number 1 tries the plain name and 2 gives "name 2.ext". The loop ends only by returning
        // or by a thrown error.
        const QString candidate = trashNameFor(name, number);
        if (FileMove::isTaken(filesFolder, candidate))
            continue; // an item left without its .trashinfo still holds its name
        if (!createExclusively(infoFolder, candidate + infoSuffix, info))
            continue;
        try {
            // When moveNoReplace returns false, the record just made is removed and the next
            // number is tried.
            if (FileMove::moveNoReplace(item, filesFolder, candidate))
                return destination.trashFolder + QStringLiteral("/files/") + candidate;
        } catch (const PlatformError &) {
            ::unlinkat(infoFolder.descriptor(), QFile::encodeName(candidate + infoSuffix).constData(), 0);
            // The record is removed before rethrowing, so no .trashinfo is left pointing at an
            // item that never arrived.
            throw;
        }
        ::unlinkat(infoFolder.descriptor(), QFile::encodeName(candidate + infoSuffix).constData(), 0);
    }
}

std::optional<QString> FreedesktopTrash::trashFolderOf(const QString &trashedPath) const
{
    // Checks text only: the item must be a direct child of files/, whose parent is named Trash,
    // .Trash-$uid, or $uid inside a .Trash folder.
    const QString item = QDir::cleanPath(trashedPath);
    const QString name = PathText::lastComponent(item).toString();
    const QString filesFolder = parentOf(item);
    if (name.isEmpty() || PathText::lastComponent(filesFolder) != QLatin1String("files"))
        return std::nullopt;
    const QString trashFolder = parentOf(filesFolder);
    const QString trashName = PathText::lastComponent(trashFolder).toString();
    const bool isTrash = trashName == QLatin1String("Trash")
                         || trashName == QStringLiteral(".Trash-") + currentUid()
                         || (trashName == currentUid()
                             && PathText::lastComponent(parentOf(trashFolder)) == QLatin1String(".Trash"));
    if (!isTrash)
        return std::nullopt;
    return trashFolder;
}

std::optional<QString> FreedesktopTrash::originalPathOf(const QString &trashedPath) const
{
    const std::optional<QString> trashFolder = trashFolderOf(trashedPath);
    if (!trashFolder)
        return std::nullopt;
    const QString name = PathText::lastComponent(QDir::cleanPath(trashedPath)).toString();
    QFile infoFile(*trashFolder + QStringLiteral("/info/") + name + infoSuffix);
    if (!infoFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 64 KiB is read; a Path= beyond that is not found.
    const std::optional<QByteArray> encoded = pathLineOf(infoFile.read(64 * 1024));
    if (!encoded)
        return std::nullopt;
    // A path that does not decode as file-system text, or an empty one, gives nothing.
    const std::optional<QString> recorded = PathText::fromFileSystemBytes(QByteArray::fromPercentEncoding(*encoded));
    if (!recorded || recorded->isEmpty())
        return std::nullopt;
    if (QDir::isAbsolutePath(*recorded))
        return QDir::cleanPath(*recorded);
    // Relative to the top directory the trash belongs to.
    const QString trashName = PathText::lastComponent(*trashFolder).toString();
    // A folder named Trash is a home trash, and the finder gives its top directory. .Trash-$uid
    // sits directly in the top directory, and $uid sits one level further down, inside .Trash. For
    // example, /media/usb/.Trash/1000 with docs/a.txt gives /media/usb/docs/a.txt.
    const QString topDirectory = trashName == QLatin1String("Trash")   ? m_topDirectoryOf(*trashFolder)
                                 : trashName.startsWith(QLatin1Char('.')) ? parentOf(*trashFolder)
                                                                          : parentOf(parentOf(*trashFolder));
    return QDir::cleanPath(PathText::joined(topDirectory, *recorded));
}

void FreedesktopTrash::forgetRestoredItem(const QString &trashedPath)
{
    const std::optional<QString> trashFolder = trashFolderOf(trashedPath);
    if (!trashFolder)
        return;
    // While the item is still in files/, its .trashinfo is all that says where it came from.
    const QString item = QDir::cleanPath(trashedPath);
    struct stat status {};
    // The record goes only when lstat reports ENOENT; an item that exists, or cannot be checked
    // for another reason, keeps its record.
    if (::lstat(QFile::encodeName(item).constData(), &status) == 0 || errno != ENOENT)
        return;
    const QString name = PathText::lastComponent(item).toString();
    ::unlink(QFile::encodeName(*trashFolder + QStringLiteral("/info/") + name + infoSuffix).constData());
}

} // namespace halvane
