#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include <QString>

struct evp_md_ctx_st;

namespace halvane {

// A running SHA-256 digest (OpenSSL's, which uses the CPU's SHA instructions). Copying a
// digest copies its state: a group of equal files that splits part-way carries on with one
// digest per part, without hashing what came before again.
class Sha256 final
{
public:
    using Value = std::array<unsigned char, 32>;

    Sha256();
    ~Sha256();
    Sha256(const Sha256 &other);
    Sha256 &operator=(const Sha256 &other);
    Sha256(Sha256 &&) noexcept;
    Sha256 &operator=(Sha256 &&) noexcept;

    // Starts again from no data, keeping the context.
    void reset();
    void update(const void *data, std::size_t length);
    // The digest of everything fed since the start; the digest cannot be fed after.
    Value finish();

    // Each byte as two lower-case hexadecimal digits: 64 characters.
    static QString hex(const Value &value);

private:
    struct ContextDeleter
    {
        void operator()(evp_md_ctx_st *context) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextDeleter> m_context;
};

} // namespace halvane
