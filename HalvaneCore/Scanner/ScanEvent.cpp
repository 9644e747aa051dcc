/*
 * Named constructors build each kind of event, filling only that kind's fields; the rest keep
 * zero, an empty path or no item.
 */
#include "HalvaneCore/Scanner/ScanEvent.h"

namespace halvane {

ScanEvent::ScanEvent(Kind kind)
    : m_kind(kind)
{
}

ScanEvent ScanEvent::progress(qint64 itemsScanned, qint64 bytesFound, QString currentPath)
{
    ScanEvent event(Kind::progress);
    event.m_count = itemsScanned;
    event.m_bytes = bytesFound;
    event.m_currentPath = std::move(currentPath);
    return event;
}

ScanEvent ScanEvent::itemDiscovered(FileItem item)
{
    ScanEvent event(Kind::itemDiscovered);
    event.m_item = std::move(item);
    return event;
}

// The totals go into the same count and bytes fields that progress events use.
ScanEvent ScanEvent::completed(qint64 totalItems, qint64 totalBytes)
{
    ScanEvent event(Kind::completed);
    event.m_count = totalItems;
    event.m_bytes = totalBytes;
    return event;
}

ScanEvent ScanEvent::cancelled()
{
    // Carries nothing but its kind.
    return ScanEvent(Kind::cancelled);
}

} // namespace halvane
