#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>

namespace halvane {

// How often scheduled cleanups run: daily, weekly, monthly, or whenever free space on the
// home volume falls below a threshold in GB (units of 1,073,741,824 bytes). Compared by case
// and, for the low-space case, by threshold; the screens use it as a picker value.
class ScheduleFrequency final
{
public:
    enum class Kind {
        daily,
        weekly,
        monthly,
        onLowDiskSpace,
    };

    static constexpr qint64 bytesPerGB = Q_INT64_C(1073741824);
    // The largest threshold whose byte count fits a signed 64-bit integer.
    static constexpr qint64 maximumThresholdGB = Q_INT64_C(8589934591);

    static ScheduleFrequency daily();
    static ScheduleFrequency weekly();
    static ScheduleFrequency monthly();
    static ScheduleFrequency onLowDiskSpace(qint64 thresholdGB);

    Kind kind() const { return m_kind; }
    // The threshold of onLowDiskSpace; 0 for the other cases.
    qint64 thresholdGB() const { return m_thresholdGB; }
    // The threshold in bytes; a stored threshold above maximumThresholdGB counts as the
    // largest byte count rather than overflowing.
    qint64 thresholdBytes() const;

    // "Daily", "Weekly", "Monthly", "When Free Space < 15 GB".
    QString displayName() const;

    // An object with one key, the case name, whose value is an object: empty, or holding
    // "thresholdGB" for onLowDiskSpace.
    QJsonObject toJson() const;
    // Keys other than the four case names are ignored; none or more than one of them throws
    // JsonError "Invalid number of keys found, expected one.".
    static ScheduleFrequency fromJson(const QJsonObject &object);

    friend bool operator==(const ScheduleFrequency &, const ScheduleFrequency &) = default;

private:
    ScheduleFrequency(Kind kind, qint64 thresholdGB);

    Kind m_kind;
    qint64 m_thresholdGB;
};

size_t qHash(const ScheduleFrequency &frequency, size_t seed = 0);

} // namespace halvane
