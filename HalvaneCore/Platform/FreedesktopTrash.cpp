#include "HalvaneCore/Platform/FreedesktopTrash.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Platform/PathText.h"
#include "HalvaneCore/Platform/PlatformError.h"

namespace halvane {

namespace {

QString joined(const QString &folder, const QString &name)
{
    return folder == QLatin1String("/") ? folder + name : folder + QLatin1Char('/') + name;
}

QString parentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString currentUid()
{
    return QString::number(::getuid());
}

QString resolved(const QString &path)
{
    char *real = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!real)
        throw PlatformError::fromErrno(errno, QStringLiteral("Cannot resolve '%1'").arg(path));
    const QString result = QFile::decodeName(real);
    std::free(real);
    return result;
}

// A trash folder must be a real folder of this user: never a link someone else could point
// at a place of their choosing.
void ensurePrivateFolder(const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (::mkdir(bytes.constData(), 0700) != 0 && errno != EEXIST)
        throw PlatformError::fromErrno(errno, QStringLiteral("Cannot create the Trash folder '%1'").arg(path));
    struct stat status {};
    if (::lstat(bytes.constData(), &status) != 0)
        throw PlatformError::fromErrno(errno, QStringLiteral("Cannot read the Trash folder '%1'").arg(path));
    if (!S_ISDIR(status.st_mode))
        throw PlatformError::fromErrno(ENOTDIR, QStringLiteral("Cannot use the Trash folder '%1'").arg(path));
    if (status.st_uid != ::getuid())
        throw PlatformError::fromErrno(EACCES, QStringLiteral("Cannot use the Trash folder '%1' of another user").arg(path));
}

void ensureTrashFolder(const QString &trashFolder)
{
    ensurePrivateFolder(trashFolder);
    ensurePrivateFolder(trashFolder + QStringLiteral("/files"));
    ensurePrivateFolder(trashFolder + QStringLiteral("/info"));
}

bool isStickyRealFolder(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && (status.st_mode & S_ISVTX) != 0;
}

// Creates the file only when no file of that name exists; false when one does.
bool createExclusively(const QString &path, const QByteArray &content)
{
    const QByteArray bytes = QFile::encodeName(path);
    const int descriptor = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        if (errno == EEXIST)
            return false;
        throw PlatformError::fromErrno(errno, QStringLiteral("Cannot create '%1'").arg(path));
    }
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t count = ::write(descriptor, content.constData() + written, size_t(content.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            const int code = count < 0 ? errno : EIO;
            ::close(descriptor);
            ::unlink(bytes.constData());
            throw PlatformError::fromErrno(code, QStringLiteral("Cannot write '%1'").arg(path));
        }
        written += count;
    }
    if (::close(descriptor) != 0) {
        const int code = errno;
        ::unlink(bytes.constData());
        throw PlatformError::fromErrno(code, QStringLiteral("Cannot write '%1'").arg(path));
    }
    return true;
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
    QString current = QDir::cleanPath(path);
    struct stat status {};
    while (current != QLatin1String("/") && ::stat(QFile::encodeName(current).constData(), &status) != 0)
        current = parentOf(current);
    current = resolved(current);
    if (::stat(QFile::encodeName(current).constData(), &status) != 0)
        throw PlatformError::fromErrno(errno, QStringLiteral("Cannot read '%1'").arg(current));
    const dev_t device = status.st_dev;
    while (current != QLatin1String("/")) {
        const QString parent = parentOf(current);
        if (::stat(QFile::encodeName(parent).constData(), &status) != 0 || status.st_dev != device)
            break;
        current = parent;
    }
    return current;
}

