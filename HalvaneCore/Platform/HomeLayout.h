#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringList>
#include <QStringView>

namespace halvane {

// The home and system layout the detection and safety rules speak of. The rules were made
// for a home with a Library folder (Library/Caches, Library/Logs, Library/Developer, …) and
// a system with /Applications and /Volumes; a Linux desktop keeps the same things elsewhere
// (the XDG cache, state and data folders, ~/.var/app, /media, …). This one table answers,
// for each place a rule names, its designed paths and its Linux counterparts, so that no
// rule spells a Linux path itself and a home laid out as designed keeps its results.
//
// A layout is read from HOME and the XDG variables when it is made (current()); it is a
// plain value, safe to share between threads.
class HomeLayout final
{
public:
    // The places of the home the rules name.
    enum class Place {
        userCaches,         // Library/Caches: each folder directly in it is one item
        logs,               // Library/Logs
        developerTools,     // Library/Developer
        applicationSupport, // Library/Application Support
        downloads,
        documents,
        desktop,
        pictures,
        applications, // the home's Applications folder
    };
    static constexpr int placeCount = 9;

    static HomeLayout current();

    const QString &home() const { return m_home; }
    // The place as designed, inside the home ("/home/a/Library/Caches").
    QString designedPath(Place place) const;
    // Where Linux keeps the same thing, most common first (empty when it keeps none).
    const QStringList &linuxPaths(Place place) const;
    // The designed path followed by the Linux ones.
    QStringList allPaths(Place place) const;

    // A folder a rule names in the designed layout ("~/Library/Caches", "~/Downloads",
    // "~/Library/Logs/x"), "~" expanded and standardized: the path itself where something
    // is there, else the first Linux counterpart where something is (the rest of the path
    // appended). A folder inside a place that is not there yet is placed where the place
    // is: in the designed folder when it exists, else in the first counterpart that exists.
    // Otherwise, and for a path that names no place, the path with "~" expanded.
    QString resolve(const QString &designedPath) const;

    // The XDG base folders (absolute; defaults when a variable is unset or relative).
    const QString &cacheHome() const { return m_cacheHome; }
    const QString &stateHome() const { return m_stateHome; }
    const QString &dataHome() const { return m_dataHome; }
    const QString &configHome() const { return m_configHome; }
    // ~/.var/app: Flatpak applications keep cache/, data/ and config/ per application there.
    QString flatpakApplicationsFolder() const;

    // Where a path lies in the Linux layout, for rules that run on every file of a scan:
    // the folder directly below the cache folder that holds it ("" when outside), and for a
    // Flatpak application's folder (~/.var/app/<id>/<kind>/…) its id and kind ("cache",
    // "data", "config").
    QStringView cacheFolderNameOf(QStringView path) const;
    struct FlatpakPlace
    {
        QStringView id;
        QStringView kind;
    };
    std::optional<FlatpakPlace> flatpakPlaceOf(QStringView path) const;
    // Inside the state or the cache folder, in a folder named as logFolderNames() says.
    bool isInLinuxLogFolder(QStringView path) const;
    // Where a user keeps the programs installed in the home: folders of program files
    // (AppImages and the like: ~/Applications, ~/Apps, ~/.local/bin) and folders of install
    // folders (one folder per program: ~/.local/opt, ~/opt).
    QStringList applicationFileFolders() const;
    QStringList applicationInstallFolders() const;
    // The folder of the desktop entries of applications installed in the home.
    QString desktopEntriesFolder() const;

    // The XDG download folder when it is set, else empty.
    const QString &downloadsFolder() const { return m_downloads; }

    // Folder names directly in the cache folder, by what the programs keep there, and the
    // Flatpak ids of the same programs.
    static const QStringList &browserCacheNames();
    static const QStringList &messengerCacheNames();
    static const QStringList &browserFlatpakIds();
    static const QStringList &messengerFlatpakIds();
    // Caches that are large and rebuildable, but slow to rebuild: the design's developer
    // caches (review, behind the developer-caches switch).
    static const QStringList &developerCacheNames();
    // Names of the folders programs keep their logs in (under the state and cache folders).
    static const QStringList &logFolderNames();

    // System places on Linux that are protected like the designed system prefixes.
    static const QStringList &linuxProtectedSystemPrefixes();
    // Mounted-volume roots (the counterparts of /Volumes).
    static const QStringList &volumeRoots();
    // Secrets and mail in the home (the counterparts of Library/Keychains and Library/Mail),
    // relative to the home.
    static const QStringList &linuxProtectedHomeRelativePaths();

private:
    HomeLayout() = default;

    QString m_home;
    QString m_cacheHome;
    QString m_stateHome;
    QString m_dataHome;
    QString m_configHome;
    QString m_flatpakApplications;
    QString m_downloads;
    std::array<QStringList, placeCount> m_linux;
};

} // namespace halvane
