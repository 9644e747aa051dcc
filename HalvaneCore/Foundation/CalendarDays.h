#pragma once

#include <QDateTime>

namespace halvane {

// Whole days between two times as the user's calendar counts them: the days between the
// local dates, less one when the time of day has not come round again; a part of a day
// does not count. Negative when to lies before from. 0 when either time is invalid.
class CalendarDays final
{
public:
    CalendarDays() = delete;

    static qint64 between(const QDateTime &from, const QDateTime &to);
};

} // namespace halvane
