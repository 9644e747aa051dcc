/*
 * Keeps each scan category's raw value, display name, image name and default risk in one table.
 * The rows must follow the enum's declaration order, since traits indexes by the category's
 * integer value, and allCases inherits that order. FileItem's constructor falls back to
 * defaultRisk when no label is given, so changing a row's risk changes which new items start
 * selected.
 */
#include "HalvaneCore/Models/ScanCategory.h"

#include <array>

namespace halvane::ScanCategories {

namespace {

struct Traits
{
    ScanCategory category;
    const char *rawValue;
    const char *displayName;
    const char *systemImage;
    RiskLabel defaultRisk;
};

// Five categories default to safe, six to review, and only manualReview to manual. For example, a
// browserCaches item built without a label or a selection starts safe and selected, while a
// screenshots item starts review and unselected.
constexpr std::array<Traits, 12> traitsTable{{
    {ScanCategory::caches, "caches", "User Caches", "archivebox.fill", RiskLabel::safe},
    {ScanCategory::logs, "logs", "System & App Logs", "doc.plaintext.fill", RiskLabel::safe},
    {ScanCategory::developerCaches, "developerCaches", "Developer Caches", "hammer.fill", RiskLabel::review},
    {ScanCategory::oldDownloads, "oldDownloads", "Old Installers & Downloads", "arrow.down.circle.fill",
     RiskLabel::safe},
    {ScanCategory::screenshots, "screenshots", "Screenshots", "camera.viewfinder", RiskLabel::review},
    {ScanCategory::largeFiles, "largeFiles", "Large Unused Files", "internaldrive.fill", RiskLabel::review},
    {ScanCategory::duplicates, "duplicates", "Duplicate Files", "doc.on.doc.fill", RiskLabel::review},
    {ScanCategory::appLeftovers, "appLeftovers", "App Leftovers", "trash.slash.fill", RiskLabel::review},
    {ScanCategory::trash, "trash", "Trash Can", "trash.fill", RiskLabel::safe},
    {ScanCategory::messagingMedia, "messagingMedia", "Messaging Media", "message.fill", RiskLabel::review},
    {ScanCategory::browserCaches, "browserCaches", "Browser Caches", "globe", RiskLabel::safe},
    {ScanCategory::manualReview, "manualReview", "Manual Review", "magnifyingglass.circle.fill",
     RiskLabel::manual},
}};

const Traits &traits(ScanCategory category)
{
    return traitsTable[static_cast<std::size_t>(category)];
}

} // namespace

const QList<ScanCategory> &allCases()
{
    // Filled once, on first call, in the twelve rows' order.
    static const QList<ScanCategory> cases = [] {
        QList<ScanCategory> list;
        for (const Traits &entry : traitsTable)
            list.append(entry.category);
        return list;
    }();
    return cases;
}

QString rawValue(ScanCategory category)
{
    return QString::fromLatin1(traits(category).rawValue);
}

std::optional<ScanCategory> fromRawValue(const QString &text)
{
    // A linear, exact search over the twelve rows; any unmatched text gives nullopt.
    for (const Traits &entry : traitsTable) {
        if (text == QLatin1String(entry.rawValue))
            return entry.category;
    }
    return std::nullopt;
}

QString displayName(ScanCategory category)
{
    return QString::fromLatin1(traits(category).displayName);
}

QString systemImage(ScanCategory category)
{
    return QString::fromLatin1(traits(category).systemImage);
}

RiskLabel defaultRisk(ScanCategory category)
{
    // Read by FileItem's public constructor when its riskLabel argument is absent.
    return traits(category).defaultRisk;
}

} // namespace halvane::ScanCategories
