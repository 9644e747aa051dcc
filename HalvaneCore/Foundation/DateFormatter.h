#pragma once

#include <QDateTime>
#include <QString>

namespace halvane {

// Dates in the user's locale and time zone, in the medium or short date style.
// ICU does the formatting: QLocale has no medium style.
class DateFormatter final
{
public:
    DateFormatter() = delete;

    // "Dec 14, 2026, 2:10 PM" in English (United States).
    static QString mediumDateShortTime(const QDateTime &date);
    // "12/14/26, 2:10 PM" in English (United States).
    static QString shortDateShortTime(const QDateTime &date);
    // "Dec 14, 2026" in English (United States).
    static QString mediumDate(const QDateTime &date);
    // By a fixed pattern in the Unicode date field syntax ("yyyy-MM (MMMM)" gives
    // "2024-03 (March)" in English), with the locale's calendar and month names.
    static QString withPattern(const QDateTime &date, const QString &pattern);
};

} // namespace halvane
