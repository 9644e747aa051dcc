#pragma once

#include <QString>

namespace halvane {

// Byte counts as the desktop's file browser shows them: decimal units (1 KB = 1000 bytes),
// whole kilobytes, one decimal for megabytes, two for larger units, trailing zeros dropped.
// 0 → "Zero KB", 1 → "1 byte", 999 → "999 bytes", 1500 → "2 KB", 1500000 → "1.5 MB",
// 1073741824 → "1.07 GB". The decimal separator follows the default locale.
QString formattedByteCount(qint64 bytes);

} // namespace halvane
