#include "HalvaneCore/FileAccess/PermissionsManager.h"

#include <cerrno>

#include <dirent.h>

#include <QFile>
#include <QString>

#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Platform/Sandbox.h"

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
    const HomeLayout layout = HomeLayout::current();
    const QString library = layout.home() + QStringLiteral("/Library/");
    // A home laid out as designed: the first protected folder that exists decides, and
    // Preferences is listed without asking.
    for (const QLatin1StringView probe : {QLatin1StringView("Safari"), QLatin1StringView("Mail")}) {
        if (FileSystem::exists(library + probe))
            return canList(library + probe);
    }
    if (FileSystem::exists(library))
        return canList(library + QStringLiteral("Preferences"));
    // A Linux home: nothing asks for access outside a sandbox, so access is there when the
    // home and the settings folder can be listed; a sandbox must have been given the home.
    return Sandbox::grantsHomeAccess() && canList(layout.home()) && canList(layout.configHome());
}

void PermissionsManager::openSystemSettings() const
{
    // No Linux desktop can open this address, so there is nothing to ask.
}

} // namespace halvane
