#include "HalvaneCore/FileAccess/FileAccessService.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantMap>

#include "HalvaneCore/FileAccess/ManagedFolderType.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/Bookmark.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/PreferencesStore.h"

namespace halvane {

namespace {

// The path with symbolic links resolved. Where nothing is at the path, the part above it
// that exists is resolved, so that a deleted folder named through a linked parent still
// finds its entry.
QString resolvingSymbolicLinks(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    if (const QString canonical = info.canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    if (info.isRoot())
        return info.filePath();
    const QString parent = resolvingSymbolicLinks(info.path());
    return PathText::joined(parent, info.fileName());
}

} // namespace

FileAccessService::FileAccessService(PreferencesStore &preferences)
    : m_preferences(preferences)
{
    const std::optional<QVariantMap> stored = m_preferences.dictionary(bookmarkStorageKey);
    if (!stored)
        return;
    QMap<QString, QByteArray> bookmarks;
    for (auto entry = stored->cbegin(); entry != stored->cend(); ++entry) {
        if (entry.value().typeId() != QMetaType::QByteArray)
            return;
        bookmarks.insert(entry.key(), entry.value().toByteArray());
    }
    m_activeBookmarks = bookmarks;
}

FileAccessService &FileAccessService::shared()
{
    static FileAccessService service(PreferencesStore::shared());
    return service;
}

QByteArray FileAccessService::saveBookmark(const QString &folder)
{
    const std::lock_guard lock(m_mutex);
    return storeBookmarkLocked(folder, false);
}

QList<QString> FileAccessService::getManagedFolderURLs()
{
    const std::lock_guard lock(m_mutex);
    QList<QString> folders;
    bool refreshed = false;
    for (auto entry = m_activeBookmarks.begin(); entry != m_activeBookmarks.end(); ++entry) {
        const std::optional<Bookmark::Resolution> resolution = Bookmark::resolve(entry.value());
        if (!resolution) {
            // Deleted, or on a volume that is not mounted: the grant stays.
            folders.append(entry.key());
            continue;
        }
        if (resolution->isStale) {
            // The key stays the stored path, even when the folder now lies elsewhere.
            try {
                entry.value() = Bookmark::create(resolution->path);
                refreshed = true;
            } catch (const Error &) {
                // The old token still gave the folder back; keep it.
            }
        }
        folders.append(resolution->path);
    }
    if (refreshed)
        writeBookmarks();

    if (folders.isEmpty())
        folders = defaultFolders();
    return folders;
}

QByteArray FileAccessService::addManagedFolder(const QString &folder)
{
    const std::lock_guard lock(m_mutex);
    return storeBookmarkLocked(folder, true);
}

QByteArray FileAccessService::storeBookmarkLocked(const QString &folder, bool keepingTheDefaults)
{
    const QString resolved = resolvingSymbolicLinks(folder);
    // Made first: a folder that cannot be kept changes nothing.
    QByteArray token = Bookmark::create(resolved);
    if (keepingTheDefaults)
        storeDefaultsWhenNoneStored();
    m_activeBookmarks.insert(resolved, token);
    writeBookmarks();
    return token;
}

void FileAccessService::removeManagedFolder(const QString &folder)
{
    const std::lock_guard lock(m_mutex);
    storeDefaultsWhenNoneStored();
    m_activeBookmarks.remove(resolvingSymbolicLinks(folder));
    writeBookmarks();
}

QList<QString> FileAccessService::defaultFolders()
{
    QList<QString> folders;
    for (const ManagedFolderType type : ManagedFolderTypes::allCases()) {
        const QString folder = ManagedFolderTypes::defaultURL(type);
        if (FileSystem::exists(folder))
            folders.append(folder);
    }
    return folders;
}

void FileAccessService::storeDefaultsWhenNoneStored()
{
    if (!m_activeBookmarks.isEmpty())
        return;
    for (const QString &folder : defaultFolders()) {
        const QString resolved = resolvingSymbolicLinks(folder);
        try {
            m_activeBookmarks.insert(resolved, Bookmark::create(resolved));
        } catch (const Error &) {
            // Gone since it was listed: it would not serve either.
        }
    }
}

void FileAccessService::writeBookmarks()
{
    QVariantMap stored;
    for (auto entry = m_activeBookmarks.cbegin(); entry != m_activeBookmarks.cend(); ++entry)
        stored.insert(entry.key(), entry.value());
    m_preferences.setValue(bookmarkStorageKey, stored);
}

} // namespace halvane
