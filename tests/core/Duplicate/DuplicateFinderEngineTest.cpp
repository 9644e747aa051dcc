/*
 * Runs DuplicateFinderEngine end to end over real files made in a temporary home, and runs its
 * static keep rule over hand-built items. The fixture owns the temporary home, a manual clock and
 * an engine bound to that clock. Its helpers create folders, files and hard links under the home
 * and flatten each returned group into item paths, with selected copies prefixed by an asterisk,
 * so whole results compare as plain lists. Some tests build their own engine with a step callback
 * and a thread count. That callback either cancels the search or changes a file at a chosen step
 * and path, between the walk and the hashing. The expectations cover grouping, group and item
 * order, which copy stays unselected, what the walk leaves out, and that a cancelled search
 * returns no groups.
 */
#include <functional>
#include <mutex>
#include <thread>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Content differs from seed to seed at every byte, because each value is shifted modulo 253. For
// example, at index 1, seed 1 gives 8 and seed 2 gives 9, so copies made with different seeds
// never match.
QByteArray patterned(qint64 size, int seed = 0)
{
    // Leaving the bytes uninitialised is fine here because the loop writes every one of them.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 index = 0; index < size; ++index)
        bytes[index] = static_cast<char>((index * 7 + seed) % 253);
    return bytes;
}

// Each test gets a fresh temporary home, so files made by one test are never walked by another.
class DuplicateFinderEngineTest : public ::testing::Test
{
protected:
    QString folder(const QString &relativePath) const { return home.makeFolder(relativePath); }
    QString file(const QString &relativePath, const QByteArray &content) const
    {
        return home.makeFile(relativePath, content);
    }
    // Makes a second directory entry for the same file, so both names share one inode. The test
    // for hard links relies on this.
    QString hardLink(const QString &target, const QString &relativePath) const
    {
        const QString link = home.filePath(relativePath);
        // EXPECT is used instead of ASSERT because gtest's fatal assertions only compile in
        // functions returning void, and this helper returns the link path.
        EXPECT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
        return link;
    }

    // Each group as its item paths in order, selected copies marked with "*".
    static QList<QStringList> describe(const QList<DuplicateGroup> &groups)
    {
        QList<QStringList> described;
        for (const DuplicateGroup &group : groups) {
            QStringList paths;
            for (const FileItem &item : group.items())
                paths.append((item.isSelected() ? QStringLiteral("*") : QString()) + item.url());
            described.append(paths);
        }
        return described;
    }

    // Shortest path is the default strategy, so tests that call find without a strategy are judged
    // by path length.
    QList<QStringList> find(const QStringList &folders,
                            DuplicateKeepStrategy strategy = DuplicateKeepStrategy::keepShortestPath)
    {
        return describe(engine.findDuplicates(folders, strategy));
    }

    static QString selected(const QString &path) { return QStringLiteral("*") + path; }

    testing::TemporaryHome home;
    testing::ManualClock clock;
    // Members are initialised in declaration order, so clock already exists when engine is built
    // from it. Moving engine above clock would hand it an unconstructed clock.
    DuplicateFinderEngine engine{clock};
};