FreedesktopTrash::Destination FreedesktopTrash::destinationFor(const QString &path, const QString &itemFolder) const
{
    const QString homeTrash = homeTrashPath();
    const QString topDirectory = m_topDirectoryOf(itemFolder);
    if (topDirectory == m_topDirectoryOf(homeTrash)) {
        QDir().mkpath(parentOf(homeTrash));
        ensureTrashFolder(homeTrash);
        return {homeTrash, path};
    }

    // Another file system: its own trash, so that the move stays a rename. The path is kept
    // relative to the top directory, which still holds when the volume is mounted elsewhere.
    const QString resolvedPath = joined(itemFolder, PathText::lastComponent(path).toString());
    QString recorded = resolvedPath;
    if (topDirectory == QLatin1String("/"))
        recorded = resolvedPath.mid(1);
    else if (resolvedPath.startsWith(topDirectory + QLatin1Char('/')))
        recorded = resolvedPath.mid(topDirectory.size() + 1);

    const QString sharedTrash = joined(topDirectory, QStringLiteral(".Trash"));
    if (isStickyRealFolder(sharedTrash)) {
        const QString ownFolder = joined(sharedTrash, currentUid());
        try {
            ensureTrashFolder(ownFolder);
            return {ownFolder, recorded};
        } catch (const PlatformError &) {
            // An administrator's .Trash we cannot use: the per-user folder below still works.
        }
    }
    const QString ownFolder = joined(topDirectory, QStringLiteral(".Trash-") + currentUid());
    ensureTrashFolder(ownFolder);
    return {ownFolder, recorded};
}

QString FreedesktopTrash::moveToTrash(const QString &path)
{
    const QString item = QDir::cleanPath(path);
    if (!QDir::isAbsolutePath(item) || item == QLatin1String("/"))
        throw PlatformError(QStringLiteral("Cannot move '%1' to the Trash: not the absolute path of an item").arg(path),
                            EINVAL);
    struct stat status {};
    if (::lstat(QFile::encodeName(item).constData(), &status) != 0)
        throw PlatformError::fromErrno(errno, QStringLiteral("Cannot move '%1' to the Trash").arg(path));

    const FileSystem::NameParts parts = FileSystem::splitName(item);
    const QString name = PathText::lastComponent(item).toString();
    const Destination destination = destinationFor(item, resolved(parts.folder));

    const QByteArray info = QByteArrayLiteral("[Trash Info]\nPath=")
                            + QFile::encodeName(destination.recordedPath).toPercentEncoding("/")
                            + QByteArrayLiteral("\nDeletionDate=")
                            + m_clock.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1()
                            + '\n';

    // The .trashinfo is created first and exclusively: whoever creates it owns the name, so
    // two programs trashing at once never pick the same one.
    for (qint64 number = 1;; ++number) {
        QString candidate = name;
        if (number > 1) {
            candidate = parts.baseName + QLatin1Char(' ') + QString::number(number);
            if (parts.extension)
                candidate += QLatin1Char('.') + *parts.extension;
        }
        const QString trashedPath = destination.trashFolder + QStringLiteral("/files/") + candidate;
        const QString infoPath = destination.trashFolder + QStringLiteral("/info/") + candidate + QStringLiteral(".trashinfo");
        struct stat taken {};
        if (::lstat(QFile::encodeName(trashedPath).constData(), &taken) == 0)
            continue; // an item left without its .trashinfo still holds its name
        if (!createExclusively(infoPath, info))
            continue;
        try {
            FileSystem::renameNoReplace(item, trashedPath);
        } catch (const PlatformError &error) {
            ::unlink(QFile::encodeName(infoPath).constData());
            if (error.code() == EEXIST)
                continue;
            throw;
        }
        return trashedPath;
    }
}

void FreedesktopTrash::forgetRestoredItem(const QString &trashedPath)
{
    const QString item = QDir::cleanPath(trashedPath);
    const QString name = PathText::lastComponent(item).toString();
    const QString filesFolder = parentOf(item);
    if (name.isEmpty() || PathText::lastComponent(filesFolder) != QLatin1String("files"))
        return;
    const QString trashFolder = parentOf(filesFolder);
    const QString trashName = PathText::lastComponent(trashFolder).toString();
    const bool isTrash = trashName == QLatin1String("Trash")
                         || trashName == QStringLiteral(".Trash-") + currentUid()
                         || (trashName == currentUid()
                             && PathText::lastComponent(parentOf(trashFolder)) == QLatin1String(".Trash"));
    if (!isTrash)
        return;
    // While the item is still in files/, its .trashinfo is all that says where it came from.
    struct stat status {};
    if (::lstat(QFile::encodeName(item).constData(), &status) == 0 || errno != ENOENT)
        return;
    ::unlink(QFile::encodeName(trashFolder + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo")).constData());
}

} // namespace halvane
