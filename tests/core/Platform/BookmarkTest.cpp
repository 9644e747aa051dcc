/*
 * Tests Bookmark, which turns an existing path into a byte token and back. A token resolves to its
 * path while the item is there, and to nothing once it is gone. When a different folder now stands
 * at that path, the path comes back marked stale. Creating a token for a missing or empty path
 * throws PlatformError. Malformed tokens resolve to nothing rather than throwing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "HalvaneCore/Platform/Bookmark.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {

// Prints a resolution in failure messages as its quoted path, flagged when stale. It sits in
// namespace halvane so gtest finds it by argument-dependent lookup.
static void PrintTo(const Bookmark::Resolution &resolution, std::ostream *stream)
{
    *stream << '"' << resolution.path.toStdString() << '"' << (resolution.isStale ? " (stale)" : "");
}

namespace {

// Gives the inode of the item at path, or 0 when stat fails. It is used to prove that the
// replacement folder is a new object and not the old one.
ino_t inodeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

TEST(BookmarkTest, GivesTheFolderBackUntilItIsGone)
{
    testing::TemporaryHome home;
    const QString folder = home.makeFolder(QStringLiteral("Projets été"));
    const QString file = home.makeFile(QStringLiteral("notes.txt"), "x");

    const QByteArray token = Bookmark::create(folder);
    EXPECT_EQ(Bookmark::resolve(token), (Bookmark::Resolution{folder, false}));
    // Anything that exists can be bookmarked, not only folders.
    EXPECT_EQ(Bookmark::resolve(Bookmark::create(file)), (Bookmark::Resolution{file, false}));

    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(Bookmark::resolve(token), std::nullopt);
}

TEST(BookmarkTest, CannotBeMadeWhereNothingIs)
{
    testing::TemporaryHome home;
    try {
        Bookmark::create(home.filePath(QStringLiteral("Missing")));
        FAIL() << "a bookmark was made for a missing folder";
    } catch (const PlatformError &error) {
        // The error keeps the errno from the failed lookup, and its text names the missing path.
        EXPECT_EQ(error.code(), ENOENT);
        EXPECT_TRUE(error.description().contains(home.filePath(QStringLiteral("Missing"))))
            << error.description().toStdString();
    }
    EXPECT_THROW(Bookmark::create(QString()), PlatformError);
}

TEST(BookmarkTest, AnotherFolderAtThePathIsStale)
{
    testing::TemporaryHome home;
    const QString folder = home.makeFolder(QStringLiteral("Work"));
    const QByteArray token = Bookmark::create(folder);

    // The old folder is kept until the new one exists, so the two cannot share an inode.
    const QString aside = home.filePath(QStringLiteral("Old work"));
    ASSERT_TRUE(QDir().rename(folder, aside));
    home.makeFolder(QStringLiteral("Work"));
    ASSERT_NE(inodeOf(folder), inodeOf(aside));
    // Only after the inode check is the old folder removed, leaving just the newcomer at the
    // original path.
    ASSERT_TRUE(QDir(aside).removeRecursively());

    // The same path with another inode still resolves but is flagged stale, while a fresh token
    // for it is not.
    EXPECT_EQ(Bookmark::resolve(token), (Bookmark::Resolution{folder, true}));
    EXPECT_EQ(Bookmark::resolve(Bookmark::create(folder)), (Bookmark::Resolution{folder, false}));
}

TEST(BookmarkTest, UnreadableTokensResolveToNothing)
{
    testing::TemporaryHome home;
    const QByteArray token = Bookmark::create(home.path());
    ASSERT_TRUE(Bookmark::resolve(token));

    QByteArray otherVersion = token;
    // Changing just this byte, or just the first one, must be enough for the token to be rejected.
    otherVersion[4] = char(2); // the byte after the magic
    QByteArray otherMagic = token;
    otherMagic[0] = 'X';
    const QList<std::pair<const char *, QByteArray>> unreadable{
        {"empty", QByteArray()},
        {"text", QByteArray("/home/user/Downloads")},
        {"truncated", token.left(token.size() - 1)},
        {"trailing bytes", token + QByteArray(1, '\0')},
        {"other version", otherVersion},
        {"other magic", otherMagic},
    };
    // Every malformed form, down to a single missing or extra byte, resolves to nothing instead of
    // throwing.
    for (const auto &[name, bytes] : unreadable)
        EXPECT_EQ(Bookmark::resolve(bytes), std::nullopt) << name;
}

} // namespace
} // namespace halvane