TEST_F(DuplicateFinderEngineTest, OneByteTwinsFormAGroupAndEmptyFilesNever)
{
    const QString downloads = folder(QStringLiteral("Downloads"));
    const QString a = file(QStringLiteral("Downloads/a.txt"), "x");
    const QString b = file(QStringLiteral("Downloads/b.txt"), "x");
    file(QStringLiteral("Downloads/empty1"), {});
    file(QStringLiteral("Downloads/empty2"), {});

    // With two one-byte files made in order, keepOldest keeps a.txt and selects b.txt, as the
    // describe check below shows.
    const QList<DuplicateGroup> groups = engine.findDuplicates({downloads}, DuplicateKeepStrategy::keepOldest);
    ASSERT_EQ(groups.size(), 1);
    const DuplicateGroup &group = groups.first();
    EXPECT_EQ(group.fileSize(), 1);
    // A fixed text of 64 hexadecimal digits, the length every full fingerprint has.
    EXPECT_EQ(group.hash(), QStringLiteral("2d711642b726b04401627ca9fbac32f5c8530fb1903cc4db02258717921a4881"));
    ASSERT_EQ(group.items().size(), 2);
    for (const FileItem &item : group.items()) {
        EXPECT_EQ(item.category(), ScanCategory::duplicates);
        EXPECT_EQ(item.riskLabel(), RiskLabel::review);
        EXPECT_EQ(item.fileSize(), 1);
        EXPECT_EQ(item.lastOpenedDate(), std::nullopt);
        EXPECT_FALSE(item.isCloudPlaceholder());
        // Read from the file, not the fallback.
        EXPECT_NE(item.lastModifiedDate(), clock.now());
    }
    // The relative path is taken from the searched folder, so it is "a.txt" rather than
    // "Downloads/a.txt".
    EXPECT_EQ(group.items()[0].relativePath(), QStringLiteral("a.txt"));
    EXPECT_EQ(describe(groups), (QList<QStringList>{{a, selected(b)}}));
    // With two copies and one selected, the selected waste reaches the maximum that can be
    // reclaimed: one copy's size.
    EXPECT_EQ(group.selectedWastedBytes(), group.maxReclaimableBytes());
}

TEST_F(DuplicateFinderEngineTest, ShortestPathKeepsTheShortestAndTiesKeepTheFirstFound)
{
    const QByteArray content = patterned(100000);
    const QString downloads = folder(QStringLiteral("Downloads"));
    const QString documents = folder(QStringLiteral("Documents"));
    const QString desktop = folder(QStringLiteral("Desktop"));
    const QString inDownloads = file(QStringLiteral("Downloads/report.pdf"), content);
    const QString inDocuments = file(QStringLiteral("Documents/report.pdf"), content);
    const QString inDesktop = file(QStringLiteral("Desktop/report.pdf"), content);

    // Desktop is two characters shorter than Downloads and Documents, which are both nine long, so
    // the Desktop copy is the one kept.
    EXPECT_EQ(find({downloads, documents, desktop}),
              (QList<QStringList>{{selected(inDownloads), selected(inDocuments), inDesktop}}));
    // Downloads and Documents give paths of equal length. The tie keeps the copy found first, and
    // that follows the order of the folders.
    EXPECT_EQ(find({downloads, documents}), (QList<QStringList>{{inDownloads, selected(inDocuments)}}));
    // The same two folders in reverse order flip which copy is kept, which proves the tie is
    // broken by the order of discovery and not by name.
    EXPECT_EQ(find({documents, downloads}), (QList<QStringList>{{inDocuments, selected(inDownloads)}}));
}

TEST_F(DuplicateFinderEngineTest, OldestKeepsTheEarliestCreatedCopy)
{
    const QString older = folder(QStringLiteral("Older"));
    const QString newer = folder(QStringLiteral("Newer"));
    const QString oldCopy = file(QStringLiteral("Older/photo.jpg"), "picture");
    // Without birth times keepOldest has nothing to compare, so the test is skipped rather than
    // failed.
    if (!QFileInfo(oldCopy).birthTime().isValid())
        GTEST_SKIP() << "this file system keeps no birth times";
    // The pause gives the two copies distinguishable birth times.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const QString newCopy = file(QStringLiteral("Newer/photo.jpg"), "picture");

    // The newer folder is searched first, yet the old copy is the one kept: the choice follows the
    // creation date, not the search order.
    EXPECT_EQ(find({newer, older}, DuplicateKeepStrategy::keepOldest),
              (QList<QStringList>{{selected(newCopy), oldCopy}}));
}

