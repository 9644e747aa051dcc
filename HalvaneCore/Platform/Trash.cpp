/*
 * Gives every caller one freedesktop Trash, built on the first call with the system clock.
 */
#include "HalvaneCore/Platform/Trash.h"

#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"

namespace halvane {

Trash &Trash::shared()
{
    static FreedesktopTrash trash(Clock::system());
    return trash;
}

} // namespace halvane
