/*
 * Maps each cloud provider to its display name and icon name through one table. The case list,
 * both name conversions and the icon lookup are all derived from that table.
 */
#include "HalvaneCore/FileAccess/CloudProvider.h"

#include <array>

namespace halvane::CloudProviders {

namespace {

struct Traits
{
    CloudProvider provider;
    const char *rawValue;
    const char *systemImage;
};

// traits indexes this table by the enum's value, so the rows must stay in the enum's declaration
// order.
constexpr std::array<Traits, 4> traitsTable{{
    {CloudProvider::iCloud, "iCloud Drive", "icloud.fill"},
    {CloudProvider::dropBox, "Dropbox", "shippingbox.fill"},
    {CloudProvider::googleDrive, "Google Drive", "externaldrive.fill"},
    {CloudProvider::oneDrive, "OneDrive", "cloud.fill"},
}};

const Traits &traits(CloudProvider provider)
{
    return traitsTable[static_cast<std::size_t>(provider)];
}

} // namespace

const QList<CloudProvider> &allCases()
{
    // Built once, on the first call, in table order.
    static const QList<CloudProvider> cases = [] {
        QList<CloudProvider> list;
        for (const Traits &entry : traitsTable)
            list.append(entry.provider);
        return list;
    }();
    return cases;
}

QString rawValue(CloudProvider provider)
{
    return QString::fromLatin1(traits(provider).rawValue);
}

std::optional<CloudProvider> fromRawValue(const QString &text)
{
    // A linear scan; text that matches no row gives nullopt.
    for (const Traits &entry : traitsTable) {
        if (text == QLatin1String(entry.rawValue))
            return entry.provider;
    }
    return std::nullopt;
}

QString systemImage(CloudProvider provider)
{
    return QString::fromLatin1(traits(provider).systemImage);
}

} // namespace halvane::CloudProviders