// The keep rule on items whose dates and paths the test chooses, ties included.
TEST(DuplicateKeepRule, KeepsOneCopyByStrategyAndTheFirstFoundOnATie)
{
    // Every item is ten bytes and starts unselected. The day sets both dates passed to FileItem,
    // so a case picks each item's age.
    const auto item = [](const char *path, int day, RiskLabel label = RiskLabel::review) {
        const QDateTime date(QDate(2025, 6, day), QTime(12, 0), Qt::UTC);
        return FileItem(QUuid::createUuid(), QString::fromUtf8(path), std::nullopt, 10, date, date, std::nullopt,
                        ScanCategory::duplicates, label, false, false);
    };
    struct Case
    {
        const char *name;
        DuplicateKeepStrategy strategy;
        QList<FileItem> items;
        QList<bool> selected;
    };
    // Worked expectations. In "oldest", day 3 is kept. In "oldest tie", /a/2 and /a/3 share day 3
    // and the first found, /a/2, is kept. In "shortest", /a/b and /a/c both have four characters,
    // beating /a/long, and /a/b comes first. The two-path case keeps the longer byte string, so
    // the length compared is not the byte count. The manual item is never selected, while the
    // oldest other item is kept.
    const QList<Case> cases{
        {"oldest", DuplicateKeepStrategy::keepOldest, {item("/a/1", 9), item("/a/2", 3), item("/a/3", 5)},
         {true, false, true}},
        {"oldest tie", DuplicateKeepStrategy::keepOldest, {item("/a/1", 9), item("/a/2", 3), item("/a/3", 3)},
         {true, false, true}},
        {"shortest", DuplicateKeepStrategy::keepShortestPath, {item("/a/long", 1), item("/a/b", 9), item("/a/c", 9)},
         {true, false, true}},
        {"shortest counts what is seen", DuplicateKeepStrategy::keepShortestPath,
         {item("/a/ab", 1), item("/a/e\xcc\x81", 9)}, {true, false}},
        {"manual copy stays unselected", DuplicateKeepStrategy::keepOldest,
         {item("/a/1", 1), item("/a/2", 2, RiskLabel::manual), item("/a/3", 3)}, {false, false, true}},
        {"single item untouched", DuplicateKeepStrategy::keepOldest, {item("/a/1", 1)}, {false}},
    };
    // Each case is taken by value because applyStrategy changes its items in place, and the
    // selections are read back from them afterwards.
    for (Case entry : cases) {
        SCOPED_TRACE(entry.name);
        DuplicateFinderEngine::applyStrategy(entry.strategy, entry.items);
        QList<bool> selected;
        for (const FileItem &each : entry.items)
            selected.append(each.isSelected());
        EXPECT_EQ(selected, entry.selected);
    }
}

TEST_F(DuplicateFinderEngineTest, EqualSamplesWithDifferentMiddlesAreNotDuplicates)
{
    const QString root = folder(QStringLiteral("Documents"));
    QByteArray content = patterned(40000);
    file(QStringLiteral("Documents/one.bin"), content);
    // The flipped byte at 20000 lies outside the 16384-byte head and outside the tail starting at
    // 23616. Only the full fingerprint can tell the two files apart.
    content[20000] = static_cast<char>(content[20000] ^ 1);
    file(QStringLiteral("Documents/two.bin"), content);
    EXPECT_TRUE(find({root}).isEmpty());
}

TEST_F(DuplicateFinderEngineTest, LeavesOutWhatTheWalkMustNotReach)
{
    struct Case
    {
        const char *name;
        QString first;
        QString second;
    };
    const QList<Case> cases{
        {"dependency folder", QStringLiteral("Work/node_modules/a.js"), QStringLiteral("Work/node_modules/b.js")},
        {"build folder", QStringLiteral("Work/vendor/a.js"), QStringLiteral("Work/venv/b.js")},
        {"photo library", QStringLiteral("Work/Fotos.photoslibrary/a.jpg"), QStringLiteral("Work/b.jpg")},
        {"application bundle", QStringLiteral("Work/Tool.app/Contents/a.bin"), QStringLiteral("Work/b.bin")},
        {"hidden name", QStringLiteral("Work/.a.txt"), QStringLiteral("Work/b.txt")},
        {"cloud stub", QStringLiteral("Work/.a.txt.icloud"), QStringLiteral("Work/b.txt")},
    };
    for (const Case &entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each case has its own home, so the two files of one case are never compared with those
        // of another.
        const testing::TemporaryHome caseHome;
        const QString root = caseHome.makeFolder(QStringLiteral("Work"));
        caseHome.makeFile(entry.first, "identical content");
        caseHome.makeFile(entry.second, "identical content");
        // An empty result means the walk passed over at least one copy of every pair.
        EXPECT_TRUE(engine.findDuplicates({root}, DuplicateKeepStrategy::keepOldest).isEmpty());
    }
}

