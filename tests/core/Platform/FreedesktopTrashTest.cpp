/*
 * Checks how FreedesktopTrash moves files and folders into a trash folder and how it writes the
 * .trashinfo record beside each item. It also checks how the class picks a free name in files/,
 * and how it chooses between the home trash and a per-file-system trash under a top directory.
 * Each test builds a throwaway home with TemporaryHome and fixes the deletion time with
 * ManualClock. Where the layout matters, a test runs the trash-cli tools against the result, so
 * the records are checked as another desktop tool reads them. The volume tests mount a real file
 * system and skip themselves when mounting is not possible.
 */
#include <cerrno>
#include <ctime>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimeZone>

#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"
#include "support/TrashCli.h"
#include "support/TemporaryMount.h"

namespace halvane {
namespace {

using testing::runTrashCli;
using testing::trashListLines;

// The clock is fixed to this UTC instant so that every DeletionDate line can be predicted;
// 03:04:05 UTC becomes 12:04:05 in a zone nine hours ahead.
const QDateTime deletionTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
const QString uid = QString::number(::getuid());

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // The "(unreadable)" marker makes a missing or unopenable file fail the comparison instead of
    // matching empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QString canonical(const QString &path)
{
    // canonicalFilePath resolves links, so a mount-point lambda comparing strings sees the same
    // path that the trash code computes.
    return QFileInfo(path).canonicalFilePath();
}

QStringList entriesOf(const QString &folder)
{
    // Hidden and system entries are included so that stray dot files or broken links in files/ or
    // info/ still count, and Name ordering keeps the list comparisons deterministic.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Local time is what the deletion date is written in; a zone far from UTC shows that.
class ScopedTimeZone final
{
public:
    // The previous TZ value is kept, or nullopt when it was unset, so that the destructor can put
    // back exactly the earlier state.
    explicit ScopedTimeZone(const char *zone)
        : m_saved(qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt)
    {
        // tzset makes the C library reread TZ; without it, local-time conversions inside the
        // process would keep using the old zone.
        qputenv("TZ", zone);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        // An unset TZ is unset again rather than set to an empty value, which the C library could
        // read as a different zone.
        if (m_saved)
            qputenv("TZ", *m_saved);
        else
            qunsetenv("TZ");
        ::tzset();
    }
    // Copying is deleted so that the restore in the destructor runs once per saved value.
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    std::optional<QByteArray> m_saved;
};

TEST(FreedesktopTrashTest, MovesItemsIntoTheHomeTrashWhereTrashCliListsThem)
{
    testing::TemporaryHome home;
    // The destructor runs before the home's, so the zone is back to normal before the home is torn
    // down.
    const ScopedTimeZone nineHoursAhead("UTC-9"); // POSIX spelling of UTC+9
    testing::ManualClock clock(deletionTime);
    FreedesktopTrash trash(clock);
    const QString file = home.makeFile(QStringLiteral("Downloads/Café menu – été.pdf"), "menu");
    const QString folder = home.makeFolder(QStringLiteral("Old projects/Ünïcode drafts"));
    home.makeFile(QStringLiteral("Old projects/Ünïcode drafts/a.txt"), "a");
    const QString trashFolder = home.filePath(QStringLiteral(".local/share/Trash"));
    // The home trash follows the XDG data folder of the temporary home, which is the default
    // .local/share when no override is given.
    ASSERT_EQ(FreedesktopTrash::homeTrashPath(), trashFolder);

    const QString trashedFile = trash.moveToTrash(FileMove::openSource(file));
    const QString trashedFolder = trash.moveToTrash(FileMove::openSource(folder));

    // Names in files/ keep the original Unicode name unchanged; only the Path= line is
    // percent-encoded.
    EXPECT_EQ(trashedFile, trashFolder + QStringLiteral("/files/Café menu – été.pdf"));
    EXPECT_EQ(trashedFolder, trashFolder + QStringLiteral("/files/Ünïcode drafts"));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(contentOf(trashedFile), "menu");
    EXPECT_EQ(contentOf(trashedFolder + QStringLiteral("/a.txt")), "a");
    // Path= holds the absolute path with its non-ASCII bytes and spaces percent-encoded.
    // DeletionDate is written in local time with no zone suffix, so UTC+9 turns 03:04:05 into
    // 12:04:05.
    EXPECT_EQ(contentOf(trashFolder + QStringLiteral("/info/Café menu – été.pdf.trashinfo")),
              "[Trash Info]\nPath=" + QFile::encodeName(home.path())
                  + "/Downloads/Caf%C3%A9%20menu%20%E2%80%93%20%C3%A9t%C3%A9.pdf\n"
                    "DeletionDate=2024-01-02T12:04:05\n");
    // The trash folder is created with no read access for group or others.
    EXPECT_EQ(QFileInfo(trashFolder).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    // trash-cli prints the local deletion time and the decoded original path, in the order the
    // items were trashed.
    EXPECT_EQ(trashListLines(home.path()),
              (QStringList{QStringLiteral("2024-01-02 12:04:05 ") + file,
                           QStringLiteral("2024-01-02 12:04:05 ") + folder}));
}

TEST(FreedesktopTrashTest, TrashRestoreBringsAnItemBackToItsPlace)
{
    testing::TemporaryHome home;
    testing::ManualClock clock(deletionTime);
    FreedesktopTrash trash(clock);
    const QString folder = home.makeFolder(QStringLiteral("Données 2024"));
    const QString file = home.makeFile(QStringLiteral("Données 2024/budget #1 (final).ods"), "budget");
    trash.moveToTrash(FileMove::openSource(file));
    ASSERT_FALSE(QFile::exists(file));

    // The answer "0" picks the first offered item. Only one item was trashed under this folder, so
    // it is the right one.
    runTrashCli(QStringLiteral("trash-restore"), {folder}, "0\n"); // the only item it offers

    EXPECT_EQ(contentOf(file), "budget");
    // After a restore, trash-restore has removed the record, so info/ is left empty.
    EXPECT_EQ(entriesOf(FreedesktopTrash::homeTrashPath() + QStringLiteral("/info")), QStringList());
}

struct LongNameCase
{
    const char *label;
    QString name;
    QString expectedStart;     // both shortened names in files/ begin with this
    QString expectedEnd;       // the first one ends with this
    QString expectedExtension; // the second ends with " 2" and this
};

// A name of 255 bytes is allowed, but its record would be 265: the name in the Trash is
// shortened (whole characters, extension kept), the record keeps the whole path, and the
// desktop's tools list and restore the item under its full name.
TEST(FreedesktopTrashTest, ANameTooLongForItsRecordIsShortenedInsideTheTrashOnly)
{
    // 251 bytes plus ".txt" makes 255 bytes. Its record name would be 255 + 10 for ".trashinfo",
    // which is 265, too long. The expected first name is 241 'a' plus ".txt", 245 bytes, whose
    // record is exactly 255.
    const QString ascii = QString(251, u'a') + QStringLiteral(".txt");
    // 125 two-byte letters plus ".txt" is 254 bytes. The first name keeps 120 letters (240 + 4 =
    // 244 bytes, record 254), because 121 letters would make a 256-byte record.
    const QString accented = QString(125, u'\u00e9') + QStringLiteral(".txt");                         // 254 bytes
    // "x" followed by 62 four-byte sequences is 1 + 248 = 249 bytes. With no extension, shortening
    // drops whole four-byte characters from the end and never a part of one.
    const QString emoji = QStringLiteral("x") + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(62); // 249 bytes
    const std::vector<LongNameCase> cases{
        {"ASCII", ascii, QString(239, u'a'), QString(241, u'a') + QStringLiteral(".txt"), QStringLiteral(".txt")},
        {"two bytes a letter", accented, QString(119, u'\u00e9'), QString(120, u'\u00e9') + QStringLiteral(".txt"),
         QStringLiteral(".txt")},
        {"four bytes a letter, no extension", emoji, QStringLiteral("x"), QString::fromUtf8("\xF0\x9F\x98\x80"), {}},
    };
    for (const LongNameCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        testing::TemporaryHome home;
        testing::ManualClock clock(deletionTime);
        FreedesktopTrash trash(clock);
        const QString folder = home.makeFolder(QStringLiteral("Downloads"));
        ASSERT_LE(testCase.name.toUtf8().size(), 255);
        const QString original = home.makeFile(QStringLiteral("Downloads/") + testCase.name, "long");
        // The second file is made later at this same path, so both records must hold the same
        // original path while their names in files/ differ.
        const QString again = original; // a second item of the same name gets a number too

        const QString trashed = trash.moveToTrash(FileMove::openSource(original));
        home.makeFile(QStringLiteral("Downloads/") + testCase.name, "again");
        const QString trashedAgain = trash.moveToTrash(FileMove::openSource(again));

        for (const QString &inTrash : {trashed, trashedAgain}) {
            const QString name = QFileInfo(inTrash).fileName();
            EXPECT_LE(name.toUtf8().size(), FreedesktopTrash::maximumNameBytes) << name.toStdString();
            EXPECT_TRUE(name.startsWith(testCase.expectedStart)) << name.toStdString();
            EXPECT_TRUE(name.endsWith(inTrash == trashed ? testCase.expectedEnd
                                                         : QStringLiteral(" 2") + testCase.expectedExtension))
                << name.toStdString();
            // originalPathOf reads the full path back from the record, not from the shortened
            // name.
            EXPECT_EQ(trash.originalPathOf(inTrash), original);
        }
        EXPECT_NE(trashed, trashedAgain);
        EXPECT_EQ(contentOf(trashed), "long");
        EXPECT_EQ(trashListLines(folder).size(), 2);
        // trash-cli lists both items under the full original path, which shows that the record
        // names match the shortened names in files/.
        EXPECT_TRUE(trashListLines(folder).first().endsWith(QLatin1Char(' ') + original));

        // The second item and its record are removed so that trash-restore offers only the first,
        // and "0" picks it.
        QFile::remove(trashedAgain);
        // The record name is the name in files/ plus ".trashinfo", so it is built from the
        // shortened name.
        QFile::remove(FreedesktopTrash::homeTrashPath() + QStringLiteral("/info/") + QFileInfo(trashedAgain).fileName()
                      + QStringLiteral(".trashinfo"));
        runTrashCli(QStringLiteral("trash-restore"), {folder}, "0\n");
        EXPECT_EQ(contentOf(original), "long");
    }
}

TEST(FreedesktopTrashTest, TakenNamesGiveTheNextNumberAndKeepTheExtension)
{
    testing::TemporaryHome home;
    testing::ManualClock clock(deletionTime);
    FreedesktopTrash trash(clock);
    const QString trashFolder = home.filePath(QStringLiteral(".local/share/Trash"));
    // Left by someone else: an item without its record, and a record whose item is on its way.
    const QString orphan = home.makeFile(QStringLiteral(".local/share/Trash/files/notes.txt"), "orphan");
    // A record with no item in files/ still blocks its name, so draft.txt must get a number.
    const QString reserved = home.makeFile(QStringLiteral(".local/share/Trash/info/draft.txt.trashinfo"), "reserved");

    const std::vector<std::pair<QString, QString>> items{ // original, expected name in files/
        {QStringLiteral("Downloads/report.pdf"), QStringLiteral("report.pdf")},
        {QStringLiteral("Documents/report.pdf"), QStringLiteral("report 2.pdf")},
        {QStringLiteral("Desktop/report.pdf"), QStringLiteral("report 3.pdf")},
        {QStringLiteral("Downloads/archive.tar.gz"), QStringLiteral("archive.tar.gz")},
        {QStringLiteral("Documents/archive.tar.gz"), QStringLiteral("archive.tar 2.gz")},
        {QStringLiteral("Downloads/.hidden"), QStringLiteral(".hidden")},
        {QStringLiteral("Documents/.hidden"), QStringLiteral(".hidden 2")},
        {QStringLiteral("Downloads/Photos/"), QStringLiteral("Photos")},
        {QStringLiteral("Documents/Photos/"), QStringLiteral("Photos 2")},
        {QStringLiteral("Downloads/notes.txt"), QStringLiteral("notes 2.txt")},
        {QStringLiteral("Downloads/draft.txt"), QStringLiteral("draft 2.txt")},
    };
    QStringList originals;
    for (const auto &[relative, expectedName] : items) {
        SCOPED_TRACE(relative.toStdString());
        const bool isFolder = relative.endsWith(QLatin1Char('/'));
        // A trailing slash marks a folder; the path itself is used as the file content, so each
        // item in files/ can be told apart.
        const QString original = isFolder ? home.makeFolder(relative.chopped(1)) : home.makeFile(relative, relative.toUtf8());
        originals.append(original);
        EXPECT_EQ(trash.moveToTrash(FileMove::openSource(original)), trashFolder + QStringLiteral("/files/") + expectedName);
        if (!isFolder) {
            EXPECT_EQ(contentOf(trashFolder + QStringLiteral("/files/") + expectedName), relative.toUtf8());
        }
    }
    // Names that were already taken are never overwritten.
    EXPECT_EQ(contentOf(orphan), "orphan");
    EXPECT_EQ(contentOf(reserved), "reserved");

    // Every record points at its own original: trash-list shows each one once.
    QStringList listedPaths;
    for (const QString &line : trashListLines(home.path()))
        listedPaths.append(line.mid(QStringLiteral("YYYY-MM-DD hh:mm:ss ").size()));
    listedPaths.sort();
    originals.sort();
    EXPECT_EQ(listedPaths, originals);
}

TEST(FreedesktopTrashTest, InstancesTrashingAtOnceNeverShareAName)
{
    testing::TemporaryHome home;
    testing::ManualClock clock(deletionTime);
    constexpr int threadCount = 4;
    constexpr int itemsPerThread = 12;
    std::vector<QStringList> trashed(threadCount);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread) {
        for (int item = 0; item < itemsPerThread; ++item)
            home.makeFile(QStringLiteral("t%1/%2/same.txt").arg(thread).arg(item), QByteArray::number(thread * 100 + item));
    }
    for (int thread = 0; thread < threadCount; ++thread) {
        threads.emplace_back([&, thread] {
            // Each thread has its own instance sharing only the file system, so unique names must
            // come from how files/ and info/ are claimed on disk, not from shared memory.
            FreedesktopTrash trash(clock); // one per thread, as separate programs would be
            for (int item = 0; item < itemsPerThread; ++item) {
                const QString path = home.filePath(QStringLiteral("t%1/%2/same.txt").arg(thread).arg(item));
                // Each thread appends only to its own list, so no locking is needed here.
                trashed[size_t(thread)].append(trash.moveToTrash(FileMove::openSource(path)));
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    const QString trashFolder = FreedesktopTrash::homeTrashPath();
    QSet<QString> names;
    for (int thread = 0; thread < threadCount; ++thread) {
        for (int item = 0; item < itemsPerThread; ++item) {
            // value() returns an empty string for a missing entry, which contentOf turns into the
            // unreadable marker so the check fails.
            const QString path = trashed[size_t(thread)].value(item);
            names.insert(path);
            // The content thread*100+item ties each trashed path back to the exact file that was
            // moved.
            EXPECT_EQ(contentOf(path), QByteArray::number(thread * 100 + item)) << path.toStdString();
        }
    }
    // 4 threads with 12 items each gives 48 distinct names, with as many entries in files/ and in
    // info/, so no record is lost or shared.
    EXPECT_EQ(names.size(), threadCount * itemsPerThread);
    EXPECT_EQ(entriesOf(trashFolder + QStringLiteral("/files")).size(), threadCount * itemsPerThread);
    EXPECT_EQ(entriesOf(trashFolder + QStringLiteral("/info")).size(), threadCount * itemsPerThread);
}

TEST(FreedesktopTrashTest, ForgetRestoredItemRemovesTheRecordOfAnItemMovedBack)
{
    testing::TemporaryHome home;
    testing::ManualClock clock(deletionTime);
    FreedesktopTrash trash(clock);
    const QString restored = home.makeFile(QStringLiteral("Documents/restored café.txt"), "r");
    const QString kept = home.makeFile(QStringLiteral("Documents/kept.txt"), "k");
    const QString trashedRestored = trash.moveToTrash(FileMove::openSource(restored));
    trash.moveToTrash(FileMove::openSource(kept));
    const QString info = FreedesktopTrash::homeTrashPath() + QStringLiteral("/info/restored café.txt.trashinfo");
    ASSERT_TRUE(QFile::exists(info));

    // While the item is still in files/, forgetRestoredItem keeps its record.
    trash.forgetRestoredItem(trashedRestored); // still in the Trash: its record stays
    EXPECT_TRUE(QFile::exists(info));

    FileSystem::renameNoReplace(trashedRestored, restored);
    // Once the item is gone from files/, the same call deletes its record, so trash-list shows
    // only kept.txt.
    trash.forgetRestoredItem(trashedRestored);

    EXPECT_FALSE(QFile::exists(info));
    EXPECT_EQ(contentOf(restored), "r");
    const QStringList listed = trashListLines(home.path());
    ASSERT_EQ(listed.size(), 1) << listed.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(listed.first().endsWith(QLatin1Char(' ') + kept));

    // A files/ and info/ pair that is not a Trash is left alone.
    const QString notATrash = home.makeFile(QStringLiteral("Work/info/plan.txt.trashinfo"), "mine");
    // The folder holding files/ and info/ is not a trash folder, so its info/ entry is left
    // untouched.
    trash.forgetRestoredItem(home.filePath(QStringLiteral("Work/files/plan.txt")));
    EXPECT_EQ(contentOf(notATrash), "mine");
}

TEST(FreedesktopTrashTest, AFailedMoveLeavesTheItemAndNoRecord)
{
    testing::TemporaryHome home;
    testing::ManualClock clock(deletionTime);
    FreedesktopTrash trash(clock);
    const QString infoFolder = FreedesktopTrash::homeTrashPath() + QStringLiteral("/info");

    try {
        // A missing source fails with ENOENT, and no record is left behind.
        trash.moveToTrash(FileMove::openSource(home.filePath(QStringLiteral("missing.txt"))));
        ADD_FAILURE() << "trashing a missing item did not throw";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.code(), ENOENT);
    }

    // The folder that holds the Trash cannot go into it: the rename itself fails, after the
    // record was written.
    const QString dataFolder = home.filePath(QStringLiteral(".local"));
    home.makeFile(QStringLiteral(".local/share/file.txt"), "x");
    try {
        // Renaming a folder into a folder inside itself fails with EINVAL. The empty info/ checked
        // below shows that the record written before the rename was removed again.
        trash.moveToTrash(FileMove::openSource(dataFolder));
        ADD_FAILURE() << "trashing the folder holding the Trash did not throw";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.code(), EINVAL);
    }
    EXPECT_EQ(contentOf(home.filePath(QStringLiteral(".local/share/file.txt"))), "x");
    EXPECT_EQ(entriesOf(infoFolder), QStringList());
    EXPECT_EQ(entriesOf(FreedesktopTrash::homeTrashPath() + QStringLiteral("/files")), QStringList());
}

// What the top directory holds before the move.
enum class SharedTrash { none, stickyFolder, plainFolder, linkToStickyFolder };

struct TopDirectoryCase
{
    const char *label;
    SharedTrash shared;
    QString expectedTrash;
};

// Trashes an item of the file system whose top directory is volume, once for each layout of
// its trash folders, and moves it back.
void expectTopDirectoryTrashes(FreedesktopTrash &trash, const QString &volume, bool listedByTrashCli)
{
    // Only a real folder with the sticky bit gets the per-user .Trash/uid. A missing .Trash, a
    // non-sticky folder and a link all lead to .Trash-uid.
    const std::vector<TopDirectoryCase> cases{
        {"no .Trash", SharedTrash::none, QStringLiteral(".Trash-") + uid},
        {"a sticky .Trash", SharedTrash::stickyFolder, QStringLiteral(".Trash/") + uid},
        {".Trash without the sticky bit", SharedTrash::plainFolder, QStringLiteral(".Trash-") + uid},
        {".Trash as a link to a sticky folder", SharedTrash::linkToStickyFolder, QStringLiteral(".Trash-") + uid},
    };
    const QString shared = volume + QStringLiteral("/.Trash");
    const QString sticky = volume + QStringLiteral("/sticky");
    for (const TopDirectoryCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // QFile::remove deletes a link left by the last case, and removeRecursively deletes a real
        // folder.
        QFile::remove(shared);
        QDir(shared).removeRecursively();
        QDir(volume + QStringLiteral("/.Trash-") + uid).removeRecursively();
        QDir(sticky).removeRecursively();
        if (testCase.shared == SharedTrash::linkToStickyFolder) {
            QDir().mkpath(sticky);
            ::chmod(QFile::encodeName(sticky).constData(), 01777);
            QFile::link(sticky, shared);
        } else if (testCase.shared != SharedTrash::none) {
            QDir().mkpath(shared);
            ::chmod(QFile::encodeName(shared).constData(), testCase.shared == SharedTrash::stickyFolder ? 01777 : 0777);
        }
        const QString original = volume + QStringLiteral("/Sub folder/Été notes.txt");
        QDir().mkpath(volume + QStringLiteral("/Sub folder"));
        QFile output(original);
        ASSERT_TRUE(output.open(QIODevice::WriteOnly) && output.write("notes") == 5);
        output.close();
        const QString trashFolder = volume + QLatin1Char('/') + testCase.expectedTrash;

        const QString trashed = trash.moveToTrash(FileMove::openSource(original));

        EXPECT_EQ(trashed, trashFolder + QStringLiteral("/files/Été notes.txt"));
        EXPECT_EQ(contentOf(trashed), "notes");
        EXPECT_FALSE(QFile::exists(original));
        const QString info = trashFolder + QStringLiteral("/info/Été notes.txt.trashinfo");
        // No zone is set here, so the expected date is the clock's instant in whatever local zone
        // the test runs in.
        const QByteArray localDate = deletionTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1();
        // Under a top directory, Path= is relative to it and has no leading slash.
        EXPECT_EQ(contentOf(info), "[Trash Info]\nPath=Sub%20folder/%C3%89t%C3%A9%20notes.txt\nDeletionDate=" + localDate + '\n');
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(trashFolder).constData(), &status), 0);
        // lstat checks the trash folder itself, not a link target, and it must be mode 0700
        // exactly.
        EXPECT_EQ(status.st_mode & 07777, 0700u);
        // The sticky folder behind the link stays empty, so nothing was written through the link.
        EXPECT_EQ(entriesOf(sticky), QStringList());
        EXPECT_EQ(trash.originalPathOf(trashed), original); // Path= is relative to the top directory
        if (listedByTrashCli) {
            const QStringList listed = trashListLines(volume);
            ASSERT_EQ(listed.size(), 1);
            EXPECT_TRUE(listed.first().endsWith(QLatin1Char(' ') + original)) << listed.first().toStdString();
        }

        FileSystem::renameNoReplace(trashed, original);
        trash.forgetRestoredItem(trashed);
        EXPECT_FALSE(QFile::exists(info));
        if (listedByTrashCli) {
            EXPECT_EQ(trashListLines(volume), QStringList());
        }
    }
}

TEST(FreedesktopTrashTest, AnItemOnAnotherTopDirectoryGoesToThatTrash)
{
    testing::TemporaryHome home;
    testing::ManualClock clock(deletionTime);
    const QString volume = canonical(home.makeFolder(QStringLiteral("Volume")));
    // Everything under Volume counts as one more file system, without mounting anything.
    FreedesktopTrash trash(clock, [volume](const QString &path) {
        return path == volume || path.startsWith(volume + QLatin1Char('/')) ? volume : QStringLiteral("/");
    });

    // trash-cli is not asked here, because the volume is only a folder that the lambda treats as a
    // file system.
    expectTopDirectoryTrashes(trash, volume, false);

    const QString elsewhere = home.makeFile(QStringLiteral("Documents/elsewhere.txt"), "e");
    // Paths outside the volume map to "/", so they go to the home trash.
    EXPECT_EQ(trash.moveToTrash(FileMove::openSource(elsewhere)), FreedesktopTrash::homeTrashPath() + QStringLiteral("/files/elsewhere.txt"));
}

class FreedesktopTrashVolumeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TemporaryMount is emplaced so that the mount happens after m_home exists, inside its
        // folder.
        m_volume.emplace(m_home.filePath(QStringLiteral("Volume")));
        if (!m_volume->isMounted())
            GTEST_SKIP() << "cannot mount a file system for the test: " << m_volume->error().toStdString();
    }
    void TearDown() override
    {
        // Unmounting in TearDown runs even when SetUp skipped, as long as the mount object was
        // made.
        if (m_volume)
            m_volume->unmount();
    }

