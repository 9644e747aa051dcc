#pragma once

#include <optional>
#include <stop_token>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace halvane {

// Content fingerprints for the duplicate finder: SHA-256 digests written as 64 lower-case
// hexadecimal characters. Without state; safe on any thread. Each call opens, reads and
// closes its own read-only descriptor.
//
// A file that cannot be opened, that is not a regular file (a pipe or a device would block
// or never end), or that fails to read part-way (a device error), gives an absent result,
// so that it drops out of its group like a missing file.
class HashUtility final
{
public:
    HashUtility() = delete;

    static constexpr qint64 sampleSize = 16384;
    // Only files at least this large get a tail sample; below it the head covers enough.
    static constexpr qint64 tailThreshold = 2 * sampleSize + 1;
    static constexpr qint64 chunkSize = 65536;

    // The digest of the first 16384 bytes and, for a size of 32769 or more, of the 16384
    // bytes that end at fileSize. The tail position comes from the size the caller knows,
    // not from the file's current length; a failed seek leaves the tail out.
    static std::optional<QString> computePartialHash(const QString &path, qint64 fileSize);
    // The digest of the whole content, read in 65536-byte chunks.
    static std::optional<QString> computeFullHash(const QString &path);

    // The file a walk saw: only that regular file is read (same device, inode and size),
    // never past that size, so a file replaced meanwhile by a pipe, a device or a link, or
    // changed in size, drops out instead of blocking or reading forever.
    struct SeenFile
    {
        QByteArray path; // encoded for the file system
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
    };
    // The finder's forms. The full one checks stopToken between chunks and gives no result
    // once a stop is requested.
    static std::optional<QString> computePartialHash(const SeenFile &file);
    static std::optional<QString> computeFullHash(const SeenFile &file, std::stop_token stopToken);
};

} // namespace halvane
