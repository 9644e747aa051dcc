#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

namespace halvane {

// What one item is, read with a single statx call that does not follow a symbolic link.
struct ItemFacts
{
    bool isDirectory = false;
    bool isRegularFile = false;
    bool isSymbolicLink = false;
    qint64 size = 0;
    std::optional<QDateTime> created;  // absent where the file system keeps no birth time
    std::optional<QDateTime> modified;

    // Absent when the item cannot be read (nothing there, no permission).
    static std::optional<ItemFacts> of(const QString &path);
};

} // namespace halvane
