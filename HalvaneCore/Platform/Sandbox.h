#pragma once

#include <QString>

namespace halvane {

// Whether the program runs in a Flatpak sandbox, and whether that sandbox lets it see the
// user's home. Outside a sandbox the home is the user's own to read.
class Sandbox final
{
public:
    Sandbox() = delete;

    // The file Flatpak puts at the root of every sandbox.
    static QString defaultInfoFile();

    // True outside a sandbox (no info file); inside one, true when its filesystem
    // permissions name the home or the whole host.
    static bool grantsHomeAccess(const QString &infoFile = defaultInfoFile());
};

} // namespace halvane