TEST_F(DuplicateFinderEngineTest, ExcludedAndMissingFoldersAreLeftOutAndTheOthersSearched)
{
    const QString caches = folder(QStringLiteral("Library/Caches/Example"));
    file(QStringLiteral("Library/Caches/Example/a"), "cached");
    file(QStringLiteral("Library/Caches/Example/b"), "cached");
    const QString developer = folder(QStringLiteral("Library/Developer/Tools"));
    file(QStringLiteral("Library/Developer/Tools/a"), "tool");
    file(QStringLiteral("Library/Developer/Tools/b"), "tool");
    const QString otherCaches = folder(QStringLiteral("Caches"));
    const QString a = file(QStringLiteral("Caches/a"), "walked");
    const QString b = file(QStringLiteral("Caches/b"), "walked");
    const QString missing = home.filePath(QStringLiteral("Missing"));

    // The Library cache and developer folders are left out, and the missing folder is skipped
    // without failing. The top-level folder named Caches is still searched, so exclusion depends
    // on where a folder is, not on its name alone.
    EXPECT_EQ(find({caches, developer, missing, otherCaches}), (QList<QStringList>{{a, selected(b)}}));
}

TEST_F(DuplicateFinderEngineTest, ASymbolicLinkIsNotACopy)
{
    const QString root = folder(QStringLiteral("Documents"));
    const QString target = file(QStringLiteral("Documents/a.txt"), "linked");
    ASSERT_TRUE(QFile::link(target, home.filePath(QStringLiteral("Documents/b.txt"))));
    // The link and its target are one file, so no group is formed.
    EXPECT_TRUE(find({root}).isEmpty());
}

TEST_F(DuplicateFinderEngineTest, GroupsComeLargestSelectedWasteFirst)
{
    const QString root = folder(QStringLiteral("Documents"));
    const QString small1 = file(QStringLiteral("Documents/1-small-a"), QByteArray(15, 'p'));
    const QString small2 = file(QStringLiteral("Documents/1-small-b"), QByteArray(15, 'p'));
    const QString ten1 = file(QStringLiteral("Documents/2-ten-a"), QByteArray(10, 't'));
    const QString ten2 = file(QStringLiteral("Documents/2-ten-b"), QByteArray(10, 't'));
    const QString ten3 = file(QStringLiteral("Documents/2-ten-c"), QByteArray(10, 't'));

    const QList<DuplicateGroup> groups = engine.findDuplicates({root}, DuplicateKeepStrategy::keepShortestPath);
    // The group of ten-byte files comes first although its files are smaller and sort later by
    // name. Its two selected copies waste 20 bytes, against 15 for the other group.
    EXPECT_EQ(describe(groups),
              (QList<QStringList>{{ten1, selected(ten2), selected(ten3)}, {small1, selected(small2)}}));
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].selectedWastedBytes(), 20);
    EXPECT_EQ(groups[1].selectedWastedBytes(), 15);
}

TEST_F(DuplicateFinderEngineTest, OverlappingFoldersNeverOfferAFileAsItsOwnCopy)
{
    const QString downloads = folder(QStringLiteral("Downloads"));
    const QString inner = folder(QStringLiteral("Downloads/Inner"));
    // "A.bin" sorts before "Inner": the outer copy is met first when Downloads comes first.
    const QString outer = file(QStringLiteral("Downloads/A.bin"), patterned(5000));
    const QString nested = file(QStringLiteral("Downloads/Inner/a.bin"), patterned(5000));

    // A folder given twice still yields each file once, so no item is grouped with itself.
    EXPECT_EQ(find({downloads, downloads}), (QList<QStringList>{{outer, selected(nested)}}));
    EXPECT_EQ(find({downloads, inner}), (QList<QStringList>{{outer, selected(nested)}}));
    // Each file keeps the place of its first sighting.
    EXPECT_EQ(find({inner, downloads}), (QList<QStringList>{{selected(nested), outer}}));
}

