#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "HalvaneCore/Duplicate/HashUtility.h"
#include "HalvaneCore/Duplicate/Sha256.h"

namespace halvane {

// Splits files that agree on size and samples into sets of identical content by reading
// them together, chunk by chunk, and comparing their bytes: a set splits as soon as its
// files differ, and a file left alone is not read further. Each set keeps one running
// SHA-256 of its content (copied when a set splits), so every byte a set shares is hashed
// once, not once per copy. Identity is decided by the bytes themselves.
//
// At most a bounded number of files is open at a time and a bounded amount of memory is
// used, however many files the group holds.
class ContentComparison final
{
public:
    struct Member
    {
        std::size_t candidate; // the caller's number for the file
        HashUtility::SeenFile file;
    };
    struct Set
    {
        std::vector<std::size_t> candidates; // in the order the members were given
        Sha256::Value digest;
    };

    static constexpr std::size_t maximumOpenFiles = 256;
    static constexpr qint64 memoryBudget = 16 * 1024 * 1024;

    // members: files of one size. sampleDigest: the digest of their samples, used as the
    // content's digest when the sample covered the whole file (the bytes are compared
    // all the same). beforeOpen is called with a member's candidate number just before it
    // is first opened. Sets of two or more, in the order of their first members; absent when
    // a stop was requested (checked between chunks).
    static std::optional<std::vector<Set>> compare(const std::vector<Member> &members, qint64 size,
                                                   const Sha256::Value &sampleDigest, const std::stop_token &stop,
                                                   const std::function<void(std::size_t candidate)> &beforeOpen);
};

} // namespace halvane
