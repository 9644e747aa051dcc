/*
 * Wraps an OpenSSL digest context behind a small interface, resetting every context with the one
 * method sha256Method fetches. Copies duplicate the context's running state, moves hand the
 * context over, and hex turns the 32-byte result into text.
 */
#include "HalvaneCore/Duplicate/Sha256.h"

#include <new>

#include <openssl/evp.h>

namespace halvane {

namespace {

// Fetched once: an implicit fetch on every start costs more than hashing a small file.
const EVP_MD *sha256Method()
{
    static const EVP_MD *method = [] {
        const EVP_MD *fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        // When the explicit fetch fails, the built-in SHA-256 method is used instead.
        return fetched ? fetched : EVP_sha256();
    }();
    return method;
}

} // namespace

void Sha256::ContextDeleter::operator()(evp_md_ctx_st *context) const
{
    EVP_MD_CTX_free(context);
}

Sha256::Sha256()
    : m_context(EVP_MD_CTX_new())
{
    if (!m_context)
        throw std::bad_alloc();
    reset();
}

Sha256::~Sha256() = default;
Sha256::Sha256(Sha256 &&) noexcept = default;
Sha256 &Sha256::operator=(Sha256 &&) noexcept = default;

Sha256::Sha256(const Sha256 &other)
    : m_context(EVP_MD_CTX_new())
{
    if (!m_context || EVP_MD_CTX_copy_ex(m_context.get(), other.m_context.get()) != 1)
        throw std::bad_alloc();
}

Sha256 &Sha256::operator=(const Sha256 &other)
{
    // Self-assignment is skipped; otherwise the existing context is overwritten with the other's
    // state.
    if (this != &other && EVP_MD_CTX_copy_ex(m_context.get(), other.m_context.get()) != 1)
        throw std::bad_alloc();
    return *this;
}

void Sha256::reset()
{
    EVP_DigestInit_ex(m_context.get(), sha256Method(), nullptr);
}

void Sha256::update(const void *data, std::size_t length)
{
    EVP_DigestUpdate(m_context.get(), data, length);
}

Sha256::Value Sha256::finish()
{
    Value value{};
    unsigned int length = 0;
    // For SHA-256 this fills all 32 bytes of value; the length written back is not used.
    EVP_DigestFinal_ex(m_context.get(), value.data(), &length);
    return value;
}

QString Sha256::hex(const Value &value)
{
    static constexpr char digits[] = "0123456789abcdef";
    QString text(static_cast<qsizetype>(value.size()) * 2, Qt::Uninitialized);
    QChar *out = text.data();
    // The high half of each byte comes first, so a byte 0xa7 becomes "a7".
    for (const unsigned char byte : value) {
        *out++ = QLatin1Char(digits[byte >> 4]);
        *out++ = QLatin1Char(digits[byte & 0x0f]);
    }
    return text;
}

} // namespace halvane
