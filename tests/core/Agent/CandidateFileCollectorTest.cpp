/*
 * Tests CandidateFileCollector on a built home folder. collect walks the given folders into
 * FileItem candidates, up to a per-folder cap. foldersToWalk turns a cleaning plan's step targets
 * into the folders to walk. The fixture fills a TemporaryHome with small files and two installers
 * whose modification times are set against a ManualClock fixed at now. The tests compare paths
 * relative to the walked folder, so they do not depend on where the home was made.
 */
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTimeZone>

#include "HalvaneCore/Agent/CandidateFileCollector.h"
#include "HalvaneCore/Agent/OfflineHeuristicParser.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

const QDateTime now(QDate(2026, 3, 14), QTime(9, 0), QTimeZone::utc());

// The file is opened read-write so its modification time can be set. A failing ASSERT here returns
// from this helper only, not from the whole test.
void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// This works because a candidate's url is a plain path under base here. The result is that path
// with base cut off, in list order.
QStringList relativeUrls(const QList<FileItem> &items, const QString &base)
{
    QStringList urls;
    for (const FileItem &item : items)
        urls.append(QDir(base).relativeFilePath(item.url()));
    return urls;
}

// A lived-in Linux home: thumbnails and a browser cache in ~/.cache, screenshots on the
// desktop, installers in Downloads, hidden folders and an application bundle.
class CandidateFileCollectorTest : public ::testing::Test
{
protected:
    CandidateFileCollectorTest()
    {
        // Every one of these files holds ten bytes.
        for (const char *path : {".cache/thumbnails/normal/1f0e.png", ".cache/thumbnails/normal/2a9b.png",
                                 ".cache/thumbnails/large/3c4d.png",
                                 ".cache/mozilla/firefox/k2x.default-release/cache2/entries/A1B2",
                                 ".cache/fontconfig/cache-8", "Desktop/Screenshot from 2026-03-01 10-00-00.png",
                                 "Desktop/Screenshot from 2026-03-02 18-30-12.png", "Desktop/notes.txt",
                                 "Desktop/.secrets/token.txt", "Desktop/Tool.app/Contents/Info.plist"})
            m_home.makeFile(QLatin1String(path), "0123456789");
        m_oldInstaller = m_home.makeFile(QStringLiteral("Downloads/old-setup.dmg"), QByteArray(2048, 'x'));
        m_newInstaller = m_home.makeFile(QStringLiteral("Downloads/new-setup.dmg"), QByteArray(4096, 'x'));
        // One installer is thirty days old and the other one hour old against the clock; the tests
        // below expect the older one to be safe and the newer one to need review.
        setModified(m_oldInstaller, now.addDays(-30));
        setModified(m_newInstaller, now.addSecs(-3600));
    }

    testing::TemporaryHome m_home;
    testing::ManualClock m_clock{now};
    QString m_oldInstaller;
    QString m_newInstaller;
};

TEST_F(CandidateFileCollectorTest, EveryVisibleEntryBecomesACandidateInWalkOrder)
{
    const QString desktop = m_home.filePath(QStringLiteral("Desktop"));
    // A cap of 500 is far above the four entries here.
    const QList<FileItem> candidates = CandidateFileCollector::collect({desktop}, 500, m_clock);

    // Hidden folders are not seen; a bundle is one entry and is not entered.
    EXPECT_EQ(relativeUrls(candidates, desktop),
              (QStringList{QStringLiteral("Screenshot from 2026-03-01 10-00-00.png"),
                           QStringLiteral("Screenshot from 2026-03-02 18-30-12.png"), QStringLiteral("Tool.app"),
                           QStringLiteral("notes.txt")}));
    // The expected order above puts capitals before lowercase, as a byte-wise sort does. It holds
    // four entries: the hidden folder and the bundle's contents are left out.
    ASSERT_EQ(candidates.size(), 4);
    EXPECT_EQ(candidates[0].fileSize(), 10);
    EXPECT_EQ(candidates[0].relativePath(), QStringLiteral("Screenshot from 2026-03-01 10-00-00.png"));
    EXPECT_EQ(candidates[2].fileSize(), 0); // a folder has no size of its own
    for (const FileItem &candidate : candidates) {
        EXPECT_EQ(candidate.createdDate(), now);
        EXPECT_EQ(candidate.lastOpenedDate(), std::nullopt);
        EXPECT_FALSE(candidate.isCloudPlaceholder());
        // Only candidates the risk rules call safe start out selected.
        EXPECT_EQ(candidate.isSelected(), candidate.riskLabel() == RiskLabel::safe);
    }
}

