/*
 * Builds one history entry and converts it to and from JSON, with display strings for its size and
 * date.
 */
#include "HalvaneCore/Storage/CleanupRunSummary.h"

#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/DateFormatter.h"
#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

CleanupRunSummary::CleanupRunSummary(QUuid runId, QDateTime timestamp, qint64 itemCount, qint64 totalBytes,
                                     bool isRestored)
    : m_runId(runId)
    , m_timestamp(std::move(timestamp))
    , m_itemCount(itemCount)
    , m_totalBytes(totalBytes)
    , m_isRestored(isRestored)
{
}

QString CleanupRunSummary::formattedSize() const
{
    // Uses the same byte-count formatter as the scheduled-run notification, so both show sizes
    // alike.
    return formattedByteCount(m_totalBytes);
}

QString CleanupRunSummary::formattedDate() const
{
    return DateFormatter::mediumDateShortTime(m_timestamp);
}

QJsonObject CleanupRunSummary::toJson() const
{
    // Writes every field, including a run that was never restored, because fromJson requires all
    // five keys.
    return QJsonObject{
        {QStringLiteral("runId"), json::fromUuid(m_runId)},
        {QStringLiteral("timestamp"), json::fromDate(m_timestamp)},
        {QStringLiteral("itemCount"), m_itemCount},
        {QStringLiteral("totalBytes"), m_totalBytes},
        {QStringLiteral("isRestored"), m_isRestored},
    };
}

CleanupRunSummary CleanupRunSummary::fromJson(const QJsonObject &object)
{
    // A missing or mistyped key among the five throws JsonError; no field has a default.
    return CleanupRunSummary(json::requireUuid(object, QStringLiteral("runId")),
                             json::requireDate(object, QStringLiteral("timestamp")),
                             json::requireInt64(object, QStringLiteral("itemCount")),
                             json::requireInt64(object, QStringLiteral("totalBytes")),
                             json::requireBool(object, QStringLiteral("isRestored")));
}

} // namespace halvane
