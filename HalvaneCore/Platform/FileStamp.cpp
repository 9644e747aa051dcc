/*
 * Fills a FileStamp from stat, following links; a failed stat gives the default stamp, so any two
 * unreadable paths compare equal.
 */
#include "HalvaneCore/Platform/FileStamp.h"

#include <sys/stat.h>

#include <QFile>

namespace halvane {

FileStamp FileStamp::of(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    // Seconds and nanoseconds become one count: 3 s and 250 ns give 3000000250.
    return FileStamp{true, static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino),
                     static_cast<qint64>(status.st_size),
                     static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

} // namespace halvane