// The classifier and the risk rules are given the modification time as the creation date:
// an installer last changed a month ago is an old, safe download; one from an hour ago
// still needs a look.
TEST_F(CandidateFileCollectorTest, TheModificationTimeStandsInForTheCreationDate)
{
    const QList<FileItem> candidates =
        CandidateFileCollector::collect({m_home.filePath(QStringLiteral("Downloads"))}, 500, m_clock);
    ASSERT_EQ(candidates.size(), 2);
    // The list is in name order, new before old, not in age order.
    EXPECT_EQ(candidates[0].url(), m_newInstaller);
    EXPECT_EQ(candidates[0].lastModifiedDate(), now.addSecs(-3600));
    EXPECT_EQ(candidates[0].fileSize(), 4096);
    // Both installers are classed as old downloads whatever their age; only the risk label tells
    // them apart.
    EXPECT_EQ(candidates[0].category(), ScanCategory::oldDownloads);
    EXPECT_EQ(candidates[0].riskLabel(), RiskLabel::review);
    EXPECT_EQ(candidates[1].url(), m_oldInstaller);
    EXPECT_EQ(candidates[1].lastModifiedDate(), now.addDays(-30));
    EXPECT_EQ(candidates[1].category(), ScanCategory::oldDownloads);
    EXPECT_EQ(candidates[1].riskLabel(), RiskLabel::safe);
    EXPECT_TRUE(candidates[1].isSelected());
}

TEST_F(CandidateFileCollectorTest, TheCapCountsEveryEntryOfEachFolderAfresh)
{
    // Ten folders of a hundred files make 1010 entries in tree, and flat holds 600 files.
    const QString tree = m_home.makeFolder(QStringLiteral("Documents/tree"));
    for (int folder = 0; folder < 10; ++folder) {
        for (int file = 0; file < 100; ++file)
            m_home.makeFile(QStringLiteral("Documents/tree/d%1/f%2.txt").arg(folder).arg(file, 3, 10, QLatin1Char('0')));
    }
    const QString flat = m_home.makeFolder(QStringLiteral("Documents/flat"));
    for (int file = 0; file < 600; ++file)
        m_home.makeFile(QStringLiteral("Documents/flat/f%1.txt").arg(file, 3, 10, QLatin1Char('0')));

    const QList<FileItem> fromTree = CandidateFileCollector::collect({tree}, 500, m_clock);
    // Each folder counts as an entry. d0 and its files fill 101 places, and d0 to d3 fill 404. d4
    // is the 405th, and its first 95 files reach 500, ending at f094.
    ASSERT_EQ(fromTree.size(), 500);
    // Folders count: d0 and its hundred files, d1 and its hundred, … up to d4 and 95 files.
    EXPECT_EQ(relativeUrls(fromTree, tree).first(3),
              (QStringList{QStringLiteral("d0"), QStringLiteral("d0/f000.txt"), QStringLiteral("d0/f001.txt")}));
    EXPECT_EQ(relativeUrls(fromTree, tree).last(), QStringLiteral("d4/f094.txt"));

    // The cap applies to each folder given, so walking flat twice gives 500 from each: entry 499
    // ends the first walk and entry 500 starts the second.
    const QList<FileItem> twice = CandidateFileCollector::collect({flat, flat}, 500, m_clock);
    ASSERT_EQ(twice.size(), 1000);
    EXPECT_EQ(twice[499].url(), flat + QStringLiteral("/f499.txt"));
    EXPECT_EQ(twice[500].url(), flat + QStringLiteral("/f000.txt"));
    // The same file walked twice still gets two different ids.
    QSet<QUuid> ids;
    for (const FileItem &item : twice)
        ids.insert(item.id());
    EXPECT_EQ(ids.size(), 1000);

    // A cap of zero gives no candidates.
    EXPECT_TRUE(CandidateFileCollector::collect({flat}, 0, m_clock).isEmpty());
}

