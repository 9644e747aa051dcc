/*
 * Keeps one anonymous private mapping, replaces it with a larger one on demand, and unmaps it on
 * destruction.
 */
#include "HalvaneCore/Platform/PageBuffer.h"

#include <new>

#include <sys/mman.h>

namespace halvane {

PageBuffer::~PageBuffer()
{
    release();
}

unsigned char *PageBuffer::reserve(std::size_t size)
{
    if (size <= m_capacity)
        return m_data;
    // Unmapped before the larger mapping is made, so old contents are lost and a failed mmap
    // leaves the buffer empty.
    release();
    void *mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<unsigned char *>(mapped);
    m_capacity = size;
    return m_data;
}

void PageBuffer::release()
{
    if (m_data)
        ::munmap(m_data, m_capacity);
    m_data = nullptr;
    m_capacity = 0;
}

} // namespace halvane
