/*
 * A move-only owner of one read-only descriptor. open() checks with fstat on the opened descriptor
 * that it is a regular file and records its device, inode and size as the Identity; openSeen()
 * opens without following links and keeps the file only when all three still match. readAt() and
 * read() both go through readFully, which retries interrupted calls and loops over short reads.
 */
#include "HalvaneCore/Platform/ReadOnlyFile.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvane {

ReadOnlyFile::ReadOnlyFile(int descriptor, Identity identity)
    : m_descriptor(descriptor)
    , m_identity(identity)
{
}

ReadOnlyFile::~ReadOnlyFile()
{
    // -1 marks a moved-from or empty object, which owns nothing to close.
    if (m_descriptor >= 0)
        ::close(m_descriptor); // a failure to close changes nothing for a reader
}

// The source is left at -1, so its destructor does not close the descriptor now owned here.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_identity(other.m_identity)
{
}

ReadOnlyFile &ReadOnlyFile::operator=(ReadOnlyFile &&other) noexcept
{
    // Without this check, moving into itself would close its own descriptor and keep the closed
    // number.
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_identity = other.m_identity;
    }
    return *this;
}

std::optional<ReadOnlyFile> ReadOnlyFile::open(const QByteArray &path, bool followLink)
{
    // O_NONBLOCK keeps a FIFO from stalling open, O_NOCTTY keeps a terminal from becoming the
    // controlling one, O_CLOEXEC keeps children from inheriting it, and O_NOFOLLOW makes open fail
    // when the last component is a link.
    const int descriptor =
        ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
    if (descriptor < 0)
        return std::nullopt;
    struct stat facts {};
    // fstat on the descriptor checks the file actually opened, not whatever the path names a
    // moment later.
    if (::fstat(descriptor, &facts) != 0 || !S_ISREG(facts.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    // The flag only mattered for opening: reads of a regular file ignore it.
    return ReadOnlyFile(descriptor, Identity{facts.st_dev, facts.st_ino, static_cast<qint64>(facts.st_size)});
}

std::optional<ReadOnlyFile> ReadOnlyFile::openSeen(const QByteArray &path, const Identity &seen)
{
    std::optional<ReadOnlyFile> file = open(path, false);
    // The size counts too, so a file that was appended to since it was seen is refused.
    if (file && (file->m_identity.device != seen.device || file->m_identity.inode != seen.inode
                 || file->m_identity.size != seen.size))
        return std::nullopt;
    return file;
}

namespace {

// Calls readSome(into, length) until length bytes are read or the file ends; the bytes read,
// or -1 on an error.
template<typename ReadSome>
qint64 readFully(void *buffer, qint64 length, ReadSome readSome)
{
    qint64 total = 0;
    auto *bytes = static_cast<unsigned char *>(buffer);
    while (total < length) {
        // done is passed so pread can move its offset forward after a short read.
        const ssize_t count = readSome(bytes + total, static_cast<size_t>(length - total), total);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // Zero bytes means end of file: a total below length is returned as it is.
        if (count == 0)
            break;
        total += count;
    }
    return total;
}

} // namespace

qint64 ReadOnlyFile::readAt(qint64 offset, void *buffer, qint64 length) const
{
    return readFully(buffer, length, [this, offset](unsigned char *into, size_t count, qint64 done) {
        // pread leaves the shared file position alone, so readAt does not move where read
        // continues.
        return ::pread(m_descriptor, into, count, static_cast<off_t>(offset + done));
    });
}

qint64 ReadOnlyFile::read(void *buffer, qint64 length) const
{
    return readFully(buffer, length,
                     [this](unsigned char *into, size_t count, qint64) { return ::read(m_descriptor, into, count); });
}

void ReadOnlyFile::adviseSequential() const
{
    ::posix_fadvise(m_descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
}

} // namespace halvane
