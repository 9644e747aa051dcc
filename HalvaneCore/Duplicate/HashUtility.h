#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace halvane {

// Content fingerprints for the duplicate finder: SHA-256 digests written as 64 lower-case
// hexadecimal characters. Without state; safe on any thread. Each call opens, reads and
// closes its own read-only descriptor.
//
// A file that cannot be opened, or that fails to read part-way (a device error), gives an
// absent result, so that it drops out of its group like a missing file.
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

    // The same, on paths already encoded for the file system (the finder's hot path).
    static std::optional<QString> computePartialHashOfEncodedPath(const QByteArray &path, qint64 fileSize);
    static std::optional<QString> computeFullHashOfEncodedPath(const QByteArray &path);
};

} // namespace halvane