TEST_F(DuplicateFinderEngineTest, HardLinksOfOneFileCountAsOneFile)
{
    const QString root = folder(QStringLiteral("Documents"));
    const QString original = file(QStringLiteral("Documents/a.bin"), patterned(3000));
    hardLink(original, QStringLiteral("Documents/b.bin"));
    // a.bin and b.bin share an inode, so they count as one file and form no group.
    EXPECT_TRUE(find({root}).isEmpty());

    const QString realCopy = file(QStringLiteral("Documents/c.bin"), patterned(3000));
    // Only one name of the linked pair appears in the group: the one created first, next to the
    // real copy.
    EXPECT_EQ(find({root}), (QList<QStringList>{{original, selected(realCopy)}}));
}

TEST_F(DuplicateFinderEngineTest, ACancelledSearchReturnsNoGroups)
{
    const QString root = folder(QStringLiteral("Documents"));
    for (int index = 0; index < 6; ++index)
        file(QStringLiteral("Documents/copy%1.bin").arg(index), patterned(50000));

    std::stop_source cancelledBefore;
    // A stop requested before the search starts already gives an empty result.
    cancelledBefore.request_stop();
    EXPECT_TRUE(engine.findDuplicates({root}, DuplicateKeepStrategy::keepOldest, cancelledBefore.get_token()).isEmpty());

    using Step = DuplicateFinderEngine::Step;
    for (const Step stopAt : {Step::walk, Step::partialHash, Step::fullHash}) {
        SCOPED_TRACE(static_cast<int>(stopAt));
        std::stop_source source;
        // The counter is atomic because the callback may run on the engine's two worker threads at
        // once.
        std::atomic<int> reached{0};
        DuplicateFinderEngine cancelling(
            clock,
            [&](Step step, const QString &) {
                // Cancel at the third file of the chosen step, with work still to come.
                if (step == stopAt && ++reached == 3)
                    source.request_stop();
            },
            2);
        EXPECT_TRUE(cancelling.findDuplicates({root}, DuplicateKeepStrategy::keepOldest, source.get_token()).isEmpty());
        // At least three calls prove that the chosen step was actually reached before the stop.
        EXPECT_GE(reached.load(), 3);
    }

    // The same search, not cancelled, finds the six copies.
    const QList<DuplicateGroup> groups = engine.findDuplicates({root}, DuplicateKeepStrategy::keepOldest);
    // All six copies form one group, so the empty results above come from cancelling and not from
    // the files.
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].items().size(), 6);
}

TEST_F(DuplicateFinderEngineTest, ANameThatIsNotUtf8IsNeverHashedOrOfferedAsItsLookAlike)
{
    // The bytes 0xff 0xfe decode to two replacement characters: the very name of a unique
    // file next to it. Read under that name, the unique file would be grouped (and offered
    // for the Trash) as the copy of itself.
    const QString root = folder(QStringLiteral("Odd"));
    const QString original = file(QStringLiteral("Odd/original.txt"), patterned(4000, 1));
    const QString unique = file(QStringLiteral("Odd/copy\uFFFD\uFFFD.txt"), patterned(4000, 2));
    // The odd-named file has the same content as original.txt, yet no group appears: it is left
    // out rather than read.
    home.makeFileNamedBytes(QStringLiteral("Odd"), QByteArrayLiteral("copy\xff\xfe.txt"), patterned(4000, 1));

    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(find({root}).isEmpty());
    const QString errors = QString::fromStdString(::testing::internal::GetCapturedStderr());
    // The message is expected exactly once per search, counting the one file left out.
    EXPECT_EQ(errors.count(QStringLiteral("left out 1 files whose names are not valid UTF-8")), 1) << errors.toStdString();

    // A real copy of the unique file is found as usual.
    const QString copy = file(QStringLiteral("Odd/z.txt"), patterned(4000, 2));
    ::testing::internal::CaptureStderr();
    // unique stays selected and z.txt is kept, because z.txt has the shorter path under
    // keepShortestPath.
    EXPECT_EQ(find({root}), (QList<QStringList>{{selected(unique), copy}}));
    ::testing::internal::GetCapturedStderr();
    // Searching never removes files, so original.txt is still there.
    EXPECT_TRUE(QFileInfo::exists(original));
}

