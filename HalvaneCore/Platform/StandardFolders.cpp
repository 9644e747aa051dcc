/*
 * Asks QStandardPaths for each writable location and turns the cases treated as unset into nullopt
 * through one shared helper.
 */
#include "HalvaneCore/Platform/StandardFolders.h"

#include <QDir>
#include <QStandardPaths>

#include "HalvaneCore/Platform/HomeFolder.h"

namespace halvane {

namespace {

std::optional<QString> location(QStandardPaths::StandardLocation kind)
{
    // cleanPath drops a trailing slash, so "/home/u/" becomes "/home/u" before the check against
    // the home folder.
    const QString path = QDir::cleanPath(QStandardPaths::writableLocation(kind));
    // An empty path, "." or the home folder itself counts as not set; the home comparison is exact
    // text.
    if (path.isEmpty() || path == QLatin1String(".") || path == HomeFolder::path())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> StandardFolders::downloads() { return location(QStandardPaths::DownloadLocation); }
std::optional<QString> StandardFolders::documents() { return location(QStandardPaths::DocumentsLocation); }
std::optional<QString> StandardFolders::desktop() { return location(QStandardPaths::DesktopLocation); }
std::optional<QString> StandardFolders::pictures() { return location(QStandardPaths::PicturesLocation); }
// Empty, "." and the home folder are refused here too.
std::optional<QString> StandardFolders::caches() { return location(QStandardPaths::GenericCacheLocation); }

} // namespace halvane
