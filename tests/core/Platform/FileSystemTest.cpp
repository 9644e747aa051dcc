/*
 * Tests the FileSystem helpers against a temporary home. The checks cover existence tests with and
 * without following links, and a rename that refuses to replace anything and fails across file
 * systems. They also cover splitting a path into folder, base name and extension, and reading and
 * setting the user-immutable flag. The outside tools lsattr and chattr are run only to cross-check
 * that flag. Tests that need a second mount, or the right to set the flag, skip when the machine
 * cannot provide them.
 */
#include <cerrno>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "support/QtPrinters.h"
#include "support/ImmutableItems.h"
#include "support/TemporaryHome.h"
#include "support/TemporaryMount.h"

namespace halvane {
namespace {

// Returns a marker rather than empty bytes when the file cannot be opened, so a missing file never
// matches expected content by accident.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The flags as lsattr, a tool of its own, reads them; empty when it cannot.
QString lsattrFlags(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("lsattr"), {QStringLiteral("-d"), path});
    // Gives up after ten seconds or on a nonzero exit; both cases yield the empty result.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    // lsattr prints the flag string, then a space, then the path; the first field is the flags.
    return QString::fromLocal8Bit(process.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}


struct ExistenceCase
{
    const char *name;
    bool exists;
    bool isLink;
};

TEST(FileSystemTest, ExistsFollowsLinksWhileIsSymbolicLinkLooksAtTheLinkItself)
{
    testing::TemporaryHome home;
    home.makeFile(QStringLiteral("file.txt"), "x");
    home.makeFolder(QStringLiteral("folder"));
    QFile::link(home.filePath(QStringLiteral("file.txt")), home.filePath(QStringLiteral("link to file")));
    QFile::link(home.filePath(QStringLiteral("folder")), home.filePath(QStringLiteral("link to folder")));
    // gone.txt is never made, so this link dangles.
    QFile::link(home.filePath(QStringLiteral("gone.txt")), home.filePath(QStringLiteral("dangling link")));

    // A dangling link counts as a link but not as existing, because exists follows it to nothing.
    const std::vector<ExistenceCase> cases{
        {"file.txt", true, false},
        {"folder", true, false},
        {"link to file", true, true},
        {"link to folder", true, true},
        {"dangling link", false, true},
        {"missing", false, false},
    };
    for (const ExistenceCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString path = home.filePath(QString::fromUtf8(testCase.name));
        EXPECT_EQ(FileSystem::exists(path), testCase.exists);
        EXPECT_EQ(FileSystem::isSymbolicLink(path), testCase.isLink);
    }
    // An empty path simply does not exist; it does not throw.
    EXPECT_FALSE(FileSystem::exists(QString()));
}

TEST(FileSystemTest, RenameNoReplaceMovesAndCreatesNothingOnFailure)
{
    testing::TemporaryHome home;
    // The non-ASCII letters and the space check that paths are encoded correctly on the way to the
    // system call.
    const QString from = home.makeFile(QStringLiteral("a/Über café.txt"), "moved");
    const QString to = home.filePath(QStringLiteral("a/renamed.txt"));

    FileSystem::renameNoReplace(from, to);

    EXPECT_FALSE(QFile::exists(from));
    EXPECT_EQ(contentOf(to), "moved");

    try {
        FileSystem::renameNoReplace(from, home.filePath(QStringLiteral("a/again.txt")));
        ADD_FAILURE() << "moving a missing item did not throw";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.code(), ENOENT);
        // The message quotes both paths and ends with the system's text for the errno.
        EXPECT_EQ(error.description(), QStringLiteral("Cannot move '%1' to '%2': No such file or directory")
                                           .arg(from, home.filePath(QStringLiteral("a/again.txt"))));
    }
    // A failed move must not create anything at the destination.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("a/again.txt"))));
}

TEST(FileSystemTest, RenameNoReplaceNeverReplacesWhatIsThere)
{
    testing::TemporaryHome home;
    const QString file = home.makeFile(QStringLiteral("from/file.txt"), "source");
    const QString folder = home.makeFolder(QStringLiteral("from/folder"));
    home.makeFile(QStringLiteral("from/folder/inside.txt"), "inside");
    const QString takenFile = home.makeFile(QStringLiteral("to/file.txt"), "target");
    const QString emptyFolder = home.makeFolder(QStringLiteral("to/empty folder"));
    const QString danglingLink = home.filePath(QStringLiteral("to/dangling"));
    QFile::link(home.filePath(QStringLiteral("nowhere")), danglingLink);

    // Each of these a plain rename would replace.
    const std::vector<std::pair<QString, QString>> clashes{
        {file, takenFile},
        {folder, emptyFolder},
        {file, danglingLink},
    };
    // Each clash must throw EEXIST, even the empty folder and the dangling link that a plain
    // rename would overwrite.
    for (const auto &[from, to] : clashes) {
        SCOPED_TRACE(to.toStdString());
        try {
            FileSystem::renameNoReplace(from, to);
            ADD_FAILURE() << "renameNoReplace replaced " << to.toStdString();
        } catch (const PlatformError &error) {
            EXPECT_EQ(error.code(), EEXIST);
        }
    }
    // After the failures both sides keep their content, and the dangling link still points at its
    // missing target.
    EXPECT_EQ(contentOf(file), "source");
    EXPECT_EQ(contentOf(folder + QStringLiteral("/inside.txt")), "inside");
    EXPECT_EQ(contentOf(takenFile), "target");
    EXPECT_TRUE(QFileInfo(emptyFolder).isDir());
    EXPECT_EQ(QFile::symLinkTarget(danglingLink), home.filePath(QStringLiteral("nowhere")));
}

TEST(FileSystemTest, RenameNoReplaceFailsAcrossFileSystems)
{
    testing::TemporaryHome home;
    testing::TemporaryMount volume(home.filePath(QStringLiteral("volume")));
    // Without a second file system the test is skipped rather than failed.
    if (!volume.isMounted())
        GTEST_SKIP() << "no second file system: " << volume.error().toStdString();
    const QString file = home.makeFile(QStringLiteral("file.txt"), "stays");

    try {
        FileSystem::renameNoReplace(file, volume.path() + QStringLiteral("/file.txt"));
        ADD_FAILURE() << "a move across file systems did not throw";
    } catch (const PlatformError &error) {
        // EXDEV is passed up as an error, and there is no copy fallback: nothing appears on the
        // volume and the file stays.
        EXPECT_EQ(error.code(), EXDEV);
    }
    EXPECT_EQ(contentOf(file), "stays");
    EXPECT_FALSE(QFile::exists(volume.path() + QStringLiteral("/file.txt")));
}

// Expected parts of one path. A null extension means there is no dot, while an empty string means
// a trailing dot.
struct SplitCase
{
    const char *path;
    const char *folder;
    const char *baseName;
    std::optional<const char *> extension;
};

TEST(FileSystemTest, SplitNameTakesTheTextAfterTheLastDotOfTheLastComponent)
{
    // A leading dot begins a hidden name, not an extension, so ".config.bak" splits at its second
    // dot. A trailing slash is dropped before the last component is taken. The folder is "/" for a
    // top-level item and empty when there is no slash at all.
    const std::vector<SplitCase> cases{
        {"/home/a/report.pdf", "/home/a", "report", "pdf"},
        {"/home/a/archive.tar.gz", "/home/a", "archive.tar", "gz"},
        {"/home/a/.bashrc", "/home/a", ".bashrc", std::nullopt},
        {"/home/a/.config.bak", "/home/a", ".config", "bak"},
        {"/home/a/Photos", "/home/a", "Photos", std::nullopt},
        {"/home/a.b/Photos", "/home/a.b", "Photos", std::nullopt}, // a dot in a folder does not count
        {"/home/a/Photos.v2/", "/home/a", "Photos", "v2"},
        {"/home/a/Résumé été.docx", "/home/a", "Résumé été", "docx"},
        {"/home/a/trailing.", "/home/a", "trailing", ""},
        {"/top.txt", "/", "top", "txt"},
        {"name.txt", "", "name", "txt"},
    };
    for (const SplitCase &testCase : cases) {
        SCOPED_TRACE(testCase.path);
        const FileSystem::NameParts parts = FileSystem::splitName(QString::fromUtf8(testCase.path));
        EXPECT_EQ(parts.folder, QString::fromUtf8(testCase.folder));
        EXPECT_EQ(parts.baseName, QString::fromUtf8(testCase.baseName));
        // The optional is compared whole, so a missing extension and an empty one stay distinct.
        EXPECT_EQ(parts.extension, testCase.extension ? std::optional(QString::fromUtf8(*testCase.extension)) : std::nullopt);
    }
}

TEST(FileSystemTest, UserImmutableFlagIsReadAndWrittenOnItemsButNeverThroughALink)
{
    testing::TemporaryHome home;
    testing::ImmutableItems immutable;
    const QString file = home.makeFile(QStringLiteral("locked.txt"), "x");
    const QString folder = home.makeFolder(QStringLiteral("locked folder"));
    const QString target = home.makeFile(QStringLiteral("target.txt"), "x");
    const QString link = home.filePath(QStringLiteral("link"));
    QFile::link(target, link);

    // The flag starts clear on a fresh file.
    ASSERT_EQ(FileSystem::isUserImmutable(file), false);
    if (!immutable.set(file)) {
        // Tell a file system or a user without the flag from a fault of our own.
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), file});
        const bool chattrWorks = chattr.waitForFinished(10000) && chattr.exitCode() == 0;
        ASSERT_FALSE(chattrWorks) << "chattr can set the flag but setUserImmutable could not";
        GTEST_SKIP() << "the user-immutable flag cannot be set here (needs root on a file system with flags)";
    }
    // Once the flag could be set on the file, it must also be settable on a folder.
    ASSERT_TRUE(immutable.set(folder));

    for (const QString &path : {file, folder}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(FileSystem::isUserImmutable(path), true);
        // lsattr reads the attributes on its own, confirming that what isUserImmutable reports is
        // the real i flag.
        EXPECT_TRUE(lsattrFlags(path).contains(QLatin1Char('i'))) << lsattrFlags(path).toStdString();
    }
    // An immutable file cannot be renamed away.
    EXPECT_THROW(FileSystem::renameNoReplace(file, home.filePath(QStringLiteral("moved.txt"))), PlatformError);

    // Through a link the answer is nullopt rather than the target's flag. Setting through the link
    // fails and leaves the target clear.
    EXPECT_EQ(FileSystem::isUserImmutable(link), std::nullopt);
    EXPECT_FALSE(FileSystem::setUserImmutable(link, true));
    EXPECT_EQ(FileSystem::isUserImmutable(target), false);
    // A missing item likewise gives nullopt and a failed set.
    EXPECT_EQ(FileSystem::isUserImmutable(home.filePath(QStringLiteral("missing"))), std::nullopt);
    EXPECT_FALSE(FileSystem::setUserImmutable(home.filePath(QStringLiteral("missing")), false));

    EXPECT_TRUE(FileSystem::setUserImmutable(file, false));
    EXPECT_EQ(FileSystem::isUserImmutable(file), false);
    EXPECT_FALSE(lsattrFlags(file).contains(QLatin1Char('i')));
    // Clearing a flag that is already clear still reports success.
    EXPECT_TRUE(FileSystem::setUserImmutable(file, false)); // already clear
}

} // namespace
} // namespace halvane
