#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QFile>
#include <QString>

namespace halvane::testing {

// Sets the item's access and modification dates to when (whole seconds), without following
// a link; false when that fails.
[[nodiscard]] inline bool setModificationDate(const QString &path, const QDateTime &when)
{
    const timespec date{static_cast<time_t>(when.toSecsSinceEpoch()), 0};
    const timespec times[2] = {date, date};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace halvane::testing
