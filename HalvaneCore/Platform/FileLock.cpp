/*
 * Takes an exclusive flock on a lock file opened (created when missing, owner-only) in the
 * constructor and keeps its descriptor until destruction.
 */
#include "HalvaneCore/Platform/FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>

namespace halvane {

FileLock::FileLock(const QString &lockFilePath)
{
    const QByteArray path = QFile::encodeName(lockFilePath);
    m_descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_descriptor < 0)
        return;
    int result;
    do {
        result = ::flock(m_descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}

FileLock::~FileLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor); // closing releases the lock
}

} // namespace halvane
