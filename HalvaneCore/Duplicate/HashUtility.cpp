/*
 * Computes SHA-256 fingerprints, either of a file's head and tail samples or of its whole content,
 * plus a cheap 64-bit sorting key taken from smaller samples. Every file is opened through
 * ReadOnlyFile, and any failed open or read becomes an absent result.
 */
#include "HalvaneCore/Duplicate/HashUtility.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include <QFile>

#include "HalvaneCore/Duplicate/Sha256.h"

namespace halvane {

namespace {

bool feedSample(const ReadOnlyFile &file, qint64 offset, Sha256 &digest, qint64 length)
{
    std::array<unsigned char, HashUtility::sampleSize> buffer;
    // Reads at most sampleSize bytes, or fewer when length is smaller or the file ends early; only
    // the bytes actually read go into the digest.
    const qint64 count = file.readAt(offset, buffer.data(), std::min(length, HashUtility::sampleSize));
    if (count < 0)
        return false;
    digest.update(buffer.data(), static_cast<std::size_t>(count));
    return true;
}

// headLimit: how much of the head may be read (a seen file is never read past its size).
std::optional<Sha256::Value> partialDigestOf(const ReadOnlyFile &file, qint64 fileSize, qint64 headLimit,
                                             Sha256 &digest)
{
    digest.reset();
    if (!feedSample(file, 0, digest, headLimit))
        return std::nullopt;
    // For fileSize 40000 the head covers bytes 0 to 16383 and the tail covers 23616 to 39999.
    // Below 32769 the tail would overlap or adjoin the head, so only the head is used.
    if (fileSize >= HashUtility::tailThreshold && !feedSample(file, fileSize - HashUtility::sampleSize, digest,
                                                              HashUtility::sampleSize))
        return std::nullopt;
    return digest.finish();
}

} // namespace

std::optional<QString> HashUtility::computePartialHash(const QString &path, qint64 fileSize)
{
    const std::optional<ReadOnlyFile> file = ReadOnlyFile::open(QFile::encodeName(path), true);
    if (!file)
        return std::nullopt;
    Sha256 digest;
    const std::optional<Sha256::Value> value = partialDigestOf(*file, fileSize, sampleSize, digest);
    return value ? std::optional(Sha256::hex(*value)) : std::nullopt;
}

std::optional<QString> HashUtility::computeFullHash(const QString &path)
{
    const std::optional<ReadOnlyFile> file = ReadOnlyFile::open(QFile::encodeName(path), true);
    if (!file)
        return std::nullopt;
    file->adviseSequential();
    Sha256 digest;
    std::vector<unsigned char> buffer(static_cast<std::size_t>(chunkSize));
    while (true) {
        const qint64 count = file->read(buffer.data(), chunkSize);
        if (count < 0)
            return std::nullopt;
        digest.update(buffer.data(), static_cast<std::size_t>(count));
        // Only a read shorter than chunkSize ends the loop, so a length that is an exact multiple
        // of 65536 takes one more, shorter read.
        if (count < chunkSize)
            break;
    }
    return Sha256::hex(digest.finish());
}

std::optional<quint64> HashUtility::sampleKey(const SeenFile &seen)
{
    const std::optional<ReadOnlyFile> file = ReadOnlyFile::openSeen(seen.path, seen.identity);
    if (!file)
        return std::nullopt;
    const qint64 size = seen.identity.size;
    std::array<char, 2 * keySampleSize> buffer;
    const qint64 head = file->readAt(0, buffer.data(), std::min(size, keySampleSize));
    if (head < 0)
        return std::nullopt;
    qint64 tail = 0;
    // The tail is placed right after the head in the buffer. For size 10000 the key hashes 4096
    // bytes from offset 0 followed by 4096 from offset 5904; for size 8192 or less only the head
    // is hashed.
    if (size >= keyTailThreshold
        && (tail = file->readAt(size - keySampleSize, buffer.data() + head, keySampleSize)) < 0)
        return std::nullopt;
    return std::hash<std::string_view>{}(std::string_view(buffer.data(), static_cast<std::size_t>(head + tail)));
}

} // namespace halvane
