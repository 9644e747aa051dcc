/*
 * Maps a step's target text to a real folder path, through the home layout table and then link
 * resolution.
 */
#include "HalvaneCore/Agent/PlanTargetFolder.h"

#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeLayout.h"

namespace halvane {

QString PlanTargetFolder::resolve(const QString &targetFolder)
{
    if (targetFolder.isEmpty())
        return {};
    return FileSystem::canonicalPath(HomeLayout::current().resolve(targetFolder));
}

} // namespace halvane
