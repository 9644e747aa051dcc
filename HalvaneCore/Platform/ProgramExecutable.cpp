#include "HalvaneCore/Platform/ProgramExecutable.h"

#include "HalvaneCore/Platform/FileSystem.h"

namespace halvane {

std::optional<QString> ProgramExecutable::path()
{
    // Not argv[0]: a program started through PATH or a link would be named by that.
    return FileSystem::resolvedPath(QStringLiteral("/proc/self/exe"));
}

} // namespace halvane
