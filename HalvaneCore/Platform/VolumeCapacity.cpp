/*
 * Asks statvfs how much space is left for unprivileged writers and turns that into a byte count
 * that fits in qint64.
 */
#include "HalvaneCore/Platform/VolumeCapacity.h"

#include <limits>

#include <sys/statvfs.h>

#include <QFile>

namespace halvane {

std::optional<qint64> VolumeCapacity::availableBytes(const QString &path)
{
    struct statvfs facts {};
    if (::statvfs(QFile::encodeName(path).constData(), &facts) != 0)
        return std::nullopt;
    constexpr auto largest = static_cast<unsigned long long>(std::numeric_limits<qint64>::max());
    const unsigned long long blockSize = facts.f_frsize;
    // The check divides rather than multiplies, so it cannot overflow itself; a count past
    // qint64's range is capped at its maximum. A zero block size skips the check and gives zero
    // bytes.
    if (blockSize != 0 && facts.f_bavail > largest / blockSize)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(facts.f_bavail * blockSize);
}

} // namespace halvane
