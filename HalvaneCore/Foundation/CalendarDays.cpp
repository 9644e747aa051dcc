#include "HalvaneCore/Foundation/CalendarDays.h"

namespace halvane {

std::optional<qint64> CalendarDays::wholeDays(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    const QDateTime start = from.toLocalTime();
    const QDateTime end = to.toLocalTime();
    qint64 days = start.date().daysTo(end.date());
    // The date difference overshoots by one when the time of day has not come round yet.
    if (days > 0 && start.addDays(days) > end)
        --days;
    else if (days < 0 && start.addDays(days) < end)
        ++days;
    return days;
}

} // namespace halvane
