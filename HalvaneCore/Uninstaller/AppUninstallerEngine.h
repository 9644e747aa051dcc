#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include <QSet>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Uninstaller/AppUninstallBundle.h"
#include "HalvaneCore/Uninstaller/InstalledApp.h"

namespace halvane {

class HomeLayout;

// Lists the applications in the applications folders and finds the support files an
// application has left in the user's Library. It only reads the disk and never fails: what
// cannot be read is skipped, sized 0 or left absent. Operations run one at a time under the
// engine's own lock; they are synchronous and take time in proportion to the size of the
// bundles they measure, so callers run them off the main thread.
class AppUninstallerEngine final
{
public:
    // The engine the uninstaller screen uses, created on first use.
    static AppUninstallerEngine &shared();

    // applicationFolders: the folders searched when a listing is given none; absent means
    // standardApplicationFolders(), read again at every listing.
    explicit AppUninstallerEngine(std::optional<QStringList> applicationFolders = std::nullopt);
    AppUninstallerEngine(const AppUninstallerEngine &) = delete;
    AppUninstallerEngine &operator=(const AppUninstallerEngine &) = delete;

    // "/Applications", then "Applications" in the current user's home folder.
    static QStringList standardApplicationFolders();
    // Identifiers of applications that belong to the system, matched whole and case-sensitively.
    static const QSet<QString> &protectedBundleIdentifiers();

    // The ".app" entries directly inside each folder (absent: the engine's folders, and the
    // applications installed in the home; an empty list finds nothing), sorted by name with
    // digit runs compared by value and letter case ignored; applications with equal names
    // keep the order in which they were found.
    QList<InstalledApp> listInstalledApps(const std::optional<QStringList> &searchDirectories = std::nullopt);
    // The applications a user installed in the home: the desktop entries of the data
    // folder's "applications" whose program is a file in one of the home's program folders
    // (an AppImage in ~/Applications, ~/Apps or ~/.local/bin) or lies in an install folder
    // (~/.local/opt/<name>, ~/opt/<name>). The application is that file or install folder;
    // its name, version, identifier (the desktop file's id) and icon come from the entry.
    // Programs of the package manager or of Flatpak lie elsewhere and are not listed:
    // moving files to the Trash does not remove them.
    static QList<InstalledApp> listHomeApplications(const HomeLayout &layout);

    // The application's support files in the Library folder (absent: "Library" in the home
    // folder), in the order of the Library rows, each selected for review. The bundle itself
    // is never among them. Without a Library folder given, the places Linux programs keep
    // such files follow: the application's desktop entry, then the data, state and cache
    // folders and its Flatpak folder, by identifier and by name (never its settings).
    AppUninstallBundle findLeftovers(const InstalledApp &app,
                                     const std::optional<QString> &libraryRoot = std::nullopt);

    // Whether the application at path belongs to the system: by its place (under "/System/"
    // or "/Applications/Utilities", or a path naming Safari, Finder or System Settings) or by
    // its identifier.
    static bool isAppProtected(const QString &path, const std::optional<QString> &bundleIdentifier);

    // Whether a name read from a bundle may name an item inside a Library folder: one path
    // component, not empty, not "." or "..". Anything else would name the folder itself or a
    // place outside it.
    static bool isSafeLeftoverName(const QString &name);

private:
    InstalledApp inspectAppBundle(const QString &path) const;
    static void addLinuxLeftovers(const InstalledApp &app, const HomeLayout &layout,
                                  const std::function<void(const QString &path, const QString &name)> &add);
    // A file's own size; for a folder, everything below it, hidden entries included,
    // without entering the packages found below it.
    static qint64 calculateSize(const QString &path);

    const std::optional<QStringList> m_applicationFolders;
    std::mutex m_mutex;
};

} // namespace halvane
