/*
 * Gives each scan its own ScanWalk, built with the clock's current time and run on its own
 * ScanEventStream thread.
 */
#include "HalvaneCore/Scanner/StorageScanner.h"

#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FastFolderSize.h"
#include "HalvaneCore/Scanner/ScanWalk.h"

namespace halvane {

StorageScanner::StorageScanner(Clock &clock, EntryHook beforeEachEntry)
    : m_clock(clock)
    , m_beforeEachEntry(std::move(beforeEachEntry))
{
}

StorageScanner &StorageScanner::shared()
{
    // The shared scanner uses the system clock and no entry hook.
    static StorageScanner scanner(Clock::system());
    return scanner;
}

const QSet<QString> &StorageScanner::blackHoleDirectoryNames()
{
    // Matched against a folder's name alone, at any depth.
    static const QSet<QString> names{
        QStringLiteral("node_modules"), QStringLiteral(".git"),   QStringLiteral("Pods"),
        QStringLiteral(".build"),       QStringLiteral("DerivedData"), QStringLiteral(".gradle"),
        QStringLiteral(".cargo"),       QStringLiteral("venv"),   QStringLiteral(".venv"),
        QStringLiteral("vendor"),
    };
    return names;
}

std::unique_ptr<ScanEventStream> StorageScanner::scan(const QStringList &folders, bool includeDeveloperCaches) const
{
    // The time is read once per scan, so every age in it is measured against one instant; the
    // shared_ptr keeps the walk alive inside the producer.
    auto walk = std::make_shared<ScanWalk>(folders, includeDeveloperCaches, m_clock.now(), m_beforeEachEntry);
    return std::make_unique<ScanEventStream>(
        [walk](std::stop_token stopToken, const ScanEventStream::Sink &send) { walk->run(stopToken, send); });
}

qint64 StorageScanner::fastFolderSizeAtPath(const QString &path)
{
    return FastFolderSize::atPath(path);
}

} // namespace halvane
