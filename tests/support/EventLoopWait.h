#pragma once

#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace halvane::testing {

// Serves the event loop until done() holds; false when it did not within the time.
[[nodiscard]] inline bool processEventsUntil(const std::function<bool()> &done, int timeoutMilliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.hasExpired(timeoutMilliseconds))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    return true;
}

} // namespace halvane::testing
