#pragma once

#include <functional>
#include <mutex>

#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QMap>
#include <QString>

namespace halvane {

class PreferencesStore;

// The folders the user has granted the program (the managed folders). Each grant is kept
// as a bookmark in the preferences store, a dictionary of folder path → token under
// bookmarkStorageKey, rewritten whole on every change. With nothing granted, the standard
// folders that exist stand in; they are never stored. Calls are serialized.
class FileAccessService final
{
public:
    static constexpr QLatin1StringView bookmarkStorageKey{"HalvaneSecurityScopedBookmarks"};

    // Reads the stored dictionary once, now: a value of another shape counts as none and
    // is left in place until the next save or removal replaces it.
    explicit FileAccessService(PreferencesStore &preferences);
    FileAccessService(const FileAccessService &) = delete;
    FileAccessService &operator=(const FileAccessService &) = delete;

    // Over the user's preferences store; created on first use.
    static FileAccessService &shared();

    // Stores a bookmark for the folder under its path with symbolic links resolved
    // (replacing an earlier one) and returns it. Throws PlatformError when no bookmark can
    // be made; then nothing changes.
    QByteArray saveBookmark(const QString &folder);

    // The stored folders, as resolved (in the dictionary's order, which callers must not
    // rely on); a folder whose bookmark no longer resolves comes back as its stored path.
    // A stale bookmark is remade under the same key. With nothing stored: the standard
    // folders that exist, in ManagedFolderTypes::allCases() order.
    QList<QString> getManagedFolderURLs();

    // Runs the operation on the folder within the service's turn and returns its result or
    // passes its exception on. Access needs no starting or stopping on Linux. The operation
    // must not call this service: the turn is not re-entrant.
    template<typename Result>
    Result withSecurityScope(const QString &folder, std::function<Result(const QString &)> operation);

    // Adds the folder to the managed folders, as saveBookmark does. While nothing is stored
    // the standard folders that serve now are stored with it, so that adding one folder
    // never takes away those being managed. Throws PlatformError as saveBookmark; then
    // nothing changes.
    QByteArray addManagedFolder(const QString &folder);

    // Forgets the folder (symbolic links resolved) and rewrites the stored dictionary, also
    // when the folder was not stored. While nothing is stored, the standard folders that
    // serve now are stored first, less this one, so that removing one of them takes it out
    // and keeps the others. Removing the last stored folder brings the defaults back.
    void removeManagedFolder(const QString &folder);

private:
    // The standard folders that exist, in ManagedFolderTypes::allCases() order.
    static QList<QString> defaultFolders();
    // Stores a bookmark for every default folder while nothing is stored.
    void storeDefaultsWhenNoneStored();
    // saveBookmark and addManagedFolder under the lock; the second keeps the defaults.
    QByteArray storeBookmarkLocked(const QString &folder, bool keepingTheDefaults);
    void writeBookmarks();

    PreferencesStore &m_preferences;
    QMap<QString, QByteArray> m_activeBookmarks;
    std::mutex m_mutex;
};

template<typename Result>
Result FileAccessService::withSecurityScope(const QString &folder,
                                            std::function<Result(const QString &)> operation)
{
    const std::lock_guard lock(m_mutex);
    return operation(folder);
}

} // namespace halvane
