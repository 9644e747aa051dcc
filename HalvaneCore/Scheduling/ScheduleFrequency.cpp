/*
 * Builds the four schedule frequencies, converts the low-space threshold to bytes without
 * overflow, and maps frequencies to and from a JSON object keyed by case name. caseNames is the
 * one table that both serialization directions and caseName read.
 */
#include "HalvaneCore/Scheduling/ScheduleFrequency.h"

#include <array>
#include <limits>

#include <QHashFunctions>

#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

namespace {

const QString thresholdKey = QStringLiteral("thresholdGB");

struct CaseName
{
    ScheduleFrequency::Kind kind;
    const char *name;
};

// caseName indexes this array by the numeric value of Kind, so the entries must stay in the enum's
// order.
constexpr std::array<CaseName, 4> caseNames{{
    {ScheduleFrequency::Kind::daily, "daily"},
    {ScheduleFrequency::Kind::weekly, "weekly"},
    {ScheduleFrequency::Kind::monthly, "monthly"},
    {ScheduleFrequency::Kind::onLowDiskSpace, "onLowDiskSpace"},
}};

QString caseName(ScheduleFrequency::Kind kind)
{
    return QString::fromLatin1(caseNames[static_cast<std::size_t>(kind)].name);
}

} // namespace

ScheduleFrequency::ScheduleFrequency(Kind kind, qint64 thresholdGB)
    : m_kind(kind)
    , m_thresholdGB(thresholdGB)
{
}

ScheduleFrequency ScheduleFrequency::daily()
{
    return ScheduleFrequency(Kind::daily, 0);
}

ScheduleFrequency ScheduleFrequency::weekly()
{
    return ScheduleFrequency(Kind::weekly, 0);
}

ScheduleFrequency ScheduleFrequency::monthly()
{
    return ScheduleFrequency(Kind::monthly, 0);
}

ScheduleFrequency ScheduleFrequency::onLowDiskSpace(qint64 thresholdGB)
{
    return ScheduleFrequency(Kind::onLowDiskSpace, thresholdGB);
}

// A threshold beyond ±maximumThresholdGB is clamped to the qint64 extremes before multiplying, so
// the product cannot overflow. For example, 15 gives 15 × 1073741824 = 16106127360.
qint64 ScheduleFrequency::thresholdBytes() const
{
    if (m_thresholdGB > maximumThresholdGB)
        return std::numeric_limits<qint64>::max();
    if (m_thresholdGB < -maximumThresholdGB)
        return std::numeric_limits<qint64>::min();
    return m_thresholdGB * bytesPerGB;
}

QString ScheduleFrequency::displayName() const
{
    switch (m_kind) {
    case Kind::daily:
        return QStringLiteral("Daily");
    case Kind::weekly:
        return QStringLiteral("Weekly");
    case Kind::monthly:
        return QStringLiteral("Monthly");
    case Kind::onLowDiskSpace:
        break;
    }
    // Only the low-space case gets here, and it prints the threshold in GB as a plain integer.
    return QStringLiteral("When Free Space < %1 GB").arg(m_thresholdGB);
}

QJsonObject ScheduleFrequency::toJson() const
{
    QJsonObject payload;
    // Other cases write an empty payload, for example {"weekly":{}}. The low-space case writes
    // {"onLowDiskSpace":{"thresholdGB":15}}.
    if (m_kind == Kind::onLowDiskSpace)
        payload.insert(thresholdKey, m_thresholdGB);
    return QJsonObject{{caseName(m_kind), payload}};
}

ScheduleFrequency ScheduleFrequency::fromJson(const QJsonObject &object)
{
    std::optional<Kind> found;
    int count = 0;
    // Counts how many of the four case names are present as keys. {"daily":{},"weekly":{}} gives
    // two and throws.
    for (const CaseName &entry : caseNames) {
        if (object.contains(QLatin1String(entry.name))) {
            found = entry.kind;
            ++count;
        }
    }
    if (count != 1)
        throw JsonError::typeMismatch(QString(), QStringLiteral("Invalid number of keys found, expected one."));
    const QString name = caseName(*found);
    const QJsonObject payload = json::requireObject(object, name);
    if (*found == Kind::onLowDiskSpace)
        return onLowDiskSpace(json::requireInt64(payload, thresholdKey));
    // For the cases other than low-space, the payload must be an object, but its contents are
    // ignored.
    return ScheduleFrequency(*found, 0);
}

size_t qHash(const ScheduleFrequency &frequency, size_t seed)
{
    // Hashes the same two fields that the defaulted == compares, so equal frequencies hash alike.
    return qHashMulti(seed, static_cast<int>(frequency.kind()), frequency.thresholdGB());
}

} // namespace halvane
