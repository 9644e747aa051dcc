#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>

#include "HalvaneCore/Scheduling/ScheduleFrequency.h"

namespace halvane {

// The user's settings for scheduled cleanups. A plain value, copied between layers; the
// default is off, weekly, approved rules only, never run.
class ScheduleSettings final
{
public:
    explicit ScheduleSettings(bool isEnabled = false, ScheduleFrequency frequency = ScheduleFrequency::weekly(),
                              bool runApprovedRulesOnly = true, std::optional<QDateTime> lastRunDate = std::nullopt);

    bool isEnabled() const { return m_isEnabled; }
    const ScheduleFrequency &frequency() const { return m_frequency; }
    // Kept for the settings screen; no run reads it.
    bool runApprovedRulesOnly() const { return m_runApprovedRulesOnly; }
    // The end of the last completed scheduled run.
    const std::optional<QDateTime> &lastRunDate() const { return m_lastRunDate; }

    void setEnabled(bool isEnabled) { m_isEnabled = isEnabled; }
    void setFrequency(ScheduleFrequency frequency) { m_frequency = frequency; }
    void setRunApprovedRulesOnly(bool only) { m_runApprovedRulesOnly = only; }
    void setLastRunDate(std::optional<QDateTime> date) { m_lastRunDate = std::move(date); }

    // Keys are the field names; "lastRunDate" is left out when absent.
    QJsonObject toJson() const;
    // "isEnabled", "frequency" and "runApprovedRulesOnly" are required; "lastRunDate" may be
    // missing or null. Throws JsonError.
    static ScheduleSettings fromJson(const QJsonObject &object);

    friend bool operator==(const ScheduleSettings &, const ScheduleSettings &) = default;

private:
    bool m_isEnabled;
    ScheduleFrequency m_frequency;
    bool m_runApprovedRulesOnly;
    std::optional<QDateTime> m_lastRunDate;
};

} // namespace halvane
