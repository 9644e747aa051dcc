/*
 * Gives a ScheduleError its kind and a user-facing description.
 */
#include "HalvaneCore/Scheduling/ScheduleError.h"

namespace halvane {

ScheduleError::ScheduleError(Kind kind)
    : m_kind(kind)
{
}

QString ScheduleError::description() const
{
    switch (m_kind) {
    case Kind::storedRulesUnreadable:
        break;
    }
    return QStringLiteral("The saved cleanup rules could not be read, so the scheduled cleanup ran no rule.");
}

} // namespace halvane
