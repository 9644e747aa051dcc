/*
 * Finds installed applications and the support files they leave behind, only reading the disk.
 * listInstalledApps scans folders for ".app" entries and turns each into an InstalledApp through
 * BundleInfo, which reads the information dictionary and a localized strings table. When neither
 * the call nor the engine names any folders, it also adds programs installed in the home, found
 * through their desktop entries; the result is sorted with a natural collator. findLeftovers
 * probes a fixed list of Library subfolders by identifier and by name, then the Linux data, state
 * and cache places, and wraps the hits in an AppUninstallBundle. Both operations hold the engine
 * mutex, and every size comes from calculateSize.
 */
#include "HalvaneCore/Uninstaller/AppUninstallerEngine.h"

#include <algorithm>
#include <array>

#include <sys/stat.h>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>

#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Platform/DesktopEntry.h"
#include "HalvaneCore/Platform/DirectoryEnumerator.h"
#include "HalvaneCore/Platform/FastFolderSize.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/PropertyList.h"

namespace halvane {

namespace {

// Chooses how a Library row builds item names. Plain rows try both the identifier and the
// application name; the other two kinds append a fixed suffix to the identifier only.
enum class LeftoverKind {
    plain,           // the identifier, then the application name
    preferencesFile, // the identifier followed by ".plist"
    savedState,      // the identifier followed by ".savedState"
};

// One row of the Library search: the subfolder's name below the Library root, and how item names
// are built in it.
struct LeftoverFolder
{
    const char *name;
    LeftoverKind kind;
};

// Searched in this order; the leftovers come back in it.
constexpr std::array<LeftoverFolder, 7> leftoverFolders{{
    {"Application Support", LeftoverKind::plain},
    {"Caches", LeftoverKind::plain},
    {"Containers", LeftoverKind::plain},
    {"Logs", LeftoverKind::plain},
    {"HTTPStorages", LeftoverKind::plain},
    {"Preferences", LeftoverKind::preferencesFile},
    {"Saved Application State", LeftoverKind::savedState},
}};

// The values a bundle reports: its information dictionary, with the texts of the strings
// table for the user's language laid over it where the bundle localizes them.
class BundleInfo final
{
public:
    explicit BundleInfo(const QString &path)
    {
        // A path that is not a folder leaves both maps empty, so every lookup returns nothing and
        // the caller falls back to the file name.
        if (!QFileInfo(path).isDir())
            return;
        // Desktop bundles keep their files under "Contents"; flat bundles at the top.
        QString resources = PathText::joined(path, QStringLiteral("Contents/Resources"));
        // The "Contents" layout is tried first. Only when its dictionary cannot be read is the
        // flat layout tried, and then the strings tables are sought at the bundle's top rather
        // than under Contents/Resources.
        std::optional<QVariantMap> info = PropertyList::readFile(PathText::joined(path, QStringLiteral("Contents/Info.plist")));
        if (!info) {
            info = PropertyList::readFile(PathText::joined(path, QStringLiteral("Info.plist")));
            resources = path;
        }
        // Without any dictionary the bundle reports nothing, not even localized texts.
        if (!info)
            return;
        m_info = std::move(*info);
        m_localized = localizedStrings(resources);
    }

    std::optional<QString> text(const QString &key) const
    {
        // For the same key the strings table wins over the dictionary; e.g. a display name in the
        // table replaces the dictionary's value.
        if (std::optional<QString> localized = PropertyList::text(m_localized, key))
            return localized;
        return PropertyList::text(m_info, key);
    }

