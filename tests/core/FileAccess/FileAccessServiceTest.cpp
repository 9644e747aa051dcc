/*
 * FileAccessService keeps the folders a user picks as bookmarks in a preferences store, under one
 * key holding a map from the resolved path to the bookmark bytes. While nothing is stored, it
 * lists the standard folders that exist instead. Each test gets a fresh temporary home with a
 * user-dirs file and an in-memory store, and the store's writeCount shows exactly when the service
 * writes. The tests cover repeated saves, folders reached through links, deleted and replaced
 * folders, stored values of the wrong shape, and keeping the standard folders on the first change.
 * They also cover persistence through the settings-backed store and the turn that
 * withSecurityScope shares with saveBookmark.
 */
#include <chrono>
#include <future>
#include <stdexcept>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QVariantMap>

#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/Platform/Bookmark.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Platform/SettingsPreferencesStore.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The key the service writes under, read from the class so the tests inspect the same preference.
const QString storageKey = FileAccessService::bookmarkStorageKey;

class FileAccessServiceTest : public ::testing::Test
{
protected:
    // This layout fixes what defaults() returns. Downloads resolves to Incoming. Documents falls
    // back to the home's Documents folder because "$HOME" counts as unset. Desktop exists.
    // Pictures is named but never made, so it drops out. The caches folder is .cache.
    FileAccessServiceTest()
    {
        // Downloads moved, Documents set to the home folder itself (so not set), and a
        // Pictures folder that does not exist.
        m_home.makeFile(QStringLiteral(".config/user-dirs.dirs"),
                        "XDG_DOWNLOAD_DIR=\"$HOME/Incoming\"\n"
                        "XDG_DOCUMENTS_DIR=\"$HOME\"\n"
                        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                        "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
        // Made out of order, and the unused fallback Downloads exists too.
        m_home.makeFolder(QStringLiteral(".cache"));
        m_home.makeFolder(QStringLiteral("Desktop"));
        m_home.makeFolder(QStringLiteral("Documents"));
        m_home.makeFolder(QStringLiteral("Downloads"));
        m_home.makeFolder(QStringLiteral("Incoming"));
    }

    // Only builds an absolute path under the temporary home; it creates nothing.
    QString path(const char *relativePath) const { return m_home.filePath(QString::fromUtf8(relativePath)); }

    // The existing standard folders in ManagedFolderType order: downloads, documents, desktop,
    // then caches, with Pictures left out because it does not exist.
    QStringList defaults() const
    {
        return {path("Incoming"), path("Documents"), path("Desktop"), path(".cache")};
    }

    // Gives the stored map, or an empty map when the store returns no dictionary for the key.
    QVariantMap stored() const { return m_preferences.dictionary(storageKey).value_or(QVariantMap{}); }

    // A folder at the same path with another inode: the old one is kept until the new one
    // exists, so the two cannot share an inode.
    void replaceFolder(const QString &folder) const
    {
        const QString aside = folder + QStringLiteral(".old");
        ASSERT_TRUE(QDir().rename(folder, aside));
        ASSERT_TRUE(QDir().mkdir(folder));
        // The old folder is removed only after mkdir, so the new folder cannot reuse its inode;
        // this is what makes a saved bookmark stale.
        ASSERT_TRUE(QDir(aside).removeRecursively());
    }

    testing::TemporaryHome m_home;
    // A fake store that counts writes; several tests compare writeCount before and after a call.
    testing::InMemoryPreferencesStore m_preferences;
};

TEST_F(FileAccessServiceTest, WithNothingStoredTheStandardFoldersThatExistStandIn)
{
    FileAccessService service(m_preferences);

    // The folder list is computed on each call. This line shows the defaults, and the
    // removeRecursively check below shows that a deleted folder drops out at once.
    EXPECT_EQ(service.getManagedFolderURLs(), defaults());
    // Computed, never stored.
    EXPECT_FALSE(m_preferences.contains(storageKey));

    ASSERT_TRUE(QDir(path("Desktop")).removeRecursively());
    EXPECT_EQ(service.getManagedFolderURLs(), (QStringList{path("Incoming"), path("Documents"), path(".cache")}));
}

TEST_F(FileAccessServiceTest, SavingTheSameFolderTwiceKeepsOneEntry)
{
    const QString folder = m_home.makeFolder(QStringLiteral("Projects"));
    FileAccessService service(m_preferences);

    const QByteArray first = service.saveBookmark(folder);
    // The form with a trailing slash maps to the same key, so the second save replaces the first
    // entry instead of adding one.
    const QByteArray second = service.saveBookmark(folder + QStringLiteral("/"));

    EXPECT_EQ(Bookmark::resolve(second), (Bookmark::Resolution{folder, false}));
    EXPECT_EQ(stored(), (QVariantMap{{folder, second}}));
    EXPECT_EQ(service.getManagedFolderURLs(), QStringList{folder});
    // The two bookmark tokens resolve to the same path and freshness.
    EXPECT_EQ(Bookmark::resolve(first), Bookmark::resolve(second));
}

TEST_F(FileAccessServiceTest, AFolderSavedThroughALinkIsStoredAndRemovedByItsTarget)
{
    const QString target = m_home.makeFolder(QStringLiteral("Real/Projects"));
    const QString link = path("Shortcut");
    ASSERT_TRUE(QFile::link(target, link));

    // Runs once with removal by the link and once with removal by the target. Both must find the
    // entry stored under the target, and the shared store is empty again before the second run.
    for (const QString &removal : {link, target}) {
        SCOPED_TRACE(removal.toStdString());
        FileAccessService service(m_preferences);
        service.saveBookmark(link);
        // The key is the path with the link resolved, not the path that was passed in.
        EXPECT_EQ(stored().keys(), QStringList{target});
        EXPECT_EQ(service.getManagedFolderURLs(), QStringList{target});

        service.removeManagedFolder(removal);
        EXPECT_EQ(stored(), QVariantMap{});
        EXPECT_EQ(service.getManagedFolderURLs(), defaults());
    }
}

TEST_F(FileAccessServiceTest, AFolderThatWasDeletedComesBackAsItsStoredPath)
{
    const QString kept = m_home.makeFolder(QStringLiteral("Kept"));
    const QString linkedParent = path("Linked");
    // Linked points at Volumes/Disk, so Gone is really made inside Volumes/Disk and stored under
    // that path.
    ASSERT_TRUE(QFile::link(m_home.makeFolder(QStringLiteral("Volumes/Disk")), linkedParent));
    const QString gone = linkedParent + QStringLiteral("/Gone");
    QDir().mkdir(gone);
    const QString storedGone = path("Volumes/Disk/Gone");
    FileAccessService service(m_preferences);
    service.saveBookmark(kept);
    service.saveBookmark(gone);
    const QVariantMap before = stored();
    // This baseline proves that listing a bookmark that no longer resolves writes nothing.
    const int writes = m_preferences.writeCount();

    ASSERT_TRUE(QDir(storedGone).removeRecursively());

    // A folder that no longer exists is still listed, under its stored key. The list follows the
    // map's sorted keys, so Kept comes before Volumes/Disk/Gone.
    EXPECT_EQ(service.getManagedFolderURLs(), (QStringList{kept, storedGone}));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(m_preferences.writeCount(), writes);

    // The deleted folder is still found through the linked parent it was saved through.
    service.removeManagedFolder(gone);
    EXPECT_EQ(service.getManagedFolderURLs(), QStringList{kept});
}

TEST_F(FileAccessServiceTest, AStaleBookmarkIsRemadeUnderTheSameKey)
{
    const QString folder = m_home.makeFolder(QStringLiteral("Work"));
    FileAccessService service(m_preferences);
    const QByteArray original = service.saveBookmark(folder);
    replaceFolder(folder);
    // The old bookmark still resolves to the same path, but the true flag marks it as stale.
    ASSERT_EQ(Bookmark::resolve(original), (Bookmark::Resolution{folder, true}));
    const int writes = m_preferences.writeCount();

    // Listing a stale entry makes a new bookmark under the same key, which costs exactly one
    // write.
    EXPECT_EQ(service.getManagedFolderURLs(), QStringList{folder});

    ASSERT_EQ(stored().keys(), QStringList{folder});
    const QByteArray refreshed = stored().value(folder).toByteArray();
    EXPECT_NE(refreshed, original);
    EXPECT_EQ(Bookmark::resolve(refreshed), (Bookmark::Resolution{folder, false}));
    EXPECT_EQ(m_preferences.writeCount(), writes + 1);
    // Fresh now: a second call has nothing to rewrite.
    EXPECT_EQ(service.getManagedFolderURLs(), QStringList{folder});
    EXPECT_EQ(m_preferences.writeCount(), writes + 1);
}

TEST_F(FileAccessServiceTest, RemovingTheLastFolderBringsTheDefaultsBack)
{
    const QString folder = m_home.makeFolder(QStringLiteral("Projects"));
    FileAccessService service(m_preferences);
    service.saveBookmark(folder);
    ASSERT_EQ(service.getManagedFolderURLs(), QStringList{folder});

    // Removal leaves the key with an empty map. An empty map counts as nothing stored, so the
    // defaults are listed again.
    service.removeManagedFolder(folder);

    EXPECT_EQ(service.getManagedFolderURLs(), defaults());
    EXPECT_TRUE(m_preferences.contains(storageKey));
    EXPECT_EQ(stored(), QVariantMap{});
}

TEST_F(FileAccessServiceTest, RemovingAFolderNeverStoredRewritesThePreferenceUnchanged)
{
    const QString folder = m_home.makeFolder(QStringLiteral("Projects"));
    FileAccessService service(m_preferences);
    service.saveBookmark(folder);
    const QVariantMap before = stored();
    const int writes = m_preferences.writeCount();

    // Neither path is stored. Incoming is a default, but defaults are not merged in once the map
    // has entries.
    service.removeManagedFolder(path("Elsewhere"));
    service.removeManagedFolder(path("Incoming"));

    // Each removal rewrites the preference once, even though the map stays the same.
    EXPECT_EQ(m_preferences.writeCount(), writes + 2);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(service.getManagedFolderURLs(), QStringList{folder});
}

TEST_F(FileAccessServiceTest, AFolderThatCannotBeBookmarkedChangesNothing)
{
    FileAccessService service(m_preferences);
    // The failure comes before any write, so the key never appears.
    EXPECT_THROW(service.saveBookmark(path("Missing")), PlatformError);
    EXPECT_FALSE(m_preferences.contains(storageKey));
    EXPECT_EQ(service.getManagedFolderURLs(), defaults());

    const QString folder = m_home.makeFolder(QStringLiteral("Projects"));
    service.saveBookmark(folder);
    const int writes = m_preferences.writeCount();
    // A failed save after an earlier one also leaves the write count and the stored entries
    // unchanged.
    EXPECT_THROW(service.saveBookmark(path("Projects/Missing")), PlatformError);
    EXPECT_EQ(m_preferences.writeCount(), writes);
    EXPECT_EQ(service.getManagedFolderURLs(), QStringList{folder});
}

TEST_F(FileAccessServiceTest, StoresADictionaryOfPathToBookmarkInTheUsersPreferences)
{
    const QString projects = m_home.makeFolder(QStringLiteral("Projects"));
    const QString photos = m_home.makeFolder(QStringLiteral("Photos d'été"));
    // Separate store instances for writing, reading and the restart show that the data reached the
    // settings backend, not just one object.
    SettingsPreferencesStore writer;
    {
        FileAccessService service(writer);
        service.saveBookmark(projects);
        service.saveBookmark(photos);
    }

    const SettingsPreferencesStore reader;
    const std::optional<QVariantMap> dictionary = reader.dictionary(storageKey);
    ASSERT_TRUE(dictionary);
    // Keys come back sorted. "Photos d'été" comes before "Projects" because 'h' sorts before 'r',
    // and the accented name round-trips.
    EXPECT_EQ(dictionary->keys(), (QStringList{photos, projects}));
    for (auto entry = dictionary->cbegin(); entry != dictionary->cend(); ++entry) {
        // Each value must be stored as a byte array, not as text.
        EXPECT_EQ(entry.value().typeId(), QMetaType::QByteArray) << entry.key().toStdString();
        EXPECT_EQ(Bookmark::resolve(entry.value().toByteArray()), (Bookmark::Resolution{entry.key(), false}));
    }

    // The grants survive a restart.
    SettingsPreferencesStore restarted;
    EXPECT_EQ(FileAccessService(restarted).getManagedFolderURLs(), (QStringList{photos, projects}));
}

TEST_F(FileAccessServiceTest, AStoredValueOfAnotherShapeIsIgnoredAndLeftUntilTheNextChange)
{
    const QString folder = m_home.makeFolder(QStringLiteral("Projects"));
    const QByteArray token = Bookmark::create(folder);
    // None of these is a map of path to byte array. A single text value is enough to make a whole
    // map unreadable.
    const QList<std::pair<const char *, QVariant>> shapes{
        {"text", QStringLiteral("/home/user/Projects")},
        {"bare bookmark", token},
        {"list", QVariantList{token}},
        {"dictionary with a text value",
         QVariantMap{{folder, token}, {path("Incoming"), QStringLiteral("not a bookmark")}}},
    };
    for (const auto &[name, value] : shapes) {
        SCOPED_TRACE(name);
        testing::InMemoryPreferencesStore preferences;
        preferences.setValue(storageKey, value);

        FileAccessService service(preferences);
        EXPECT_EQ(service.getManagedFolderURLs(), defaults());
        // Reading leaves the bad value in place. The single write counted is the test's own
        // setValue.
        EXPECT_EQ(preferences.value(storageKey), value);
        EXPECT_EQ(preferences.writeCount(), 1);

        // The change replaces the unreadable value; the standard folders stay managed.
        service.removeManagedFolder(path("Elsewhere"));
        // The change replaces the bad value with a map of the standard folders, sorted because map
        // keys come back in order.
        QStringList expected = defaults();
        expected.sort();
        EXPECT_EQ(preferences.dictionary(storageKey).value_or(QVariantMap{}).keys(), expected);
    }
}

// The managed folders the settings screen shows while nothing is stored are the standard
// folders; adding or removing one there keeps the others.
TEST_F(FileAccessServiceTest, AddingOrRemovingWhileNothingIsStoredKeepsTheStandardFolders)
{
    const QString projects = m_home.makeFolder(QStringLiteral("Projects"));
    // Sorting is needed because the list follows key order, not the order of defaults().
    const auto sorted = [](QStringList folders) {
        folders.sort();
        return folders;
    };
    {
        FileAccessService service(m_preferences);
        // On the first add with nothing stored, the standard folders are stored along with the new
        // one.
        service.addManagedFolder(projects);
        EXPECT_EQ(sorted(service.getManagedFolderURLs()), sorted(defaults() << projects));
    }
    {
        testing::InMemoryPreferencesStore preferences;
        FileAccessService service(preferences);
        // Removing a standard folder while nothing is stored stores the remaining standard
        // folders.
        service.removeManagedFolder(path("Desktop"));
        QStringList expected = defaults();
        expected.removeOne(path("Desktop"));
        EXPECT_EQ(sorted(service.getManagedFolderURLs()), sorted(expected));
        EXPECT_EQ(preferences.dictionary(storageKey).value_or(QVariantMap{}).keys(), sorted(expected));
    }
    {
        // Once folders are stored, adding is saving one more.
        FileAccessService service(m_preferences);
        const QString music = m_home.makeFolder(QStringLiteral("Music"));
        // m_preferences already holds the defaults plus Projects from the first block, so Music is
        // one more entry.
        service.addManagedFolder(music);
        EXPECT_EQ(sorted(service.getManagedFolderURLs()), sorted(defaults() << projects << music));
        // A folder that cannot be kept changes nothing.
        const int writes = m_preferences.writeCount();
        EXPECT_THROW(service.addManagedFolder(path("Missing")), PlatformError);
        EXPECT_EQ(m_preferences.writeCount(), writes);
    }
    {
        testing::InMemoryPreferencesStore preferences;
        FileAccessService service(preferences);
        // The failing add throws before the defaults would be stored, so the key stays absent.
        EXPECT_THROW(service.addManagedFolder(path("Missing")), PlatformError);
        EXPECT_FALSE(preferences.contains(storageKey));
    }
}

TEST_F(FileAccessServiceTest, WithSecurityScopeRunsTheOperationInTheServicesTurn)
{
    const QString folder = m_home.makeFolder(QStringLiteral("Projects"));
    FileAccessService service(m_preferences);

    const auto mark = [](const QString &given) { return given + QStringLiteral("!"); };
    // The operation is handed the folder path, and its return value is passed straight back.
    EXPECT_EQ(service.withSecurityScope<QString>(folder, mark), folder + QStringLiteral("!"));
    const auto fail = [](const QString &) -> int { throw std::runtime_error("failed"); };
    // An exception thrown by the operation leaves withSecurityScope unchanged.
    EXPECT_THROW(service.withSecurityScope<int>(folder, fail), std::runtime_error);

    // While an operation runs, another caller waits for its turn.
    std::promise<void> entered;
    std::promise<void> release;
    // This thread holds the turn until release is set, leaving the operation blocked inside the
    // scope.
    auto running = std::async(std::launch::async, [&] {
        service.withSecurityScope<void>(folder, [&](const QString &) {
            entered.set_value();
            release.get_future().wait();
        });
    });
    // Waiting here makes sure the save starts only while the scope is already held.
    entered.get_future().wait();
    auto saving = std::async(std::launch::async, [&] { return service.saveBookmark(folder); });
    // Still running after 200 ms, which shows that saveBookmark waits for the scope to end.
    EXPECT_EQ(saving.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    release.set_value();
    running.get();
    // Once the scope ends, the save finishes with a non-empty bookmark and the folder becomes the
    // only entry.
    EXPECT_FALSE(saving.get().isEmpty());
    EXPECT_EQ(service.getManagedFolderURLs(), QStringList{folder});
}

} // namespace
} // namespace halvane
