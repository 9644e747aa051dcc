#include "HalvaneCore/FileAccess/PermissionsManager.h"

#include <cerrno>

#include <dirent.h>

#include <QFile>
#include <QString>

#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeFolder.h"

namespace halvane {

namespace {

// One shallow read of the entries; what they are does not matter.
bool canList(const QString &folder)
{
    DIR *stream = ::opendir(QFile::encodeName(folder).constData());
    if (!stream)
        return false;
    errno = 0;
    while (::readdir(stream)) {
    }
    const bool listed = errno == 0;
    ::closedir(stream);
    return listed;
}

} // namespace

PermissionsManager &PermissionsManager::shared()
{
    static PermissionsManager manager;
    return manager;
}

bool PermissionsManager::checkFullDiskAccess() const
{
    const QString library = HomeFolder::path() + QStringLiteral("/Library/");
    // The first protected folder that exists decides; Preferences is listed without asking.
    for (const QLatin1StringView probe : {QLatin1StringView("Safari"), QLatin1StringView("Mail")}) {
        if (FileSystem::exists(library + probe))
            return canList(library + probe);
    }
    return canList(library + QStringLiteral("Preferences"));
}

void PermissionsManager::openSystemSettings() const
{
    // No Linux desktop can open this address, so there is nothing to ask.
}

} // namespace halvane
