#include "HalvaneCore/Duplicate/HashUtility.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <QFile>

namespace halvane {

namespace {

// A read-only descriptor on a regular file. Opened without blocking (a pipe would block in
// open), then checked: anything but a regular file is closed again at once.
class Descriptor final
{
public:
    Descriptor(const QByteArray &path, bool followLink)
        : m_descriptor(::open(path.constData(),
                              O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW)))
    {
        if (m_descriptor < 0)
            return;
        if (::fstat(m_descriptor, &m_facts) != 0 || !S_ISREG(m_facts.st_mode)) {
            ::close(m_descriptor);
            m_descriptor = -1;
            return;
        }
        // Reads of a regular file never block; the flag only mattered for opening.
        ::fcntl(m_descriptor, F_SETFL, ::fcntl(m_descriptor, F_GETFL) & ~O_NONBLOCK);
    }
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor); // a failure to close changes nothing for a reader
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    int get() const { return m_descriptor; }
    // The file the walk saw, still with the size it had.
    bool is(const HashUtility::SeenFile &file) const
    {
        return isOpen() && m_facts.st_dev == file.device && m_facts.st_ino == file.inode
            && static_cast<qint64>(m_facts.st_size) == file.size;
    }

private:
    int m_descriptor;
    struct stat m_facts {};
};

struct DigestDeleter
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};
using Digest = std::unique_ptr<EVP_MD_CTX, DigestDeleter>;

Digest startDigest()
{
    Digest digest(EVP_MD_CTX_new());
    if (digest && EVP_DigestInit_ex(digest.get(), EVP_sha256(), nullptr) != 1)
        digest.reset();
    return digest;
}

std::optional<QString> finish(EVP_MD_CTX *digest)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> bytes{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(digest, bytes.data(), &length) != 1)
        return std::nullopt;
    static constexpr char digits[] = "0123456789abcdef";
    QString text(static_cast<qsizetype>(length) * 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (unsigned int index = 0; index < length; ++index) {
        *out++ = QLatin1Char(digits[bytes[index] >> 4]);
        *out++ = QLatin1Char(digits[bytes[index] & 0x0f]);
    }
    return text;
}

// Reads up to length bytes at the current position into buffer; the count read (short only
// at the end of the file), or -1 on a read error.
qint64 readFully(int descriptor, unsigned char *buffer, qint64 length)
{
    qint64 total = 0;
    while (total < length) {
        const ssize_t count = ::read(descriptor, buffer + total, static_cast<size_t>(length - total));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (count == 0)
            break;
        total += count;
    }
    return total;
}

bool feedSample(int descriptor, EVP_MD_CTX *digest, qint64 length = HashUtility::sampleSize)
{
    std::array<unsigned char, HashUtility::sampleSize> buffer{};
    const qint64 count = readFully(descriptor, buffer.data(), std::min(length, HashUtility::sampleSize));
    if (count < 0)
        return false;
    return EVP_DigestUpdate(digest, buffer.data(), static_cast<size_t>(count)) == 1;
}

} // namespace

namespace {

// headLimit: how much of the head may be read (a seen file is never read past its size).
std::optional<QString> partialHashOf(const Descriptor &file, qint64 fileSize, qint64 headLimit)
{
    const Digest digest = startDigest();
    if (!digest || !feedSample(file.get(), digest.get(), headLimit))
        return std::nullopt;
    if (fileSize >= HashUtility::tailThreshold) {
        if (::lseek(file.get(), static_cast<off_t>(fileSize - HashUtility::sampleSize), SEEK_SET) >= 0) {
            if (!feedSample(file.get(), digest.get()))
                return std::nullopt;
        }
    }
    return finish(digest.get());
}

// The digest of the file's content up to limit bytes (all of it when absent). A stop
// request between chunks ends it without a result.
std::optional<QString> fullHashOf(const Descriptor &file, std::optional<qint64> limit, const std::stop_token &stop)
{
    const Digest digest = startDigest();
    if (!digest)
        return std::nullopt;
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    std::vector<unsigned char> buffer(static_cast<std::size_t>(HashUtility::chunkSize));
    qint64 total = 0;
    while (!limit || total < *limit) {
        if (stop.stop_requested())
            return std::nullopt;
        const qint64 wanted = limit ? std::min(HashUtility::chunkSize, *limit - total) : HashUtility::chunkSize;
        const qint64 count = readFully(file.get(), buffer.data(), wanted);
        if (count < 0)
            return std::nullopt;
        if (EVP_DigestUpdate(digest.get(), buffer.data(), static_cast<size_t>(count)) != 1)
            return std::nullopt;
        total += count;
        if (count < wanted)
            break;
    }
    // A file that shrank while it was read is not the file that was seen.
    if (limit && total != *limit)
        return std::nullopt;
    return finish(digest.get());
}

} // namespace

std::optional<QString> HashUtility::computePartialHash(const QString &path, qint64 fileSize)
{
    const Descriptor file(QFile::encodeName(path), true);
    if (!file.isOpen())
        return std::nullopt;
    return partialHashOf(file, fileSize, sampleSize);
}

std::optional<QString> HashUtility::computeFullHash(const QString &path)
{
    const Descriptor file(QFile::encodeName(path), true);
    if (!file.isOpen())
        return std::nullopt;
    return fullHashOf(file, std::nullopt, {});
}

std::optional<QString> HashUtility::computePartialHash(const SeenFile &seen)
{
    const Descriptor file(seen.path, false);
    if (!file.is(seen))
        return std::nullopt;
    return partialHashOf(file, seen.size, seen.size);
}

std::optional<QString> HashUtility::computeFullHash(const SeenFile &seen, std::stop_token stopToken)
{
    const Descriptor file(seen.path, false);
    if (!file.is(seen))
        return std::nullopt;
    return fullHashOf(file, seen.size, stopToken);
}

} // namespace halvane
