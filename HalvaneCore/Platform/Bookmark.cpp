/*
 * Writes and reads the tokens Bookmark hands out. create makes the path absolute and clean, stats
 * it, and streams a magic number, a version byte, the path's bytes, the device and the inode.
 * resolve reads these fields back in the same order, rejects any token that breaks the layout, and
 * stats the path again to compare its identity with the recorded one.
 */
#include "HalvaneCore/Platform/Bookmark.h"

#include <cerrno>

#include <sys/stat.h>

#include <QDataStream>
#include <QDir>
#include <QFile>

#include "HalvaneCore/Platform/PlatformError.h"

namespace halvane {

namespace {

// "HVBK" and a version, so that a later layout can tell old tokens apart.
constexpr quint32 tokenMagic = 0x4856424b;
constexpr quint8 tokenVersion = 1;
// Pinned so that a token written now is read back with the same encoding, even if Qt's default
// stream format changes later.
constexpr QDataStream::Version streamVersion = QDataStream::Qt_6_0;

} // namespace

QByteArray Bookmark::create(const QString &resolvedPath)
{
    // An empty path stays empty instead of becoming the current folder, so it is reported below as
    // ENOENT.
    const QString path =
        resolvedPath.isEmpty() ? QString() : QDir::cleanPath(QDir::current().absoluteFilePath(resolvedPath));
    // The path is kept as the bytes the system uses, so any file name comes back unchanged.
    const QByteArray pathBytes = QFile::encodeName(path);
    struct stat status {};
    // stat follows links, so the device and inode recorded belong to the link's target.
    if (path.isEmpty() || ::stat(pathBytes.constData(), &status) != 0) {
        const int code = path.isEmpty() ? ENOENT : errno;
        throw PlatformError::fromErrno(code, QStringLiteral("Could not make a bookmark for \"%1\"").arg(path));
    }

    QByteArray token;
    QDataStream stream(&token, QIODevice::WriteOnly);
    stream.setVersion(streamVersion);
    stream << tokenMagic << tokenVersion << pathBytes << quint64(status.st_dev) << quint64(status.st_ino);
    return token;
}

std::optional<Bookmark::Resolution> Bookmark::resolve(const QByteArray &token)
{
    QDataStream stream(token);
    stream.setVersion(streamVersion);
    quint32 magic = 0;
    quint8 version = 0;
    stream >> magic >> version;
    if (stream.status() != QDataStream::Ok || magic != tokenMagic || version != tokenVersion)
        return std::nullopt;
    QByteArray pathBytes;
    quint64 device = 0;
    quint64 inode = 0;
    stream >> pathBytes >> device >> inode;
    // A token with trailing bytes, a relative path or an embedded NUL is rejected; constData()
    // would cut the path at a NUL before stat sees it.
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || !pathBytes.startsWith('/')
        || pathBytes.contains('\0'))
        return std::nullopt;

    struct stat status {};
    if (::stat(pathBytes.constData(), &status) != 0)
        return std::nullopt;
    // The path still exists, but stat reports a different device or inode than was recorded, so
    // the caller should call create again.
    const bool isStale = quint64(status.st_dev) != device || quint64(status.st_ino) != inode;
    return Resolution{QFile::decodeName(pathBytes), isStale};
}

} // namespace halvane
