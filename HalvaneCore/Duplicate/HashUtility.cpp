#include "HalvaneCore/Duplicate/HashUtility.h"

#include <array>
#include <cerrno>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <QFile>

namespace halvane {

namespace {

class Descriptor final
{
public:
    explicit Descriptor(const QByteArray &path)
        : m_descriptor(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY))
    {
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

private:
    int m_descriptor;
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

bool feedSample(int descriptor, EVP_MD_CTX *digest)
{
    std::array<unsigned char, HashUtility::sampleSize> buffer{};
    const qint64 count = readFully(descriptor, buffer.data(), HashUtility::sampleSize);
    if (count < 0)
        return false;
    return EVP_DigestUpdate(digest, buffer.data(), static_cast<size_t>(count)) == 1;
}

} // namespace

std::optional<QString> HashUtility::computePartialHash(const QString &path, qint64 fileSize)
{
    return computePartialHashOfEncodedPath(QFile::encodeName(path), fileSize);
}

std::optional<QString> HashUtility::computeFullHash(const QString &path)
{
    return computeFullHashOfEncodedPath(QFile::encodeName(path));
}

std::optional<QString> HashUtility::computePartialHashOfEncodedPath(const QByteArray &path, qint64 fileSize)
{
    const Descriptor file(path);
    if (!file.isOpen())
        return std::nullopt;
    const Digest digest = startDigest();
    if (!digest || !feedSample(file.get(), digest.get()))
        return std::nullopt;
    if (fileSize >= tailThreshold) {
        if (::lseek(file.get(), static_cast<off_t>(fileSize - sampleSize), SEEK_SET) >= 0) {
            if (!feedSample(file.get(), digest.get()))
                return std::nullopt;
        }
    }
    return finish(digest.get());
}

std::optional<QString> HashUtility::computeFullHashOfEncodedPath(const QByteArray &path)
{
    const Descriptor file(path);
    if (!file.isOpen())
        return std::nullopt;
    const Digest digest = startDigest();
    if (!digest)
        return std::nullopt;
    ::posix_fadvise(file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    std::vector<unsigned char> buffer(static_cast<std::size_t>(chunkSize));
    while (true) {
        const qint64 count = readFully(file.get(), buffer.data(), chunkSize);
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        if (EVP_DigestUpdate(digest.get(), buffer.data(), static_cast<size_t>(count)) != 1)
            return std::nullopt;
        if (count < chunkSize)
            break;
    }
    return finish(digest.get());
}

} // namespace halvane
