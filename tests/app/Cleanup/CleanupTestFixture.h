#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <QList>
#include <QStringList>

#include "HalvaneApp/AppState.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"
#include "HalvaneApp/Cleanup/CleanupController.h"
#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Scanner/ScanEvent.h"
#include "HalvaneCore/Scanner/ScanEventStream.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/ManualClock.h"
#include "support/RecordingTrash.h"
#include "support/TemporaryHome.h"

namespace halvane::testing {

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

// A controller over the window's fake services: scripted scans, a Trash function the test
// sets, a journal in a temporary folder and fixed disk figures. Its work comes back through
// the event loop, which the test serves.
struct CleanupFixture : FakeAppServices
{
    explicit CleanupFixture(Clock &scanClock)
        : controller(servicesWith(scanClock))
    {
    }
    CleanupFixture()
        : controller(servicesWith(clock))
    {
    }

    AppServices servicesWith(Clock &scanClock)
    {
        managedFolders = {QStringLiteral("/home/ada/Downloads")};
        scan = [this](const QStringList &given, bool includeDeveloperCaches) {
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
        moveToTrash = [this](const QString &path, const std::optional<QStringList> &) {
            if (trashFunction)
                return trashFunction(path);
            trash.trashed.append(path);
            return QStringLiteral("/trash/files/") + path.section(QLatin1Char('/'), -1);
        };
        serviceClock = &scanClock;
        return services();
    }

    // Starts a scan of the script and runs it to its end.
    bool scanToEnd()
    {
        controller.startScan();
        return processEventsUntil([this] { return !appState.isScanning(); });
    }

    QList<ScanEvent> script;
    bool gated = false;
    Gate gate;
    QList<ScanEvent> afterGate;
    std::function<QString(const QString &)> trashFunction;
    QList<QStringList> scannedFolders;
    bool developerCachesAsked = false;
    std::atomic<int> scanCount = 0;
    CleanupController controller; // last: its work uses everything above
};

} // namespace halvane::testing
