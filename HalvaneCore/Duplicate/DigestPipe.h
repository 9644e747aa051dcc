#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "HalvaneCore/Duplicate/Sha256.h"
#include "HalvaneCore/Platform/PageBuffer.h"

namespace halvane {

// Feeds a digest on a thread of its own, a few chunks behind whoever hands them over: while
// a large file is hashed, the reading and comparing of the chunks after go on. What is fed
// is copied, so the caller may reuse its buffer at once. The digest holds everything fed
// once drain() returns, and when the pipe is gone.
class DigestPipe final
{
public:
    explicit DigestPipe(Sha256 &digest);
    ~DigestPipe();
    DigestPipe(const DigestPipe &) = delete;
    DigestPipe &operator=(const DigestPipe &) = delete;

    // Waits while every slot is taken.
    void feed(const unsigned char *chunk, std::size_t length);
    // Waits until everything fed is in the digest.
    void drain();

private:
    static constexpr std::size_t slotCount = 4;

    struct Slot
    {
        PageBuffer buffer;
        std::size_t length = 0;
    };

    void hash();

    Sha256 &m_digest;
    std::array<Slot, slotCount> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_first = 0;  // the oldest slot fed and not yet hashed
    std::size_t m_queued = 0; // slots fed and not yet hashed
    bool m_closing = false;
    std::jthread m_thread; // last: started when the rest is ready
};

} // namespace halvane
