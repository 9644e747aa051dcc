/*
 * Passes chunks through a ring of four slots to one hashing thread. The caller fills the slot
 * after the queued ones, the thread hashes the oldest, and both share m_first and m_queued under
 * one mutex.
 */
#include "HalvaneCore/Duplicate/DigestPipe.h"

#include <cstring>

namespace halvane {

DigestPipe::DigestPipe(Sha256 &digest)
    : m_digest(digest)
    , m_thread([this] { hash(); })
{
}

DigestPipe::~DigestPipe()
{
    {
        const std::lock_guard guard(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    m_thread.join(); // after what was fed is hashed
}

void DigestPipe::feed(const unsigned char *chunk, std::size_t length)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queued < slotCount; });
    // The hashing thread only reads the slots fed; this one is the caller's until counted.
    Slot &slot = m_slots[(m_first + m_queued) % slotCount];
    lock.unlock();
    std::memcpy(slot.buffer.reserve(length), chunk, length);
    slot.length = length;
    lock.lock();
    ++m_queued;
    lock.unlock();
    // One condition variable serves every wait, so all waiters are woken: the hashing thread,
    // drain, and a blocked feed.
    m_changed.notify_all();
}

void DigestPipe::drain()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queued == 0; });
}

void DigestPipe::hash()
{
    while (true) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queued > 0 || m_closing; });
        // Returns only when closing finds nothing queued, so every chunk fed is hashed first.
        if (m_queued == 0)
            return;
        const Slot &slot = m_slots[m_first];
        lock.unlock();
        m_digest.update(slot.buffer.data(), slot.length);
        lock.lock();
        // Wraps the ring, e.g. slot 3 is followed by (3 + 1) % 4 = 0.
        m_first = (m_first + 1) % slotCount;
        --m_queued;
        lock.unlock();
        m_changed.notify_all();
    }
}

} // namespace halvane
