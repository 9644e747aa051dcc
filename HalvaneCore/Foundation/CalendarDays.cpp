#include "HalvaneCore/Foundation/CalendarDays.h"

namespace halvane {

qint64 CalendarDays::between(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    const QDateTime start = from.toLocalTime();
    const QDateTime end = to.toLocalTime();
    qint64 days = start.date().daysTo(end.date());
    // Counted toward zero: a day is whole only once its time of day is reached.
    if (days > 0 && start.addDays(days) > end)
        --days;
    else if (days < 0 && start.addDays(days) < end)
        ++days;
    return days;
}

} // namespace halvane
