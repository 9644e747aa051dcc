/*
 * Rate-limits a scan's event stream. A progress event becomes a status line only if 100 ms have
 * passed since the last one shown. Discovered items collect in m_pending until 25 are held or 100
 * ms have passed since the last flush. A completed or cancelled event flushes everything pending
 * together with its end marker. The two timestamps and the pending list carry over from one call
 * to the next.
 */
#include "HalvaneApp/Cleanup/ScanEventBatcher.h"

namespace halvane {

ScanEventBatcher::ScanEventBatcher(const QDateTime &start)
    : m_lastStatus(start)
    , m_lastFlush(start)
{
    m_pending.reserve(batchSize);
}

bool ScanEventBatcher::intervalPassed(const QDateTime &since, const QDateTime &now)
{
    return since.msecsTo(now) >= intervalMilliseconds;
}

ScanEventBatcher::Output ScanEventBatcher::handle(const ScanEvent &event, const QDateTime &now)
{
    Output output;
    switch (event.kind()) {
    case ScanEvent::Kind::progress:
        // A progress event that comes too soon is dropped for good, never shown later.
        if (intervalPassed(m_lastStatus, now)) {
            m_lastStatus = now;
            output.status = QStringLiteral("Scanning (%1 items): %2").arg(event.count()).arg(event.currentPath());
        }
        break;
    case ScanEvent::Kind::itemDiscovered:
        if (event.item())
            m_pending.append(*event.item());
        // With the last flush at 0 ms, the 25th pending item at 40 ms flushes by count, and a
        // single item at 120 ms flushes by time. The time is checked only when an event arrives,
        // so a lone pending item waits for the next item or the end event.
        if (m_pending.size() >= batchSize || intervalPassed(m_lastFlush, now)) {
            m_lastFlush = now;
            output.items = m_pending;
            m_pending.clear(); // keeps its capacity for the next batch
        }
        break;
    case ScanEvent::Kind::completed:
        output.items = m_pending;
        m_pending.clear();
        output.end = End::completed;
        output.status = QString();
        output.totalBytes = event.bytes();
        break;
    case ScanEvent::Kind::cancelled:
        output.items = m_pending;
        m_pending.clear();
        output.end = End::cancelled;
        output.status = QStringLiteral("Scan cancelled.");
        break;
    }
    return output;
}

} // namespace halvane
