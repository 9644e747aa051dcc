#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

namespace halvane {

// The cloud-sync services whose folders the system recognises. The raw value is the
// service's name as shown to the user, and is how a provider is stored.
enum class CloudProvider {
    iCloud,
    dropBox,
    googleDrive,
    oneDrive,
};

namespace CloudProviders {

const QList<CloudProvider> &allCases();
QString rawValue(CloudProvider provider);
// The case whose raw value matches exactly, letter case included.
std::optional<CloudProvider> fromRawValue(const QString &rawValue);
QString systemImage(CloudProvider provider);

} // namespace CloudProviders

inline size_t qHash(CloudProvider provider, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(provider), seed);
}

} // namespace halvane
