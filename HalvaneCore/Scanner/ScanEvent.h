#pragma once

#include <optional>

#include <QString>

#include "HalvaneCore/Models/FileItem.h"

namespace halvane {

// One event of a storage scan's stream.
class ScanEvent final
{
public:
    enum class Kind {
        progress,       // itemsScanned, bytesFound, currentPath (a last path component)
        itemDiscovered, // item
        completed,      // totalItems, totalBytes
        cancelled,
    };

    static ScanEvent progress(qint64 itemsScanned, qint64 bytesFound, QString currentPath);
    static ScanEvent itemDiscovered(FileItem item);
    static ScanEvent completed(qint64 totalItems, qint64 totalBytes);
    static ScanEvent cancelled();

    Kind kind() const { return m_kind; }
    // progress: the count so far; completed: the final count.
    qint64 count() const { return m_count; }
    // progress: the bytes found so far; completed: the final total.
    qint64 bytes() const { return m_bytes; }
    const QString &currentPath() const { return m_currentPath; }
    // Present for itemDiscovered only.
    const std::optional<FileItem> &item() const { return m_item; }

private:
    explicit ScanEvent(Kind kind);

    Kind m_kind;
    qint64 m_count = 0;
    qint64 m_bytes = 0;
    QString m_currentPath;
    std::optional<FileItem> m_item;
};

} // namespace halvane