TEST_F(CandidateFileCollectorTest, FoldersThatCannotBeWalkedGiveNothingAndTheWalkGoesOn)
{
    const QString downloads = m_home.filePath(QStringLiteral("Downloads"));
    // A missing folder, an empty path and a plain file each give nothing, and the walk still goes
    // on to Downloads.
    const QList<FileItem> candidates = CandidateFileCollector::collect(
        {m_home.filePath(QStringLiteral("Music")), QString(), m_oldInstaller, downloads}, 500, m_clock);
    EXPECT_EQ(relativeUrls(candidates, downloads),
              (QStringList{QStringLiteral("new-setup.dmg"), QStringLiteral("old-setup.dmg")}));
}

// A name that is not valid UTF-8 can only be written as a look-alike, which would name
// another file or none: neither it nor anything below it becomes a candidate.
TEST_F(CandidateFileCollectorTest, NamesThatAreNotTextAreNeverCandidates)
{
    const QString folder = m_home.makeFolder(QStringLiteral("Documents"));
    // Names are built as raw bytes and created with POSIX calls, since a QString cannot hold bytes
    // that are not valid UTF-8.
    const QByteArray base = QFile::encodeName(folder) + '/';
    for (const QByteArray &name : {QByteArray("bad-\xff.txt"), QByteArray("Lookalike-\xef\xbf\xbd.txt")}) {
        const int descriptor = ::open((base + name).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);
    }
    // A folder with such a name, holding an ordinary file, checks that nothing below it is
    // collected either.
    ASSERT_EQ(::mkdir((base + "dir-\xfe").constData(), 0755), 0);
    const int inner = ::open((base + "dir-\xfe/inner.txt").constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(inner, 0);
    ::close(inner);
    // A valid non-ASCII name shows that only names that fail to decode are dropped.
    m_home.makeFile(QStringLiteral("Documents/résumé.pdf"));

    // The real file named with the replacement character is itself a candidate; the file
    // whose name only decodes to it is not.
    EXPECT_EQ(relativeUrls(CandidateFileCollector::collect({folder}, 500, m_clock), folder),
              (QStringList{QStringLiteral("Lookalike-\uFFFD.txt"), QStringLiteral("résumé.pdf")}));
}

TEST_F(CandidateFileCollectorTest, APlansFoldersAreItsStepsTargetsAsTheDryRunResolvesThem)
{
    const QString cache = m_home.filePath(QStringLiteral(".cache"));
    const QStringList managed{m_home.filePath(QStringLiteral("Downloads")), m_home.filePath(QStringLiteral("Desktop"))};

    // "clear my caches" names the designed cache folder; this home keeps its caches in ~/.cache.
    const CleaningPlan caches = OfflineHeuristicParser(m_clock).parse(QStringLiteral("clear my caches"));
    const QStringList folders = CandidateFileCollector::foldersToWalk(caches, managed);
    EXPECT_EQ(folders, QStringList{cache});
    const QStringList found = relativeUrls(CandidateFileCollector::collect(folders, 500, m_clock), cache);
    // The walk reaches cache files several folders deep.
    for (const char *expected : {"thumbnails/normal/1f0e.png", "thumbnails/large/3c4d.png",
                                 "mozilla/firefox/k2x.default-release/cache2/entries/A1B2", "fontconfig/cache-8"})
        EXPECT_TRUE(found.contains(QLatin1String(expected))) << expected;

    // A tilde target with a trailing slash comes back as the home's Desktop path, without the
    // slash.
    const CleaningPlanStep desktop(QUuid::createUuid(), QStringLiteral("~/Desktop/"), CleaningFilter(),
                                   PlannedAction::review, std::nullopt, QStringLiteral("e"));
    const CleaningPlan twice(QUuid::createUuid(), QStringLiteral("g"), {desktop, desktop}, QStringLiteral("s"), true,
                             now);
    // Duplicate steps are not merged: each step yields its own folder.
    EXPECT_EQ(CandidateFileCollector::foldersToWalk(twice, managed),
              (QStringList{m_home.filePath(QStringLiteral("Desktop")), m_home.filePath(QStringLiteral("Desktop"))}));
    const CleaningPlan noSteps(QUuid::createUuid(), QStringLiteral("g"), {}, QStringLiteral("s"), true, now);
    // With no steps, the managed folders are walked as given.
    EXPECT_EQ(CandidateFileCollector::foldersToWalk(noSteps, managed), managed);
}

} // namespace
} // namespace halvane
