#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include <QList>
#include <QStringList>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Cleanup/CleanupController.h"
#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Scanner/ScanEvent.h"
#include "HalvaneCore/Scanner/ScanEventStream.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/ManualClock.h"
#include "support/RecordingTrash.h"
#include "support/TemporaryHome.h"

namespace halvane::testing {

// The main thread's queue, run by the test: the controller's threads post into it and the
// test decides when the posted steps happen.
class HandDrivenQueue final
{
public:
    void post(std::function<void()> task)
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }

    // Runs what is queued now; returns how many ran.
    int runPending()
    {
        std::deque<std::function<void()>> tasks;
        {
            const std::lock_guard lock(m_mutex);
            tasks.swap(m_tasks);
        }
        for (auto &task : tasks)
            task();
        return int(tasks.size());
    }

    // Runs posted steps until done() holds; false when it does not within the time.
    bool runUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            if (runPending() == 0) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return true;
    }

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_tasks;
};

// A clock that moves on by a fixed step each time it is read, so a scan's reader sees
// events spaced in time in the order it reads them, whatever the threads do.
class SteppingClock final : public Clock
{
public:
    explicit SteppingClock(qint64 stepMilliseconds)
        : m_step(stepMilliseconds)
    {
    }

    QDateTime now() const override { return m_start.addMSecs(m_step * m_reads++); }

private:
    const QDateTime m_start = QDateTime(QDate(2026, 3, 14), QTime(9, 0), QTimeZone::utc());
    const qint64 m_step;
    mutable std::atomic<qint64> m_reads = 0;
};

// Holds a scripted scan at one point until the test lets it go on.
class Gate final
{
public:
    void open()
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

    // False when the scan was stopped while waiting.
    bool wait(const std::stop_token &stop)
    {
        std::unique_lock lock(m_mutex);
        while (!m_open && !stop.stop_requested())
            m_changed.wait_for(lock, std::chrono::milliseconds(5));
        return m_open;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

inline FileItem makeItem(const QString &name, qint64 size, ScanCategory category,
                         std::optional<RiskLabel> risk = std::nullopt)
{
    const QDateTime when(QDate(2025, 1, 2), QTime(3, 4), QTimeZone::utc());
    return FileItem(QUuid::createUuid(), QStringLiteral("/home/ada/") + name, name, size, when, when, std::nullopt,
                    category, risk, std::nullopt, false);
}

inline QList<ScanEvent> discovered(const QList<FileItem> &items)
{
    QList<ScanEvent> events;
    for (const FileItem &item : items)
        events.append(ScanEvent::itemDiscovered(item));
    return events;
}

// A controller over fakes: scripted scans, a Trash function the test sets, a journal in a
// temporary home, fixed disk figures and the hand-driven queue.
struct CleanupFixture
{
    explicit CleanupFixture(Clock &scanClock)
        : controller(appState, journal, scanClock, services())
    {
    }
    CleanupFixture()
        : CleanupFixture(clock)
    {
    }

    CleanupController::Services services()
    {
        CleanupController::Services result;
        result.managedFolders = [this] { return folders; };
        result.scan = [this](const QStringList &given, bool includeDeveloperCaches) {
            scannedFolders.append(given);
            developerCachesAsked = includeDeveloperCaches;
            ++scanCount;
            return std::make_unique<ScanEventStream>(
                [this](std::stop_token stop, const ScanEventStream::Sink &sink) {
                    for (const ScanEvent &event : script)
                        sink(event);
                    if (gated) {
                        // The stream hands over what is older than a few milliseconds with
                        // the next event: one more event makes the scripted ones visible.
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        sink(ScanEvent::progress(0, 0, QString()));
                    }
                    if (gated && gate.wait(stop)) {
                        for (const ScanEvent &event : afterGate)
                            sink(event);
                    }
                });
        };
        result.moveToTrash = [this](const QString &path, const std::optional<QStringList> &) {
            if (moveToTrash)
                return moveToTrash(path);
            trash.trashed.append(path);
            return QStringLiteral("/trash/files/") + path.section(QLatin1Char('/'), -1);
        };
        result.diskCapacity = [this] { return capacity; };
        result.reveal = [this](const QString &path) { revealed.append(path); };
        result.postToMainThread = [this](std::function<void()> task) { queue.post(std::move(task)); };
        return result;
    }

    // Starts a scan of the script and runs it to its end.
    bool scanToEnd()
    {
        controller.startScan();
        return queue.runUntil([this] { return !appState.isScanning(); });
    }

    TemporaryHome home;
    ManualClock clock;
    RecordingTrash trash;
    UndoJournal journal{trash, clock, home.makeFolder(QStringLiteral("journal"))};
    AppState appState;
    HandDrivenQueue queue;
    QStringList folders{QStringLiteral("/home/ada/Downloads")};
    QList<ScanEvent> script;
    bool gated = false;
    Gate gate;
    QList<ScanEvent> afterGate;
    std::function<QString(const QString &)> moveToTrash;
    CleanupController::DiskCapacity capacity{500'000'000'000, 120'000'000'000};
    QList<QStringList> scannedFolders;
    bool developerCachesAsked = false;
    std::atomic<int> scanCount = 0;
    QStringList revealed;
    CleanupController controller; // last: its threads use everything above
};

} // namespace halvane::testing
