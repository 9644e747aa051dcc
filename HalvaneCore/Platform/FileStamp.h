#pragma once

#include <QString>

namespace halvane {

// What a file is, as far as telling whether someone replaced or changed it: device,
// inode, size and modification time in nanoseconds. Two stamps of a missing file are equal.
struct FileStamp
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;

    static FileStamp of(const QString &path);

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

} // namespace halvane
