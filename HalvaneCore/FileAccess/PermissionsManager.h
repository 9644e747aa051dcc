#pragma once

#include <QLatin1StringView>

namespace halvane {

// Whether the program has been given Full Disk Access, and where the user grants it. Holds
// no state, so any thread may call it.
class PermissionsManager final
{
public:
    // The settings page listing the programs with Full Disk Access.
    static constexpr QLatin1StringView fullDiskAccessSettingsURL{
        "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"};

    PermissionsManager(const PermissionsManager &) = delete;
    PermissionsManager &operator=(const PermissionsManager &) = delete;

    static PermissionsManager &shared();

    // Lists a protected folder in the home folder: Library/Safari if something is there,
    // else Library/Mail if something is there, else Library/Preferences. True when that
    // listing succeeds; a failure is the answer false, never reported otherwise. A Linux
    // home (no Library folder) has nothing that asks for access: the answer is whether the
    // home and its settings folder can be listed, and, in a sandbox, whether the sandbox
    // was given the home.
    bool checkFullDiskAccess() const;
    // Asks the desktop to open fullDiskAccessSettingsURL; the outcome is not reported.
    void openSystemSettings() const;

private:
    PermissionsManager() = default;
};

} // namespace halvane
