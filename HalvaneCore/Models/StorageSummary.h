#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

#include "HalvaneCore/Models/ScanCategory.h"

namespace halvane {

// The state of the user's disk as the screens show it. A plain value with formatted
// getters; it computes nothing from the disk itself.
class StorageSummary final
{
public:
    // Stores the six values as given; no checks, no derived values. A category with no
    // items may be absent from the breakdown.
    explicit StorageSummary(qint64 totalDiskBytes, qint64 freeDiskBytes, qint64 usedDiskBytes, qint64 reclaimableBytes,
                            qint64 lifetimeReclaimedBytes, QMap<ScanCategory, qint64> categoryBreakdown);

    qint64 totalDiskBytes() const { return m_totalDiskBytes; }
    qint64 freeDiskBytes() const { return m_freeDiskBytes; }
    qint64 usedDiskBytes() const { return m_usedDiskBytes; }
    qint64 reclaimableBytes() const { return m_reclaimableBytes; }
    qint64 lifetimeReclaimedBytes() const { return m_lifetimeReclaimedBytes; }
    // Ordered by category, in the order of ScanCategories::allCases().
    const QMap<ScanCategory, qint64> &categoryBreakdown() const { return m_categoryBreakdown; }

    QString formattedTotal() const;
    QString formattedFree() const;
    QString formattedUsed() const;
    QString formattedReclaimable() const;
    QString formattedLifetimeReclaimed() const;

    // Fractions of the total between 0 and 1, not percents; 0 when the total is below 1.
    // Not clamped: more reclaimable than total gives a fraction above 1.
    double usedPercentage() const;
    double reclaimablePercentage() const;

    // Keys are the field names; "categoryBreakdown" is an object from category raw value to
    // byte count. Nothing persists a summary. fromJson throws JsonError, also for a
    // category text that names no category.
    QJsonObject toJson() const;
    static StorageSummary fromJson(const QJsonObject &object);

    friend bool operator==(const StorageSummary &, const StorageSummary &) = default;

private:
    qint64 m_totalDiskBytes;
    qint64 m_freeDiskBytes;
    qint64 m_usedDiskBytes;
    qint64 m_reclaimableBytes;
    qint64 m_lifetimeReclaimedBytes;
    QMap<ScanCategory, qint64> m_categoryBreakdown;
};

} // namespace halvane
