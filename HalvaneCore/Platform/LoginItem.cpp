/*
 * Hands out one process-wide login item, the XDG autostart one, built on first use.
 */
#include "HalvaneCore/Platform/LoginItem.h"

#include "HalvaneCore/Platform/XdgAutostartLoginItem.h"

namespace halvane {

LoginItem &LoginItem::shared()
{
    static XdgAutostartLoginItem item;
    return item;
}

} // namespace halvane