// What a file can turn into between the walk and the hashing. Each of these once blocked
// the search for good (a pipe blocks in open, a device never ends), or fingerprinted
// another file than the one the walk saw.
struct SwapCase
{
    // The label also names the case's folder, so every case walks a folder of its own.
    const char *label;
    DuplicateFinderEngine::Step at;
    std::function<void(const QString &path)> swap;
};

TEST_F(DuplicateFinderEngineTest, AFileSwappedAfterTheWalkDropsOutInsteadOfBlocking)
{
    // Same size as the case files but different content, and outside every searched root, so it
    // can only be reached through a symbolic link.
    const QString outside = file(QStringLiteral("Elsewhere/other.bin"), patterned(40000, 9));
    // Builds a swap that deletes the file at the path and then lets make create something else
    // under the same name.
    const auto replaceBy = [](const std::function<void(const QByteArray &)> &make) {
        return [make](const QString &path) {
            const QByteArray bytes = QFile::encodeName(path);
            ASSERT_EQ(::unlink(bytes.constData()), 0);
            make(bytes);
        };
    };
    using Step = DuplicateFinderEngine::Step;
    const std::vector<SwapCase> cases{
        {"a pipe before the samples", Step::partialHash,
         replaceBy([](const QByteArray &path) { ASSERT_EQ(::mkfifo(path.constData(), 0600), 0); })},
        {"a pipe before the full read", Step::fullHash,
         replaceBy([](const QByteArray &path) { ASSERT_EQ(::mkfifo(path.constData(), 0600), 0); })},
        {"a link to an endless device", Step::fullHash,
         replaceBy([](const QByteArray &path) { ASSERT_EQ(::symlink("/dev/zero", path.constData()), 0); })},
        {"a link to another file of that size", Step::fullHash, replaceBy([&outside](const QByteArray &path) {
             ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), path.constData()), 0);
         })},
        {"the same file grown", Step::fullHash,
         [](const QString &path) {
             QFile grown(path);
             ASSERT_TRUE(grown.open(QIODevice::Append));
             grown.write("more");
         }},
    };
    for (const SwapCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Spaces become dashes, so for example "the same file grown" gives the folder
        // Case-the-same-file-grown.
        const QString name = QStringLiteral("Case-") + QString::fromLatin1(testCase.label).replace(u' ', u'-');
        const QString root = folder(name);
        const QString first = file(name + QStringLiteral("/a.bin"), patterned(40000));
        const QString second = file(name + QStringLiteral("/b.bin"), patterned(40000));
        const QString third = file(name + QStringLiteral("/c.bin"), patterned(40000));
        // With one thread, the callback for the second file runs just before that file is read.
        DuplicateFinderEngine swapping(
            clock,
            [&](DuplicateFinderEngine::Step step, const QString &path) {
                // Only the second file changes, so the first and third remain true copies and must
                // still be grouped.
                if (step == testCase.at && path == second)
                    testCase.swap(path);
            },
            1);
        const QList<QStringList> groups = describe(swapping.findDuplicates({root}, DuplicateKeepStrategy::keepShortestPath));
        // Both remaining copies have paths of equal length, so the first found is kept and the
        // third is selected.
        EXPECT_EQ(groups, (QList<QStringList>{{first, selected(third)}}));
    }
}

TEST_F(DuplicateFinderEngineTest, CancellingStopsTheReadingOfALargeFile)
{
    // Two sparse files of 5 GiB with equal samples: reading either whole takes seconds.
    const QString root = folder(QStringLiteral("Large"));
    for (const char *name : {"a.img", "b.img"}) {
        QFile sparse(QDir(root).filePath(QLatin1String(name)));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        // 5 shifted left by 30 is 5368709120 bytes. Resizing leaves the file sparse, so it takes
        // almost no disk space, yet a full read still covers every byte.
        ASSERT_TRUE(sparse.resize(qint64(5) << 30));
    }
    std::stop_source source;
    // The callback can run on both threads, and the once flag makes sure only one canceller is
    // started.
    std::once_flag started;
    std::jthread canceller;
    QElapsedTimer sinceStop;
    DuplicateFinderEngine cancelling(
        clock,
        [&](DuplicateFinderEngine::Step step, const QString &) {
            if (step != DuplicateFinderEngine::Step::fullHash)
                return;
            std::call_once(started, [&] {
                // The canceller waits 100 ms so the full read is under way, then starts the timer
                // right before the stop, so the elapsed time measures only how long the search
                // runs on after it.
                canceller = std::jthread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    sinceStop.start();
                    source.request_stop();
                });
            });
        },
        2);
    EXPECT_TRUE(cancelling.findDuplicates({root}, DuplicateKeepStrategy::keepOldest, source.get_token()).isEmpty());
    if (canceller.joinable())
        canceller.join(); // it ends just after the stop
    // An unstarted timer means the stop was never requested.
    ASSERT_TRUE(sinceStop.isValid()) << "the search ended before it was cancelled";
    // A tenth of a second in the optimised build (the benchmark measures it); this build
    // checks every access, so it gets more room.
    EXPECT_LT(sinceStop.elapsed(), 400) << "the search went on reading after it was cancelled";
}