    std::optional<QString> identifier() const
    {
        // Read from the dictionary only; the strings table is never consulted for the identifier.
        return PropertyList::text(m_info, QStringLiteral("CFBundleIdentifier"));
    }

private:
    // The first of the user's languages the bundle has a table for, else its development
    // region's table.
    QVariantMap localizedStrings(const QString &resources) const
    {
        QStringList candidates;
        // Each UI language yields three spellings; e.g. "pt-BR" gives "pt-BR", "pt_BR" and "pt",
        // so a bundle that only has a "pt.lproj" table still matches.
        for (const QString &language : QLocale().uiLanguages()) {
            candidates << language;
            candidates << QString(language).replace(QLatin1Char('-'), QLatin1Char('_'));
            candidates << language.section(QLatin1Char('-'), 0, 0);
        }
        // The development region goes last, after every user language, as the fallback table.
        if (std::optional<QString> region = PropertyList::text(m_info, QStringLiteral("CFBundleDevelopmentRegion")))
            candidates << *region;
        // removeDuplicates keeps the first occurrence, so preference order survives while a base
        // language repeated by several user languages is probed once.
        candidates.removeDuplicates();
        for (const QString &candidate : std::as_const(candidates)) {
            // A candidate is joined into a path, so one holding a slash, or being "." or "..", is
            // skipped instead of probing outside the resources folder.
            if (!AppUninstallerEngine::isSafeLeftoverName(candidate))
                continue;
            const QString table = PathText::joined(resources, candidate + QStringLiteral(".lproj/InfoPlist.strings"));
            // The first table that reads is used whole; later candidates are never merged in.
            if (std::optional<QVariantMap> strings = PropertyList::readStringsFile(table))
                return *strings;
        }
        // When no table can be read the localized map stays empty, and text() then falls back to
        // the dictionary.
        return {};
    }

