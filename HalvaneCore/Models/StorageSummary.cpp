/*
 * Holds the disk figures shown on screen and turns them into text, fractions and JSON. The getters
 * only format or divide the stored numbers. toJson writes the breakdown under category raw values,
 * and fromJson reads it back by mapping each key through the category's raw-value lookup before
 * the five totals are read.
 */
#include "HalvaneCore/Models/StorageSummary.h"

#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

namespace {

// Shared by both fraction getters. A total of zero or below gives 0 instead of being divided by;
// otherwise 250 of 1000 bytes gives 0.25.
double fractionOfTotal(qint64 bytes, qint64 total)
{
    if (total < 1)
        return 0.0;
    return static_cast<double>(bytes) / static_cast<double>(total);
}

} // namespace

StorageSummary::StorageSummary(qint64 totalDiskBytes, qint64 freeDiskBytes, qint64 usedDiskBytes,
                               qint64 reclaimableBytes, qint64 lifetimeReclaimedBytes,
                               QMap<ScanCategory, qint64> categoryBreakdown)
    : m_totalDiskBytes(totalDiskBytes)
    , m_freeDiskBytes(freeDiskBytes)
    , m_usedDiskBytes(usedDiskBytes)
    , m_reclaimableBytes(reclaimableBytes)
    , m_lifetimeReclaimedBytes(lifetimeReclaimedBytes)
    , m_categoryBreakdown(std::move(categoryBreakdown))
{
}

QString StorageSummary::formattedTotal() const { return formattedByteCount(m_totalDiskBytes); }
QString StorageSummary::formattedFree() const { return formattedByteCount(m_freeDiskBytes); }
QString StorageSummary::formattedUsed() const { return formattedByteCount(m_usedDiskBytes); }
QString StorageSummary::formattedReclaimable() const { return formattedByteCount(m_reclaimableBytes); }
QString StorageSummary::formattedLifetimeReclaimed() const { return formattedByteCount(m_lifetimeReclaimedBytes); }

double StorageSummary::usedPercentage() const
{
    return fractionOfTotal(m_usedDiskBytes, m_totalDiskBytes);
}

double StorageSummary::reclaimablePercentage() const
{
    return fractionOfTotal(m_reclaimableBytes, m_totalDiskBytes);
}

QJsonObject StorageSummary::toJson() const
{
    QJsonObject breakdown;
    // The map iterates in category order, but each key is written as the raw value, so fromJson
    // can read the object back by exact name.
    for (auto it = m_categoryBreakdown.cbegin(); it != m_categoryBreakdown.cend(); ++it)
        breakdown.insert(ScanCategories::rawValue(it.key()), it.value());
    return QJsonObject{
        {QStringLiteral("totalDiskBytes"), m_totalDiskBytes},
        {QStringLiteral("freeDiskBytes"), m_freeDiskBytes},
        {QStringLiteral("usedDiskBytes"), m_usedDiskBytes},
        {QStringLiteral("reclaimableBytes"), m_reclaimableBytes},
        {QStringLiteral("lifetimeReclaimedBytes"), m_lifetimeReclaimedBytes},
        {QStringLiteral("categoryBreakdown"), breakdown},
    };
}

StorageSummary StorageSummary::fromJson(const QJsonObject &object)
{
    const QString breakdownKey = QStringLiteral("categoryBreakdown");
    const QJsonObject breakdown = json::requireObject(object, breakdownKey);
    QMap<ScanCategory, qint64> categoryBreakdown;
    for (auto it = breakdown.constBegin(); it != breakdown.constEnd(); ++it) {
        // Each entry is read under a dotted key such as "categoryBreakdown.logs", so both the
        // category text and its byte count are checked under the entry's full path.
        const QString key = breakdownKey + QLatin1Char('.') + it.key();
        const ScanCategory category = json::toEnum(QJsonValue(it.key()), key, ScanCategories::fromRawValue);
        categoryBreakdown.insert(category, json::toInt64(it.value(), key));
    }
    // The five totals are read as constructor arguments, and C++ leaves their evaluation order
    // unspecified, so when several totals are missing, which one fails first is not fixed. The
    // breakdown is always read before them.
    return StorageSummary(json::requireInt64(object, QStringLiteral("totalDiskBytes")),
                          json::requireInt64(object, QStringLiteral("freeDiskBytes")),
                          json::requireInt64(object, QStringLiteral("usedDiskBytes")),
                          json::requireInt64(object, QStringLiteral("reclaimableBytes")),
                          json::requireInt64(object, QStringLiteral("lifetimeReclaimedBytes")),
                          std::move(categoryBreakdown));
}

} // namespace halvane
