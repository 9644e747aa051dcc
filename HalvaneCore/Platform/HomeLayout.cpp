/*
 * Maps each place of the designed home layout (Library/Caches, Downloads and so on) to where Linux
 * keeps the same content, using the XDG base variables and the user folders StandardFolders
 * reports. current() reads the environment once into a HomeLayout value. Later queries compare
 * path text against the stored folders, except resolve, which checks the disk. The static lists at
 * the end are fixed names and prefixes for callers to match against.
 */
#include "HalvaneCore/Platform/HomeLayout.h"

#include <QDir>
#include <QFile>

#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Platform/StandardFolders.h"

namespace halvane {

namespace {

struct PlaceRow
{
    HomeLayout::Place place;
    const char *designed; // relative to the home
};

// designedPath indexes this table by the enum value, so each row must sit at its place's position;
// the static_assert checks only the count.
constexpr PlaceRow placeRows[] = {
    {HomeLayout::Place::userCaches, "Library/Caches"},
    {HomeLayout::Place::logs, "Library/Logs"},
    {HomeLayout::Place::developerTools, "Library/Developer"},
    {HomeLayout::Place::applicationSupport, "Library/Application Support"},
    {HomeLayout::Place::downloads, "Downloads"},
    {HomeLayout::Place::documents, "Documents"},
    {HomeLayout::Place::desktop, "Desktop"},
    {HomeLayout::Place::pictures, "Pictures"},
    {HomeLayout::Place::applications, "Applications"},
};

static_assert(std::size(placeRows) == HomeLayout::placeCount);

std::size_t indexOf(HomeLayout::Place place)
{
    return static_cast<int>(place);
}

// An XDG base folder: the variable when it holds an absolute path, else the default.
QString baseFolder(const char *variable, const QString &home, const char *fallback)
{
    // An unset, empty or relative XDG_CACHE_HOME all give home/.cache.
    const QString value = QFile::decodeName(qgetenv(variable));
    if (QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return PathText::joined(home, QString::fromLatin1(fallback));
}

// Only "~" alone or a leading "~/" is expanded; "~user" stays as written.
QString expandedTilde(const QString &path, const QString &home)
{
    if (path == QLatin1String("~"))
        return home;
    if (path.startsWith(QLatin1String("~/")))
        return PathText::joined(home, QStringView(path).mid(2));
    return path;
}

// The part of path below folder ("a/b" for folder/a/b), or absent when it is not below.
std::optional<QStringView> below(QStringView path, const QString &folder)
{
    // Needs at least one character after the separating slash, so folder itself and "folder/" give
    // nothing. /a/bc is not below /a/b, because the next character must be '/'.
    if (folder.isEmpty() || path.size() <= folder.size() + 1 || !path.startsWith(folder) || path.at(folder.size()) != u'/')
        return std::nullopt;
    return path.mid(folder.size() + 1);
}

QStringView firstComponent(QStringView relative)
{
    const qsizetype slash = relative.indexOf(u'/');
    return slash < 0 ? relative : relative.left(slash);
}

} // namespace

HomeLayout HomeLayout::current()
{
    HomeLayout layout;
    layout.m_home = HomeFolder::path();
    const QString &home = layout.m_home;
    layout.m_cacheHome = baseFolder("XDG_CACHE_HOME", home, ".cache");
    layout.m_stateHome = baseFolder("XDG_STATE_HOME", home, ".local/state");
    layout.m_dataHome = baseFolder("XDG_DATA_HOME", home, ".local/share");
    layout.m_configHome = baseFolder("XDG_CONFIG_HOME", home, ".config");

    // m_linux is indexed the same way as placeRows.
    const auto set = [&layout](Place place, QStringList paths) { layout.m_linux[indexOf(place)] = std::move(paths); };
    set(Place::userCaches, {layout.m_cacheHome});
    set(Place::logs, {layout.m_stateHome});
    // Developer tools map to several folders, one per developer cache name; for example, pip
    // becomes cacheHome/pip.
    QStringList developerCaches;
    for (const QString &name : developerCacheNames())
        developerCaches.append(PathText::joined(layout.m_cacheHome, name));
    set(Place::developerTools, developerCaches);
    set(Place::applicationSupport, {layout.m_dataHome});
    // A user folder StandardFolders does not report leaves that place with no Linux path.
    const auto userFolder = [](const std::optional<QString> &folder) {
        return folder ? QStringList{*folder} : QStringList();
    };
    set(Place::downloads, userFolder(StandardFolders::downloads()));
    layout.m_downloads = StandardFolders::downloads().value_or(QString());
    layout.m_flatpakApplications = PathText::joined(home, QStringLiteral(".var/app"));
    set(Place::documents, userFolder(StandardFolders::documents()));
    set(Place::desktop, userFolder(StandardFolders::desktop()));
    set(Place::pictures, userFolder(StandardFolders::pictures()));
    set(Place::applications, layout.applicationFileFolders().mid(1) + layout.applicationInstallFolders());
    return layout;
}

QString HomeLayout::designedPath(Place place) const
{
    return PathText::joined(m_home, QString::fromLatin1(placeRows[indexOf(place)].designed));
}

const QStringList &HomeLayout::linuxPaths(Place place) const
{
    return m_linux[indexOf(place)];
}

QStringList HomeLayout::allPaths(Place place) const
{
    // The designed path comes first, then each Linux path not already in the list.
    QStringList paths{designedPath(place)};
    for (const QString &path : linuxPaths(place)) {
        if (!paths.contains(path))
            paths.append(path);
    }
    return paths;
}

QString HomeLayout::flatpakApplicationsFolder() const
{
    return m_flatpakApplications;
}

QStringList HomeLayout::applicationFileFolders() const
{
    return {designedPath(Place::applications), PathText::joined(m_home, u"Apps"), PathText::joined(m_home, u".local/bin")};
}

QStringList HomeLayout::applicationInstallFolders() const
{
    return {PathText::joined(m_home, u".local/opt"), PathText::joined(m_home, u"opt")};
}

QString HomeLayout::desktopEntriesFolder() const
{
    return PathText::joined(m_dataHome, u"applications");
}

QStringView HomeLayout::cacheFolderNameOf(QStringView path) const
{
    // With cache home /home/u/.cache, /home/u/.cache/pip/wheels gives "pip". The cache home
    // itself, or a path outside it, gives an empty view.
    const std::optional<QStringView> relative = below(path, m_cacheHome);
    return relative ? firstComponent(*relative) : QStringView();
}

std::optional<HomeLayout::FlatpakPlace> HomeLayout::flatpakPlaceOf(QStringView path) const
{
    const std::optional<QStringView> relative = below(path, m_flatpakApplications);
    if (!relative)
        return std::nullopt;
    // ~/.var/app/org.x/cache/a gives id org.x and kind cache.
    const QStringView id = firstComponent(*relative);
    if (id.size() == relative->size())
        return std::nullopt; // the application's own folder, not one of its kinds
    return FlatpakPlace{id, firstComponent(relative->mid(id.size() + 1))};
}

bool HomeLayout::isInLinuxLogFolder(QStringView path) const
{
    for (const QString *base : {&m_stateHome, &m_cacheHome}) {
        std::optional<QStringView> relative = below(path, *base);
        if (!relative)
            continue;
        // Any folder on the way below the base, never the item's own name.
        while (true) {
            const qsizetype slash = relative->indexOf(u'/');
            if (slash < 0)
                break;
            const QStringView folder = relative->left(slash);
            if (logFolderNames().contains(folder))
                return true;
            *relative = relative->mid(slash + 1);
        }
    }
    return false;
}

// Returns the tilde-expanded, cleaned path when it exists. Otherwise it moves the path from the
// designed place it lies in to that place's Linux folder.
QString HomeLayout::resolve(const QString &path) const
{
    const QString expanded = QDir::cleanPath(expandedTilde(path, m_home));
    if (FileSystem::exists(expanded))
        return expanded;
    // The longest designed place the path lies in decides.
    const PlaceRow *best = nullptr;
    qsizetype bestLength = -1;
    for (const PlaceRow &row : placeRows) {
        const QString designed = designedPath(row.place);
        if (PathText::isInsideOrEqual(expanded, designed) && designed.size() > bestLength) {
            best = &row;
            bestLength = designed.size();
        }
    }
    if (!best)
        return expanded;
    // ~/Library/Caches/pip/x lies in the userCaches row, so rest is "/pip/x" and is tried under
    // the cache home.
    const QString rest = expanded.mid(bestLength); // "" or "/…"
    // The first counterpart, in linuxPaths order, where the mapped path exists wins.
    for (const QString &counterpart : linuxPaths(best->place)) {
        const QString candidate = counterpart + rest;
        if (FileSystem::exists(candidate))
            return candidate;
    }
    // Nothing there yet (a folder a plan is to make): it goes where the place itself is,
    // when Linux keeps that place in one folder (of several, none is the place as a whole).
    const QStringList &counterparts = linuxPaths(best->place);
    // ~/Library/Logs/app, with no Library/Logs folder and an existing state home, maps to
    // stateHome/app even though that does not exist yet. developerTools, with several
    // counterparts, never maps this way.
    if (!rest.isEmpty() && counterparts.size() == 1 && !FileSystem::exists(designedPath(best->place))
        && FileSystem::exists(counterparts.first()))
        return counterparts.first() + rest;
    return expanded;
}

const QStringList &HomeLayout::browserCacheNames()
{
    // Built once on first use; C++ initializes function-local statics thread-safely.
    static const QStringList names{
        QStringLiteral("google-chrome"), QStringLiteral("chromium"),  QStringLiteral("mozilla"),
        QStringLiteral("BraveSoftware"), QStringLiteral("microsoft-edge"), QStringLiteral("vivaldi"),
        QStringLiteral("opera"),
    };
    return names;
}

const QStringList &HomeLayout::messengerCacheNames()
{
    static const QStringList names{
        QStringLiteral("Slack"),    QStringLiteral("discord"), QStringLiteral("Signal"),
        QStringLiteral("TelegramDesktop"), QStringLiteral("teams-for-linux"), QStringLiteral("Microsoft Teams"),
    };
    return names;
}

const QStringList &HomeLayout::browserFlatpakIds()
{
    static const QStringList ids{
        QStringLiteral("org.mozilla.firefox"), QStringLiteral("com.google.Chrome"),
        QStringLiteral("org.chromium.Chromium"), QStringLiteral("com.brave.Browser"),
        QStringLiteral("com.microsoft.Edge"),  QStringLiteral("com.vivaldi.Vivaldi"),
        QStringLiteral("com.opera.Opera"),
    };
    return ids;
}

const QStringList &HomeLayout::messengerFlatpakIds()
{
    static const QStringList ids{
        QStringLiteral("com.slack.Slack"),      QStringLiteral("com.discordapp.Discord"),
        QStringLiteral("org.signal.Signal"),    QStringLiteral("org.telegram.desktop"),
        QStringLiteral("com.github.IsmaelMartinez.teams_for_linux"),
    };
    return ids;
}

const QStringList &HomeLayout::developerCacheNames()
{
    // current() joins each name under the cache home to form the developerTools place.
    static const QStringList names{
        QStringLiteral("pip"),      QStringLiteral("pypoetry"),      QStringLiteral("pipenv"),
        QStringLiteral("uv"),       QStringLiteral("go-build"),      QStringLiteral("yarn"),
        QStringLiteral("node-gyp"), QStringLiteral("JetBrains"),     QStringLiteral("ccache"),
        QStringLiteral("bazel"),    QStringLiteral("sccache"),       QStringLiteral("ms-playwright"),
        QStringLiteral("huggingface"), QStringLiteral("torch"),
    };
    return names;
}

const QStringList &HomeLayout::logFolderNames()
{
    // Matched case-sensitively against whole folder names by isInLinuxLogFolder.
    static const QStringList names{QStringLiteral("log"), QStringLiteral("logs")};
    return names;
}

const QStringList &HomeLayout::linuxProtectedSystemPrefixes()
{
    static const QStringList prefixes{
        QStringLiteral("/boot"),      QStringLiteral("/root"),      QStringLiteral("/lib"),
        QStringLiteral("/lib32"),     QStringLiteral("/lib64"),     QStringLiteral("/libx32"),
        QStringLiteral("/srv"),       QStringLiteral("/proc"),      QStringLiteral("/sys"),
        QStringLiteral("/run"),       QStringLiteral("/snap"),      QStringLiteral("/var/lib"),
        QStringLiteral("/var/log"),   QStringLiteral("/var/cache"), QStringLiteral("/var/spool"),
        QStringLiteral("/var/mail"),
    };
    return prefixes;
}

const QStringList &HomeLayout::volumeRoots()
{
    static const QStringList roots{QStringLiteral("/media"), QStringLiteral("/mnt"), QStringLiteral("/run/media")};
    return roots;
}

const QStringList &HomeLayout::linuxProtectedHomeRelativePaths()
{
    // Relative to the home folder, unlike the absolute system prefixes.
    static const QStringList paths{
        QStringLiteral(".local/share/keyrings"), QStringLiteral(".local/share/kwalletd"),
        QStringLiteral(".pki"),                  QStringLiteral(".password-store"),
        QStringLiteral(".thunderbird"),          QStringLiteral(".local/share/evolution"),
        QStringLiteral(".mozilla"),
    };
    return paths;
}

} // namespace halvane