    QVariantMap m_info;
    QVariantMap m_localized;
};

// Natural order as the file browser shows names: letter case ignored, digit runs by value.
QCollator nameCollator()
{
    QLocale locale;
    // The C locale collates by code point and ignores numeric mode.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    // Numeric mode sorts "App 9" before "App 10"; ignoring case puts "beta" and "Beta" side by
    // side.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

AppUninstallerEngine &AppUninstallerEngine::shared()
{
    // Built on first call and then shared by every caller. It has no configured folders, so its
    // listings use the standard folders and include home applications.
    static AppUninstallerEngine engine;
    return engine;
}

AppUninstallerEngine::AppUninstallerEngine(std::optional<QStringList> applicationFolders)
    : m_applicationFolders(std::move(applicationFolders))
{
}

QStringList AppUninstallerEngine::standardApplicationFolders()
{
    return {QStringLiteral("/Applications"), PathText::joined(HomeFolder::path(), QStringLiteral("Applications"))};
}

const QSet<QString> &AppUninstallerEngine::protectedBundleIdentifiers()
{
    static const QSet<QString> identifiers{
        QStringLiteral("com.apple.finder"),        QStringLiteral("com.apple.Safari"),
        QStringLiteral("com.apple.systempreferences"), QStringLiteral("com.apple.AppStore"),
        QStringLiteral("com.apple.Terminal"),      QStringLiteral("com.apple.ActivityMonitor"),
        QStringLiteral("com.apple.Console"),       QStringLiteral("com.apple.DiskUtility"),
        QStringLiteral("com.apple.keychainaccess"),
    };
    return identifiers;
}

QList<InstalledApp> AppUninstallerEngine::listInstalledApps(const std::optional<QStringList> &searchDirectories)
{
    // Held for the whole listing, so two listings, or a listing and a leftover search, never run
    // at the same time on this engine.
    const std::lock_guard lock(m_mutex);
    // An explicit list wins, even an empty one. Otherwise the engine's folders are used, else the
    // standard folders, computed afresh here.
    const QStringList folders = searchDirectories ? *searchDirectories
                                                  : m_applicationFolders.value_or(standardApplicationFolders());
    QList<InstalledApp> apps;
    // Home applications are added only when neither the call nor the engine named folders, so a
    // caller that supplies folders sees only those.
    if (!searchDirectories && !m_applicationFolders)
        apps = listHomeApplications(HomeLayout::current());
    for (const QString &folder : folders) {
        // A missing folder is skipped rather than treated as an error.
        if (!FileSystem::exists(folder))
            continue;
        // Hidden entries and names that are not valid UTF-8 are not listed.
        for (const DirectoryEnumerator::Entry &entry : DirectoryEnumerator::listVisibleEntries(folder)) {
            // Exactly "app": "Tool.APP" is not an application.
            if (entry.name.endsWith(QLatin1String(".app")))
                apps.append(inspectAppBundle(entry.path));
        }
    }
    const QCollator collator = nameCollator();
    // stable_sort keeps equal names in discovery order: home applications first, then each
    // folder's entries as they were enumerated.
    std::stable_sort(apps.begin(), apps.end(), [&collator](const InstalledApp &left, const InstalledApp &right) {
        return collator.compare(left.name(), right.name()) < 0;
    });
    return apps;
}

namespace {

// Whether path (canonical) lies inside folder (canonical), and the part below it.
std::optional<QStringView> pathBelow(QStringView path, const QString &folder)
{
    // Requires a separator right after the folder and at least one character beyond it. E.g. for
    // folder "/home/a/Apps", the path "/home/a/Apps2/x" fails the separator check, while
    // "/home/a/Apps/x" gives "x"; the folder itself gives nothing.
    if (path.size() <= folder.size() + 1 || !path.startsWith(folder) || path.at(folder.size()) != u'/')
        return std::nullopt;
    return path.mid(folder.size() + 1);
}

// What is removed with a home application: its program file, or its install folder.
std::optional<QString> homeApplicationOf(const QString &program, const HomeLayout &layout)
{
    // The program is resolved first, so that it compares with the folders, which are resolved the
    // same way.
    const std::optional<QString> resolved = FileSystem::resolvedPath(program);
    if (!resolved)
        return std::nullopt;
    for (const QString &folder : layout.applicationFileFolders()) {
        const std::optional<QString> canonical = FileSystem::resolvedPath(folder);
        if (!canonical)
            continue;
        // A file directly in a program folder is the application itself, and anything deeper is
        // not; e.g. "~/Apps/tool.AppImage" counts but "~/Apps/sub/tool" does not.
        if (const std::optional<QStringView> below = pathBelow(*resolved, *canonical); below && !below->contains(u'/'))
            return *resolved;
    }
    for (const QString &folder : layout.applicationInstallFolders()) {
        const std::optional<QString> canonical = FileSystem::resolvedPath(folder);
        if (!canonical)
            continue;
        // In an install folder only paths at least one level deeper count, and the application is
        // the first component below the folder; e.g. "~/opt/editor/bin/editor" gives
        // "~/opt/editor".
        if (const std::optional<QStringView> below = pathBelow(*resolved, *canonical); below && below->contains(u'/'))
            return PathText::joined(*canonical, below->left(below->indexOf(u'/')));
    }
    // A program anywhere else, such as a system path, yields no application.
    return std::nullopt;
}

} // namespace

QList<InstalledApp> AppUninstallerEngine::listHomeApplications(const HomeLayout &layout)
{
    QList<InstalledApp> apps;
    QSet<QString> seen;
    for (const DirectoryEnumerator::Entry &file : DirectoryEnumerator::listVisibleEntries(layout.desktopEntriesFolder())) {
        if (!file.isRegularFile || !file.name.endsWith(QLatin1String(".desktop")))
            continue;
        const std::optional<DesktopEntry> entry = DesktopEntry::read(file.path);
        // Entries that cannot be read, or that name no program, are skipped.
        if (!entry || entry->program.isEmpty())
            continue;
        const std::optional<QString> application = homeApplicationOf(entry->program, layout);
        // Two entries for one program (a launcher and an extra action) list it once.
        if (!application || seen.contains(*application))
            continue;
        // Duplicates are detected by the resolved application path, not by the entry's name.
        seen.insert(*application);
        std::optional<QDateTime> modified;
        if (const QDateTime date = QFileInfo(*application).lastModified(); date.isValid())
            modified = date.toUTC();
        // The desktop file id fills the identifier slot, and the flag that isAppProtected sets for
        // bundles is passed as false here. The size covers the whole install folder when the
        // application is one.
        apps.append(InstalledApp(Identifiers::makeRandom(), entry->name, entry->fileId, entry->version, *application,
                                 calculateSize(*application), std::move(modified), false, entry->iconName));
    }
    return apps;
}

AppUninstallBundle AppUninstallerEngine::findLeftovers(const InstalledApp &app, const std::optional<QString> &libraryRoot)
{
    const std::lock_guard lock(m_mutex);
    const QString library = libraryRoot.value_or(PathText::joined(HomeFolder::path(), QStringLiteral("Library")));
    // Names come from the bundle's own dictionary: one that is not a single path component
    // would name the Library folder itself, or a place outside it.
    const QString identifier = app.bundleIdentifier().value_or(QString());
    const bool useIdentifier = isSafeLeftoverName(identifier);
    const bool useName = isSafeLeftoverName(app.name());
    // One timestamp serves the whole search, so every leftover found in it carries the same dates.
    const QDateTime now = QDateTime::currentDateTimeUtc();

    QList<FileItem> leftovers;
    // Each hit becomes a FileItem in the app-leftovers category with a review label, sized the
    // same way as applications.
    const auto add = [&](const QString &path, const QString &name) {
        leftovers.append(FileItem(Identifiers::makeRandom(), path, name, calculateSize(path), now, now, std::nullopt,
                                  ScanCategory::appLeftovers, RiskLabel::review, true, false));
    };

    for (const LeftoverFolder &row : leftoverFolders) {
        const QString folder = PathText::joined(library, QString::fromLatin1(row.name));
        if (!FileSystem::exists(folder))
            continue;
        // Preferences and saved-state rows are built from the identifier alone. Without a usable
        // identifier they are skipped, because the application name is never tried there.
        if (row.kind != LeftoverKind::plain) {
            if (!useIdentifier)
                continue;
            const QString name = identifier
                + (row.kind == LeftoverKind::preferencesFile ? QStringLiteral(".plist") : QStringLiteral(".savedState"));
            if (const QString path = PathText::joined(folder, name); FileSystem::exists(path))
                add(path, name);
            continue;
        }
        // Built even when the identifier cannot be used; in that case it serves only for the
        // comparison with the name path below.
        const QString identifierPath = PathText::joined(folder, identifier);
        if (useIdentifier && FileSystem::exists(identifierPath))
            add(identifierPath, identifier);
        if (useName) {
            // An application named after its identifier gives one item, not two.
            if (const QString namePath = PathText::joined(folder, app.name());
                namePath != identifierPath && FileSystem::exists(namePath))
                add(namePath, app.name());
        }
    }
    // Linux places are searched only for the default Library; a given root confines the search to
    // that folder.
    if (!libraryRoot)
        addLinuxLeftovers(app, HomeLayout::current(), add);
    // The bundle gets a fresh random id on every call, so two searches for the same application
    // give bundles with different ids.
    return AppUninstallBundle(Identifiers::makeRandom(), app, std::move(leftovers));
}

void AppUninstallerEngine::addLinuxLeftovers(const InstalledApp &app, const HomeLayout &layout,
                                             const std::function<void(const QString &path, const QString &name)> &add)
{
    const QString identifier = app.bundleIdentifier().value_or(QString());
    const bool useIdentifier = isSafeLeftoverName(identifier);
    // Candidate names are the identifier, the name and the lower-case name, each kept once; e.g.
    // the name "Gimp" with no usable identifier gives "Gimp" and "gimp", while a name already in
    // lower case gives a single entry.
    QStringList names;
    if (useIdentifier)
        names.append(identifier);
    // Linux programs often keep their files under their name in lower case.
    for (const QString &name : {app.name(), app.name().toLower()}) {
        if (isSafeLeftoverName(name) && !names.contains(name))
            names.append(name);
    }
    const auto addIfThere = [&add, &app](const QString &folder, const QString &name) {
        const QString path = PathText::joined(folder, name);
        // The application's own path is never offered as a leftover. A symbolic link counts even
        // when exists reports false for it.
        if (path != app.url() && (FileSystem::exists(path) || FileSystem::isSymbolicLink(path)))
            add(path, name);
    };
    // The desktop entry is sought as the identifier plus ".desktop", only when the identifier is
    // usable.
    if (useIdentifier)
        addIfThere(layout.desktopEntriesFolder(), identifier + QStringLiteral(".desktop"));
    // Each of the data, state and cache folders is probed with every candidate name, so results
    // come folder by folder.
    for (const QString &base : {layout.dataHome(), layout.stateHome(), layout.cacheHome()}) {
        for (const QString &name : std::as_const(names))
            addIfThere(base, name);
    }
    // The Flatpak folder is probed last, by identifier only.
    if (useIdentifier)
        addIfThere(layout.flatpakApplicationsFolder(), identifier);
}

bool AppUninstallerEngine::isAppProtected(const QString &path, const std::optional<QString> &bundleIdentifier)
{
    // Protected by a place prefix, by an identifier in the fixed set, or by one of three
    // application names appearing anywhere in the path.
    return path.startsWith(QLatin1String("/System/")) || path.startsWith(QLatin1String("/Applications/Utilities"))
        || (bundleIdentifier && protectedBundleIdentifiers().contains(*bundleIdentifier))
        || path.contains(QLatin1String("Safari.app")) || path.contains(QLatin1String("Finder.app"))
        || path.contains(QLatin1String("System Settings.app"));
}

bool AppUninstallerEngine::isSafeLeftoverName(const QString &name)
{
    // E.g. "com.example.app" and "..x" pass, while "", ".", "a/b" and any name holding a NUL
    // character fail.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

InstalledApp AppUninstallerEngine::inspectAppBundle(const QString &path) const
{
    const BundleInfo bundle(path);
    const QString fileName = PathText::lastComponent(path).toString();
    // Only the last extension is dropped, and a leading dot is not treated as one: "Tool.app"
    // gives "Tool", while ".app" stays ".app".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString fileStem = dot > 0 ? fileName.left(dot) : fileName;

    // The name falls back from display name to bundle name to file stem, and each of the first two
    // already prefers its localized text.
    const QString name = bundle.text(QStringLiteral("CFBundleDisplayName"))
                             .value_or(bundle.text(QStringLiteral("CFBundleName")).value_or(fileStem));
    const std::optional<QString> identifier = bundle.identifier();
    // The short version string is preferred; the build version is used only when the short one is
    // absent.
    std::optional<QString> version = bundle.text(QStringLiteral("CFBundleShortVersionString"));
    if (!version)
        version = bundle.text(QStringLiteral("CFBundleVersion"));

    std::optional<QDateTime> modified;
    // An unreadable date leaves the modification time absent rather than holding an invalid value.
    if (const QDateTime date = QFileInfo(path).lastModified(); date.isValid())
        modified = date.toUTC();

    return InstalledApp(Identifiers::makeRandom(), name, identifier, std::move(version), path, calculateSize(path),
                        std::move(modified), isAppProtected(path, identifier));
}

qint64 AppUninstallerEngine::calculateSize(const QString &path)
{
    // A path that does not exist sizes 0.
    if (!FileSystem::exists(path))
        return 0;
    if (QFileInfo(path).isDir())
        return FastFolderSize::everythingBelow(path);
    // lstat reports a link's own size rather than its target's; if it fails, the size is 0.
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return static_cast<qint64>(status.st_size);
}

} // namespace halvane
