#pragma once

#include <optional>

#include <QString>

namespace halvane {

// The capacity of the volume (file system) that holds a path.
class VolumeCapacity final
{
public:
    VolumeCapacity() = delete;

    // The bytes an ordinary user can still write there (statvfs: f_bavail × f_frsize);
    // absent when the file system cannot be asked.
    static std::optional<qint64> availableBytes(const QString &path);
};

} // namespace halvane
