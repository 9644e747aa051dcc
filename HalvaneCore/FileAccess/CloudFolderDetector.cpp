#include "HalvaneCore/FileAccess/CloudFolderDetector.h"

#include <QStringView>

#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Foundation/PathText.h"

namespace halvane {

namespace {

// Whether path is home followed directly by entry (no separator required after it, so a
// home entry such as "Dropbox (Personal)" counts too).
bool startsWithHomeEntry(QStringView path, QStringView home, QLatin1StringView entry)
{
    return path.startsWith(home) && path.sliced(home.size()).startsWith(entry);
}

} // namespace

bool CloudFolderDetector::isDatalessCloudPlaceholder(const QString &path)
{
    const QStringView name = PathText::lastComponent(path);
    if (!name.startsWith(u'.'))
        return false;
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name whose only dot is the leading one has no extension.
    if (dot <= 0)
        return false;
    // Linux file systems carry no cloud-item values (ubiquitous item, downloading status),
    // so beyond the stub's name nothing marks a file as a placeholder.
    return name.sliced(dot + 1) == QLatin1StringView("icloud");
}

std::optional<CloudProvider> CloudFolderDetector::detectProvider(const QString &path)
{
    const QStringView fullPath = PathText::withoutTrailingSeparators(path);
    const QString home = HomeFolder::path();

    if (fullPath.contains(QLatin1StringView("Mobile Documents")))
        return CloudProvider::iCloud;
    if (startsWithHomeEntry(fullPath, home, QLatin1StringView("/Dropbox"))
        || fullPath.contains(QLatin1StringView("/Dropbox/")))
        return CloudProvider::dropBox;
    if (startsWithHomeEntry(fullPath, home, QLatin1StringView("/Google Drive"))
        || fullPath.contains(QLatin1StringView("/Google Drive/")) || fullPath.contains(QLatin1StringView("GoogleDrive")))
        return CloudProvider::googleDrive;
    if (startsWithHomeEntry(fullPath, home, QLatin1StringView("/OneDrive"))
        || fullPath.contains(QLatin1StringView("/OneDrive/")))
        return CloudProvider::oneDrive;
    return std::nullopt;
}

std::optional<QString> CloudFolderDetector::syncWarning(const QString &path)
{
    const std::optional<CloudProvider> provider = detectProvider(path);
    if (!provider)
        return std::nullopt;
    QString warning = QStringLiteral("Warning: '");
    warning.append(PathText::lastComponent(path));
    warning.append(QStringLiteral("' is synced via "));
    warning.append(CloudProviders::rawValue(*provider));
    warning.append(QStringLiteral(". Deleting it will also remove it from your other connected devices."));
    return warning;
}

} // namespace halvane
