/*
 * Opens an absolute folder path as an O_PATH descriptor without following any symbolic link. The
 * first way is openat2 with RESOLVE_NO_SYMLINKS; the second walks the path component by component
 * with openat and O_NOFOLLOW. Both ways go through open(), which rejects relative paths and turns
 * a failure into PlatformError, reporting ELOOP as a folder that changed.
 */
#include "HalvaneCore/Platform/OpenedFolder.h"

#include <cerrno>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>

#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/PlatformError.h"

namespace halvane {

namespace {

// O_PATH gives a handle meant as the base of later at-calls without reading the folder; O_CLOEXEC
// keeps it out of child programs.
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

int openWithOpenat2(const QByteArray &path)
{
    open_how how{};
    how.flags = folderFlags;
    how.resolve = RESOLVE_NO_SYMLINKS;
    return static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how));
}

// For kernels (or sandboxes) without openat2: one component at a time, none followed.
int openComponentByComponent(const QByteArray &path)
{
    // Starts from the root, so every component, the first one included, is opened relative to a
    // folder already held.
    int folder = ::open("/", folderFlags);
    if (folder < 0)
        return -1;
    for (const QByteArray &component : path.split('/')) {
        // Empty pieces come from the leading slash or from doubled slashes: "/a//b" opens a, then
        // b.
        if (component.isEmpty())
            continue;
        const int next = ::openat(folder, component.constData(), folderFlags | O_NOFOLLOW);
        if (next < 0) {
            int code = errno;
            struct stat status {};
            // With O_DIRECTORY, a link fails as ENOTDIR rather than as ELOOP. The component is
            // checked here, and a link is reported as ELOOP, the code openat2 gives.
            if (::fstatat(folder, component.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode))
                code = ELOOP;
            ::close(folder);
            // Set after close, because close may change errno.
            errno = code;
            return -1;
        }
        ::close(folder);
        folder = next;
    }
    return folder;
}

} // namespace

OpenedFolder::OpenedFolder(int descriptor, QString path)
    : m_descriptor(descriptor)
    , m_path(std::move(path))
{
}

OpenedFolder::~OpenedFolder()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

OpenedFolder::OpenedFolder(OpenedFolder &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_path(std::move(other.m_path))
{
}

OpenedFolder &OpenedFolder::operator=(OpenedFolder &&other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

OpenedFolder OpenedFolder::openWithoutLinks(const QString &canonicalPath)
{
    return open(canonicalPath, [](const QByteArray &bytes) {
        const int descriptor = openWithOpenat2(bytes);
        // EPERM is taken as a sandbox refusing the unknown call. Any other error, ELOOP included,
        // stands as it is.
        if (descriptor < 0 && (errno == ENOSYS || errno == EPERM))
            return openComponentByComponent(bytes);
        return descriptor;
    });
}

OpenedFolder OpenedFolder::openWithoutLinksStepByStep(const QString &canonicalPath)
{
    return open(canonicalPath, &openComponentByComponent);
}

OpenedFolder OpenedFolder::open(const QString &canonicalPath, int (*openBytes)(const QByteArray &))
{
    if (!canonicalPath.startsWith(QLatin1Char('/')))
        throw PlatformError(QStringLiteral("Cannot open '%1': not an absolute path").arg(canonicalPath), EINVAL);
    const int descriptor = openBytes(QFile::encodeName(canonicalPath));
    if (descriptor < 0) {
        // Saved first, because building the message may change errno.
        const int code = errno;
        throw PlatformError::fromErrno(code, code == ELOOP
                                                 ? QStringLiteral("The folder '%1' changed while it was used").arg(canonicalPath)
                                                 : QStringLiteral("Cannot open the folder '%1'").arg(canonicalPath));
    }
    return OpenedFolder(descriptor, canonicalPath);
}

OpenedFolder OpenedFolder::openResolved(const QString &path)
{
    // Cleared so that a resolver failing without setting errno reports ENOENT rather than a stale
    // code.
    errno = 0;
    const std::optional<QString> resolved = FileSystem::resolvedPath(path);
    if (!resolved)
        throw PlatformError::fromErrno(errno ? errno : ENOENT, QStringLiteral("Cannot open the folder '%1'").arg(path));
    return openWithoutLinks(*resolved);
}

} // namespace halvane
