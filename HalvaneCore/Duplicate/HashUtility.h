#pragma once

#include <optional>
#include <stop_token>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "HalvaneCore/Platform/ReadOnlyFile.h"

namespace halvane {

// Content fingerprints for the duplicate finder: SHA-256 digests written as 64 lower-case
// hexadecimal characters. Without state; safe on any thread.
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
    // The finder's samples are smaller: they only sort files into candidates, and whatever
    // they miss the byte comparison finds.
    static constexpr qint64 keySampleSize = 4096;
    static constexpr qint64 keyTailThreshold = 2 * keySampleSize + 1;

    // The digest of the first 16384 bytes and, for a size of 32769 or more, of the 16384
    // bytes that end at fileSize. The tail position comes from the size the caller knows,
    // not from the file's current length; beyond the end of the file it holds no bytes.
    static std::optional<QString> computePartialHash(const QString &path, qint64 fileSize);
    // The digest of the whole content, read in 65536-byte chunks.
    static std::optional<QString> computeFullHash(const QString &path);

    // A file a walk saw: only that regular file is read (same device, inode and size,
    // links not followed), never past that size.
    struct SeenFile
    {
        QByteArray path; // encoded for the file system
        ReadOnlyFile::Identity identity;
    };
    // The finder's sorting key for a head and a tail sample of keySampleSize bytes (the tail
    // from keyTailThreshold on): a fast 64-bit hash, not a digest.
    // The finder only sorts files by it; whether files are equal is decided later by their
    // bytes, and the digest it reports is the SHA-256 of the whole content.
    static std::optional<quint64> sampleKey(const SeenFile &file);
};

} // namespace halvane
