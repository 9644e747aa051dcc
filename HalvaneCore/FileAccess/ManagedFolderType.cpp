/*
 * Answers every question about a managed folder type from one table with a row per type: raw
 * value, title, symbol name, standard-folder lookup and fallback under the home folder. The
 * lookups by type index the table by the enum's numeric value. allCases and fromRawValue walk the
 * table in row order, so the rows must stay in the enum's declaration order.
 */
#include "HalvaneCore/FileAccess/ManagedFolderType.h"

#include <array>

#include <QDir>
#include <QHashFunctions>

#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Platform/StandardFolders.h"

namespace halvane {

namespace ManagedFolderTypes {

namespace {

struct Traits
{
    ManagedFolderType type;
    const char *rawValue;
    const char *title;
    const char *systemImage;
    // Gives nullopt when the platform names no such folder for the user; defaultURL then builds
    // the path from fallback.
    std::optional<QString> (*standardFolder)();
    const char *fallback; // under the home folder
};

const std::array<Traits, 5> traitsTable{{
    {ManagedFolderType::downloads, "downloads", "Downloads", "arrow.down.circle.fill", &StandardFolders::downloads,
     "Downloads"},
    {ManagedFolderType::documents, "documents", "Documents", "folder.fill", &StandardFolders::documents,
     "Documents"},
    {ManagedFolderType::desktop, "desktop", "Desktop", "menubar.dock.rectangle", &StandardFolders::desktop,
     "Desktop"},
    {ManagedFolderType::pictures, "pictures", "Pictures & Screenshots", "photo.stack.fill",
     &StandardFolders::pictures, "Pictures"},
    {ManagedFolderType::caches, "caches", "User Caches & Logs", "archivebox.fill", &StandardFolders::caches,
     "Library/Caches"},
}};

// Row n must hold the type whose value is n, since the enum value itself is the index.
const Traits &traits(ManagedFolderType type)
{
    return traitsTable[static_cast<std::size_t>(type)];
}

} // namespace

const QList<ManagedFolderType> &allCases()
{
    // Built on the first call from the table rows in order, then shared by reference.
    static const QList<ManagedFolderType> cases = [] {
        QList<ManagedFolderType> list;
        for (const Traits &entry : traitsTable)
            list.append(entry.type);
        return list;
    }();
    return cases;
}

QString rawValue(ManagedFolderType type)
{
    return QString::fromLatin1(traits(type).rawValue);
}

std::optional<ManagedFolderType> fromRawValue(const QString &text)
{
    for (const Traits &entry : traitsTable) {
        if (text == QLatin1String(entry.rawValue))
            return entry.type;
    }
    return std::nullopt;
}

QString title(ManagedFolderType type)
{
    return QString::fromLatin1(traits(type).title);
}

QString systemImage(ManagedFolderType type)
{
    return QString::fromLatin1(traits(type).systemImage);
}

QString defaultURL(ManagedFolderType type)
{
    const Traits &entry = traits(type);
    // The standard folder wins whenever the platform names one; with none for caches and home
    // /home/u, caches gives /home/u/Library/Caches.
    if (const std::optional<QString> standard = entry.standardFolder())
        return *standard;
    return QDir::cleanPath(HomeFolder::path() + QLatin1Char('/') + QLatin1String(entry.fallback));
}

} // namespace ManagedFolderTypes

size_t qHash(ManagedFolderType type, size_t seed)
{
    return ::qHash(ManagedFolderTypes::rawValue(type), seed);
}

} // namespace halvane
