#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include <QList>

#include "HalvaneCore/Scanner/ScanEvent.h"

namespace halvane {

// The events of one scan, in order, from a producer running on a thread of its own. The
// buffer is unbounded: the producer never waits for the consumer. Events are handed over in
// small batches (at most a few milliseconds old), so that a fast walk does not wake the
// consumer for every file. Cancelling the stream, or destroying it, stops the producer;
// destruction waits for it to end.
class ScanEventStream final
{
public:
    // What the producer does: it emits events through the sink until its work is done or
    // the stop token asks it to stop. The stream ends when the producer returns.
    using Sink = std::function<void(ScanEvent)>;
    using Producer = std::function<void(std::stop_token, const Sink &)>;

    explicit ScanEventStream(Producer producer);
    ~ScanEventStream();
    ScanEventStream(const ScanEventStream &) = delete;
    ScanEventStream &operator=(const ScanEventStream &) = delete;

    // The next event, waiting for it; absent once the stream has ended and is drained.
    std::optional<ScanEvent> next();
    // Every event available now, waiting at most timeout for the first one. Empty when none
    // came in time or the stream has ended (see isFinished()).
    QList<ScanEvent> takeAvailable(std::chrono::milliseconds timeout);
    // True once the producer has ended and every event has been taken.
    bool isFinished();
    void cancel();

private:
    void publish(std::vector<ScanEvent> &batch);
    void finish();
    void waitForEvents(std::unique_lock<std::mutex> &lock, std::optional<std::chrono::milliseconds> timeout);

    std::mutex m_mutex;
    std::condition_variable m_available;
    std::deque<ScanEvent> m_events;
    bool m_producerEnded = false;
    bool m_consumerWaiting = false;
    std::jthread m_thread; // last: started once the rest exists, joined first
};

} // namespace halvane
