#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "HalvaneCore/Duplicate/HashUtility.h"
#include "HalvaneCore/Duplicate/Sha256.h"
#include "HalvaneCore/Platform/PageBuffer.h"

namespace halvane {

// Splits files that agree on size and samples into sets of identical content by reading
// them together, chunk by chunk, and comparing their bytes: a set splits as soon as its
// files differ, and a file left alone is not read further. Each set keeps one running
// SHA-256 of its content (copied when a set splits), so every byte a set shares is hashed
// once, not once per copy. Identity is decided by the bytes themselves.
//
// The work comes in parts: a part is a set of files equal so far, read from where it stands.
// The parts a part splits into are independent of each other, so several threads may read
// them. At most a bounded number of files is open and a bounded amount of memory is used
// per part, however many files it holds.
class ContentComparison final
{
public:
    struct Member
    {
        std::size_t candidate; // the caller's number for the file
        HashUtility::SeenFile file;
        bool opened = false;   // the caller was told before it was first opened
    };
    struct Set
    {
        std::vector<std::size_t> candidates; // in the order the members were given
        Sha256::Value digest;
    };
    struct Part
    {
        qint64 size = 0;
        std::vector<Member> members;  // in the caller's order
        qint64 offset = 0;            // compared up to here
        Sha256 digest;                // of the bytes before offset
    };
    using Hook = std::function<void(std::size_t candidate)>;

    static constexpr std::size_t maximumOpenFiles = 256;
    // Per reading thread: a pair of files is read 64 KiB at a time, 16 files 16 KiB at a time;
    // larger groups are sorted by a hash of each chunk instead of by its bytes in memory.
    static constexpr qint64 memoryBudget = 256 * 1024;

    // Reads the part to its end, or until it falls apart, reading into scratch (one per
    // thread, kept from part to part). The parts it splits into are handed to split, for
    // anyone to read; a part read to its end is handed to finished as a set. beforeFirstOpen
    // is called with a member's number just before the member is first opened. False when a
    // stop was requested (checked between chunks).
    static bool readPart(Part part, const std::stop_token &stop, PageBuffer &scratch, const Hook &beforeFirstOpen,
                         const std::function<void(Part &&)> &split, const std::function<void(Set &&)> &finished);

    // A whole group on the calling thread: its sets of two or more, in the order of their
    // first members; absent when a stop was requested.
    static std::optional<std::vector<Set>> compare(const std::vector<Member> &members, qint64 size,
                                                   const std::stop_token &stop, const Hook &beforeFirstOpen);
};

} // namespace halvane
