#pragma once

#include <cstddef>

namespace halvane {

// Scratch memory taken straight from the system in whole pages and given back when the buffer
// goes. A thread's reading buffers would otherwise stay with its allocator pool, in memory,
// after the thread has ended. What the buffer held is not kept when it grows.
class PageBuffer final
{
public:
    PageBuffer() = default;
    ~PageBuffer();
    PageBuffer(const PageBuffer &) = delete;
    PageBuffer &operator=(const PageBuffer &) = delete;

    // At least size bytes; throws std::bad_alloc when the system has none.
    unsigned char *reserve(std::size_t size);
    // What the last reserve() gave.
    unsigned char *data() const { return m_data; }

private:
    void release();

    unsigned char *m_data = nullptr;
    std::size_t m_capacity = 0;
};

} // namespace halvane
