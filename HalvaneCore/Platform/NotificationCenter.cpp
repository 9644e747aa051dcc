/*
 * Returns one process-wide notification center, the freedesktop one, built on first use.
 */
#include "HalvaneCore/Platform/NotificationCenter.h"

#include "HalvaneCore/Platform/FreedesktopNotificationCenter.h"

namespace halvane {

NotificationCenter &NotificationCenter::current()
{
    static FreedesktopNotificationCenter center;
    return center;
}

} // namespace halvane