    testing::TemporaryHome m_home;
    std::optional<testing::TemporaryMount> m_volume;
};

TEST_F(FreedesktopTrashVolumeTest, AnItemOnAnotherFileSystemGoesToThatFileSystemsTrash)
{
    testing::ManualClock clock(deletionTime);
    FreedesktopTrash trash(clock);
    const QString volume = canonical(m_volume->path());
    EXPECT_EQ(FreedesktopTrash::mountPointOf(volume), volume);
    // mountPointOf also answers for a path that does not exist yet.
    EXPECT_EQ(FreedesktopTrash::mountPointOf(volume + QStringLiteral("/not/there/yet")), volume);
    EXPECT_NE(FreedesktopTrash::mountPointOf(m_home.path()), volume);

    expectTopDirectoryTrashes(trash, volume, true);
    // Trashing on the mounted volume never creates the home trash's files/ folder.
    EXPECT_FALSE(QFile::exists(FreedesktopTrash::homeTrashPath() + QStringLiteral("/files")));

    // Nothing is copied to the home trash when the file system's own trash cannot be used.
    const QString stuck = volume + QStringLiteral("/stuck.txt");
    QFile output(stuck);
    ASSERT_TRUE(output.open(QIODevice::WriteOnly) && output.write("s") == 1);
    output.close();
    // On a read-only volume the error is EROFS, the item stays where it was, and nothing falls
    // back to the home trash.
    ASSERT_TRUE(m_volume->remount(QStringLiteral("ro")));
    try {
        trash.moveToTrash(FileMove::openSource(stuck));
        ADD_FAILURE() << "trashing on a read-only file system did not throw";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.code(), EROFS) << error.description().toStdString();
    }
    EXPECT_EQ(contentOf(stuck), "s");
    EXPECT_FALSE(QFile::exists(FreedesktopTrash::homeTrashPath() + QStringLiteral("/files")));
}

} // namespace
} // namespace halvane
