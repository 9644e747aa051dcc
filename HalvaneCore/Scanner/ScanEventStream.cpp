/*
 * Runs the producer on a jthread, gathers its events into local batches and moves each batch under
 * the mutex into a deque that next() and takeAvailable() drain. The condition variable wakes a
 * waiting consumer, and finish() marks the end after the last batch.
 */
#include "HalvaneCore/Scanner/ScanEventStream.h"

#include <pthread.h>

namespace halvane {

namespace {

constexpr std::size_t largestBatch = 256;
constexpr auto oldestEventInBatch = std::chrono::milliseconds(5);

} // namespace

ScanEventStream::ScanEventStream(Producer producer)
    : m_thread([this, producer = std::move(producer)](std::stop_token stopToken) {
        ::pthread_setname_np(::pthread_self(), "halvane-scan");
        std::vector<ScanEvent> batch;
        auto batchStarted = std::chrono::steady_clock::now();
        // The age is checked only when an event arrives, so a batch that stops growing waits for
        // the next event or for the producer's return.
        producer(stopToken, [&](ScanEvent event) {
            if (batch.empty())
                batchStarted = std::chrono::steady_clock::now();
            batch.push_back(std::move(event));
            if (batch.size() >= largestBatch || std::chrono::steady_clock::now() - batchStarted >= oldestEventInBatch)
                publish(batch);
        });
        // The remainder goes out before finish(), so the end is never seen ahead of the last
        // events.
        publish(batch);
        finish();
    })
{
}

ScanEventStream::~ScanEventStream()
{
    // Stop is requested first, so a producer that honours its token returns and the join does not
    // wait for a whole walk.
    m_thread.request_stop();
    if (m_thread.joinable())
        m_thread.join();
}

void ScanEventStream::publish(std::vector<ScanEvent> &batch)
{
    if (batch.empty())
        return;
    bool wake = false;
    {
        const std::lock_guard guard(m_mutex);
        for (ScanEvent &event : batch)
            m_events.push_back(std::move(event));
        // Notify only when a consumer sits in waitForEvents; the flag is read under the same mutex
        // it is set under.
        wake = m_consumerWaiting;
    }
    batch.clear();
    if (wake)
        m_available.notify_one();
}

void ScanEventStream::finish()
{
    {
        const std::lock_guard guard(m_mutex);
        m_producerEnded = true;
    }
    m_available.notify_all();
}

std::optional<ScanEvent> ScanEventStream::next()
{
    std::unique_lock lock(m_mutex);
    waitForEvents(lock, std::nullopt);
    // Empty here only after the producer has ended with nothing left.
    if (m_events.empty())
        return std::nullopt;
    ScanEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

QList<ScanEvent> ScanEventStream::takeAvailable(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    waitForEvents(lock, timeout);
    QList<ScanEvent> events;
    events.reserve(static_cast<qsizetype>(m_events.size()));
    for (ScanEvent &event : m_events)
        events.append(std::move(event));
    m_events.clear();
    return events;
}

void ScanEventStream::waitForEvents(std::unique_lock<std::mutex> &lock, std::optional<std::chrono::milliseconds> timeout)
{
    const auto ready = [this] { return !m_events.empty() || m_producerEnded; };
    m_consumerWaiting = true;
    if (timeout)
        m_available.wait_for(lock, *timeout, ready);
    else
        m_available.wait(lock, ready);
    m_consumerWaiting = false;
}

bool ScanEventStream::isFinished()
{
    const std::lock_guard guard(m_mutex);
    return m_producerEnded && m_events.empty();
}

void ScanEventStream::cancel()
{
    m_thread.request_stop();
}

} // namespace halvane
