#pragma once

#include <functional>
#include <memory>

#include <QSet>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Scanner/ScanEventStream.h"

namespace halvane {

class Clock;

// Walks the folders it is given and streams every removable file, and every cache folder
// as one item with the size of its contents, each with its category and risk label. Never
// changes anything on disk. Scans run on threads of their own and may overlap.
//
// Events: progress every 25 counted files and just before each folder item, each item as
// it is found, then exactly one completed or cancelled, and the stream ends.
class StorageScanner final
{
public:
    // Called on the scan's thread before each entry is handled; tests pause a walk with it.
    using EntryHook = std::function<void(const QString &path)>;

    explicit StorageScanner(Clock &clock, EntryHook beforeEachEntry = {});
    StorageScanner(const StorageScanner &) = delete;
    StorageScanner &operator=(const StorageScanner &) = delete;

    static StorageScanner &shared();

    // Folders the scan never enters.
    static const QSet<QString> &blackHoleDirectoryNames();

    std::unique_ptr<ScanEventStream> scan(const QStringList &folders, bool includeDeveloperCaches) const;

    static qint64 fastFolderSizeAtPath(const QString &path);

private:
    Clock &m_clock;
    EntryHook m_beforeEachEntry;
};

} // namespace halvane
