#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QString>

#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Scanner/ScanEvent.h"

namespace halvane {

// Turns a scan's events into what the cleanup screen publishes: a status line at most every
// 0.1 s, and the discovered items in batches of 25 or whatever arrived within 0.1 s, so that
// a scan of many thousands of files does not redraw the screen per file. A plain value, used
// on the thread that reads the stream; the caller supplies the time of each event.
class ScanEventBatcher final
{
public:
    static constexpr qsizetype batchSize = 25;
    static constexpr qint64 intervalMilliseconds = 100;

    enum class End { completed, cancelled };

    struct Output
    {
        // A new status line; absent when the event changes none.
        std::optional<QString> status;
        // Items to append to the shared list, in the order they were reported.
        QList<FileItem> items;
        // Set by the last event of a scan; items then holds everything still pending.
        std::optional<End> end;
        // The completion's total bytes.
        qint64 totalBytes = 0;

        bool isEmpty() const { return !status && items.isEmpty() && !end; }
    };

    // start: when the reader began taking events; both timers start there.
    explicit ScanEventBatcher(const QDateTime &start);

    Output handle(const ScanEvent &event, const QDateTime &now);

    qsizetype pendingCount() const { return m_pending.size(); }

private:
    static bool intervalPassed(const QDateTime &since, const QDateTime &now);

    QDateTime m_lastStatus;
    QDateTime m_lastFlush;
    QList<FileItem> m_pending;
};

} // namespace halvane
