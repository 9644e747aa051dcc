#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

#include "HalvaneCore/Models/RiskLabel.h"

namespace halvane {

// The twelve kinds of finding. Declaration order is the order in which categories are
// listed everywhere. The raw value (and id) is the case name.
enum class ScanCategory {
    caches,
    logs,
    developerCaches,
    oldDownloads,
    screenshots,
    largeFiles,
    duplicates,
    appLeftovers,
    trash,
    messagingMedia,
    browserCaches,
    manualReview,
};

namespace ScanCategories {

const QList<ScanCategory> &allCases();
QString rawValue(ScanCategory category);
// The case whose raw value matches exactly, letter case included ("Caches" is none).
std::optional<ScanCategory> fromRawValue(const QString &rawValue);

// English texts; they are not looked up through the translation tables.
QString displayName(ScanCategory category);
QString systemImage(ScanCategory category);
// The label an item of this category gets when its creator gives none.
RiskLabel defaultRisk(ScanCategory category);

} // namespace ScanCategories

inline size_t qHash(ScanCategory category, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(category), seed);
}

} // namespace halvane