TEST_F(DuplicateFinderEngineTest, TheCacheAndStateFoldersOfALinuxHomeAreNeverSearched)
{
    // Programs rebuild what they keep there: a cache file is never offered as a copy, whether
    // the cache folder is given or met inside a given folder.
    const QString documents = folder(QStringLiteral("Documents"));
    const QString original = file(QStringLiteral("Documents/photo.jpg"), patterned(9000));
    file(QStringLiteral(".cache/thumbnails/large/photo.png"), patterned(9000));
    file(QStringLiteral(".local/state/app/photo.jpg"), patterned(9000));
    const QString copy = file(QStringLiteral("Documents/Old/photo.jpg"), patterned(9000));
    const QList<QStringList> withoutCaches{{selected(copy), original}};

    // Cache and state folders given directly are dropped, leaving the two Documents copies as the
    // only group.
    EXPECT_EQ(find({documents, home.filePath(QStringLiteral(".cache")), home.filePath(QStringLiteral(".local/state"))}),
              withoutCaches);
    // A cache folder kept inside a searched folder is passed over by the walk.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("Documents/cache"))));
    file(QStringLiteral("Documents/cache/copy.jpg"), patterned(9000));
    EXPECT_EQ(find({documents}), withoutCaches);
}

TEST_F(DuplicateFinderEngineTest, TheResultDoesNotDependOnTheNumberOfThreads)
{
    const QString root = folder(QStringLiteral("Mixed"));
    // Groups of several sizes, files with equal samples but other middles, and loners.
    for (int group = 0; group < 12; ++group) {
        // Sizes cycle through 1000, 21000, 41000 and 61000 bytes. The number of copies, group % 3
        // + 2, runs from 2 to 4.
        const qint64 size = 1000 + (group % 4) * 20000;
        for (int copyNumber = 0; copyNumber <= group % 3 + 1; ++copyNumber)
            file(QStringLiteral("Mixed/g%1/c%2.bin").arg(group, 2, 10, QLatin1Char('0')).arg(copyNumber),
                 patterned(size, group));
        QByteArray variant = patterned(size, group);
        // In a 41000-byte group, byte 20500 lies between the 16384-byte head and the tail starting
        // at 24616, so the samples match and only the full read separates the variant. In a
        // 1000-byte group, the flipped byte lies inside the head.
        variant[size / 2] = static_cast<char>(variant[size / 2] ^ 0x7f);
        file(QStringLiteral("Mixed/g%1/variant.bin").arg(group, 2, 10, QLatin1Char('0')), variant);
    }

    // The one-thread result is the reference that every other thread count has to reproduce
    // exactly, including the order of groups and items.
    DuplicateFinderEngine oneThread(clock, {}, 1);
    const QList<QStringList> expected = describe(oneThread.findDuplicates({root}, DuplicateKeepStrategy::keepOldest));
    // Twelve groups means every variant was kept out and no two groups merged, since each group
    // uses its own seed.
    ASSERT_EQ(expected.size(), 12);
    for (const int threads : {2, 0}) {
        SCOPED_TRACE(threads);
        DuplicateFinderEngine pooled(clock, {}, threads);
        EXPECT_EQ(describe(pooled.findDuplicates({root}, DuplicateKeepStrategy::keepOldest)), expected);
    }
}

} // namespace
} // namespace halvane
