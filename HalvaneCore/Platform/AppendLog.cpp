#include "HalvaneCore/Platform/AppendLog.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace halvane {

AppendLog::AppendLog(QString path)
    : m_path(std::move(path))
{
}

bool AppendLog::append(const QByteArray &line) const
{
    const int descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    // A line cut short by a writer that died must not swallow this one: start afresh.
    QByteArray buffer;
    struct stat status {};
    char last = '\n';
    if (::fstat(descriptor, &status) == 0 && status.st_size > 0
        && ::pread(descriptor, &last, 1, status.st_size - 1) == 1 && last != '\n') {
        buffer.append('\n');
    }
    // One write for the whole line, so lines of two writers never interleave.
    buffer.append(line).append('\n');
    qsizetype written = 0;
    while (written < buffer.size()) {
        const ssize_t result = ::write(descriptor, buffer.constData() + written, static_cast<size_t>(buffer.size() - written));
        if (result < 0 && errno == EINTR)
            continue;
        if (result <= 0) {
            ::close(descriptor);
            return false;
        }
        written += result;
    }
    return ::close(descriptor) == 0;
}

QByteArrayList AppendLog::readLines() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    QByteArrayList lines = content.split('\n');
    // split() leaves the text after the last newline: empty for a whole file, else a torn line.
    lines.removeLast();
    lines.removeAll(QByteArray());
    return lines;
}

qint64 AppendLog::size() const
{
    struct stat status {};
    if (::stat(QFile::encodeName(m_path).constData(), &status) != 0)
        return 0;
    return status.st_size;
}

bool AppendLog::clear() const
{
    return ::truncate(QFile::encodeName(m_path).constData(), 0) == 0 || errno == ENOENT;
}

} // namespace halvane
