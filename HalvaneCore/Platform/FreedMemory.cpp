/*
 * Asks glibc to trim its heaps; elsewhere the call does nothing.
 */
#include "HalvaneCore/Platform/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace halvane {

void FreedMemory::returnToSystem()
{
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

} // namespace halvane
