/*
 * Converts the schedule settings to and from JSON, delegating the frequency to ScheduleFrequency.
 */
#include "HalvaneCore/Scheduling/ScheduleSettings.h"

#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

ScheduleSettings::ScheduleSettings(bool isEnabled, ScheduleFrequency frequency, bool runApprovedRulesOnly,
                                   std::optional<QDateTime> lastRunDate)
    : m_isEnabled(isEnabled)
    , m_frequency(frequency)
    , m_runApprovedRulesOnly(runApprovedRulesOnly)
    , m_lastRunDate(std::move(lastRunDate))
{
}

QJsonObject ScheduleSettings::toJson() const
{
    QJsonObject object{
        {QStringLiteral("isEnabled"), m_isEnabled},
        {QStringLiteral("frequency"), m_frequency.toJson()},
        {QStringLiteral("runApprovedRulesOnly"), m_runApprovedRulesOnly},
    };
    // When there has been no run, the key is left out rather than written as null.
    json::insertOptional(object, QStringLiteral("lastRunDate"), m_lastRunDate);
    return object;
}

ScheduleSettings ScheduleSettings::fromJson(const QJsonObject &object)
{
    // A missing required key or a bad frequency throws. The coordinator's loader turns that into
    // the default settings.
    return ScheduleSettings(json::requireBool(object, QStringLiteral("isEnabled")),
                            ScheduleFrequency::fromJson(json::requireObject(object, QStringLiteral("frequency"))),
                            json::requireBool(object, QStringLiteral("runApprovedRulesOnly")),
                            json::optionalDate(object, QStringLiteral("lastRunDate")));
}

} // namespace halvane
