#pragma once

#include <optional>

#include <QDateTime>

namespace halvane {

// Whole days between two times as the user's calendar counts them: the days that can be
// added to from, in the local time zone, without passing to (so a day across a clock change
// is 23 or 25 hours). A part of a day does not count; to before from gives a negative count.
class CalendarDays final
{
public:
    CalendarDays() = delete;

    // Absent when either time is invalid.
    static std::optional<qint64> wholeDays(const QDateTime &from, const QDateTime &to);
};

} // namespace halvane
