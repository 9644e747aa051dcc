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
    const QString value = QFile::decodeName(qgetenv(variable));
    if (QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return PathText::joined(home, QString::fromLatin1(fallback));
}

QString expandedTilde(const QString &path, const QString &home)
{
    if (path == QLatin1String("~"))
        return home;
    if (path.startsWith(QLatin1String("~/")))
        return PathText::joined(home, QStringView(path).mid(2));
    return path;
}

bool isInsideOrEqual(const QString &path, const QString &folder)
{
    return path == folder || (path.startsWith(folder) && path.size() > folder.size() && path.at(folder.size()) == u'/');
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

    const auto set = [&layout](Place place, QStringList paths) { layout.m_linux[indexOf(place)] = std::move(paths); };
    set(Place::userCaches, {layout.m_cacheHome});
    set(Place::logs, {layout.m_stateHome});
    QStringList developerCaches;
    for (const QString &name : developerCacheNames())
        developerCaches.append(PathText::joined(layout.m_cacheHome, name));
    set(Place::developerTools, developerCaches);
    set(Place::applicationSupport, {layout.m_dataHome});
    const auto userFolder = [](const std::optional<QString> &folder) {
        return folder ? QStringList{*folder} : QStringList();
    };
    set(Place::downloads, userFolder(StandardFolders::downloads()));
    set(Place::documents, userFolder(StandardFolders::documents()));
    set(Place::desktop, userFolder(StandardFolders::desktop()));
    set(Place::pictures, userFolder(StandardFolders::pictures()));
    set(Place::applications, {PathText::joined(home, QStringLiteral("Apps")),
                              PathText::joined(home, QStringLiteral(".local/bin")),
                              PathText::joined(home, QStringLiteral(".local/opt")),
                              PathText::joined(home, QStringLiteral("opt"))});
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
    QStringList paths{designedPath(place)};
    for (const QString &path : linuxPaths(place)) {
        if (!paths.contains(path))
            paths.append(path);
    }
    return paths;
}

QString HomeLayout::flatpakApplicationsFolder() const
{
    return PathText::joined(m_home, QStringLiteral(".var/app"));
}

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
        if (isInsideOrEqual(expanded, designed) && designed.size() > bestLength) {
            best = &row;
            bestLength = designed.size();
        }
    }
    if (!best)
        return expanded;
    const QString rest = expanded.mid(bestLength); // "" or "/…"
    for (const QString &counterpart : linuxPaths(best->place)) {
        const QString candidate = counterpart + rest;
        if (FileSystem::exists(candidate))
            return candidate;
    }
    return expanded;
}

const QStringList &HomeLayout::browserCacheNames()
{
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

const QStringList &HomeLayout::developerCacheNames()
{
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
    static const QStringList paths{
        QStringLiteral(".local/share/keyrings"), QStringLiteral(".local/share/kwalletd"),
        QStringLiteral(".pki"),                  QStringLiteral(".password-store"),
        QStringLiteral(".thunderbird"),          QStringLiteral(".local/share/evolution"),
        QStringLiteral(".mozilla"),
    };
    return paths;
}

} // namespace halvane
