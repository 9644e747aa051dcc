/*
 * Checks StorageScanner. scan(folders, includeDeveloperCaches) returns a ScanEventStream whose
 * next() yields progress and item events, then a final completed or cancelled event, and then
 * nothing. drain reads a stream to its end, and describe turns each event into one line, so a
 * whole stream compares as a list of texts. The fixture builds a small home whose expected output
 * shows which entries become items: folders, single files, or nothing. Later tests cover
 * cancellation through a per-entry hook, names that are not valid UTF-8, files reached twice, a
 * Linux home, and the two folder-size functions.
 */
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FastFolderSize.h"
#include "HalvaneCore/Scanner/StorageScanner.h"
#include "support/QtPrinters.h"
#include "support/LinuxHomeFixture.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// One line per event, so that a whole stream compares as a list of texts.
QString describe(const ScanEvent &event)
{
    // Covers every event kind. Progress and completed print the running count and bytes. An item
    // prints its relative path, category, risk, selection and size in a fixed order.
    switch (event.kind()) {
    case ScanEvent::Kind::progress:
        return QStringLiteral("progress %1 %2 %3").arg(event.count()).arg(event.bytes()).arg(event.currentPath());
    case ScanEvent::Kind::itemDiscovered: {
        const FileItem &item = *event.item();
        return QStringLiteral("item %1 %2 %3 %4 %5")
            .arg(item.relativePath(), ScanCategories::rawValue(item.category()), RiskLabels::rawValue(item.riskLabel()),
                 item.isSelected() ? QStringLiteral("selected") : QStringLiteral("unselected"))
            .arg(item.fileSize());
    }
    case ScanEvent::Kind::completed:
        return QStringLiteral("completed %1 %2").arg(event.count()).arg(event.bytes());
    case ScanEvent::Kind::cancelled:
        return QStringLiteral("cancelled");
    }
    // Reached only if the event kind has a value outside the cases above.
    return {};
}

QStringList drain(ScanEventStream &stream)
{
    QStringList lines;
    // Loops until next() returns an empty optional, which is how a finished stream is detected.
    while (const std::optional<ScanEvent> event = stream.next())
        lines.append(describe(*event));
    return lines;
}

// A home laid out as the rules expect: caches, developer caches, a project with its
// dependency folders, hidden files and a cloud stub, and sixty plain documents.
class ScannerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Safari's folder is expected as one item of 1500 bytes (1000 + 500). The hidden 300-byte
        // file below it is not included in that total.
        m_home.makeFile(QStringLiteral("Library/Caches/com.apple.Safari/Cache.db"), QByteArray(1000, 'c'));
        m_home.makeFile(QStringLiteral("Library/Caches/com.apple.Safari/fsCachedData/a"), QByteArray(500, 'c'));
        m_home.makeFile(QStringLiteral("Library/Caches/com.apple.Safari/.hidden"), QByteArray(300, 'h'));
        // Empty. The expected output has no item for EmptyCache.
        m_home.makeFile(QStringLiteral("Library/Caches/EmptyCache/zero"));
        m_home.makeFile(QStringLiteral("Library/Caches/stray.db"), QByteArray(200, 's'));
        // Expected as one item "CoreSimulator/Caches" of 4000 bytes, reported only when developer
        // caches are switched on.
        m_home.makeFile(QStringLiteral("Library/Developer/CoreSimulator/Caches/dyld/x"), QByteArray(4000, 'd'));
        m_home.makeFile(QStringLiteral("Library/Developer/Xcode/DerivedData/App-abc/Build/y"), QByteArray(8000, 'd'));
        m_home.makeFile(QStringLiteral("Downloads/project/main.c"), QByteArray(30, 'm'));
        // Files under node_modules and vendor never appear as items. Neither do the hidden
        // .DS_Store and the ".icloud" stub below.
        m_home.makeFile(QStringLiteral("Downloads/project/node_modules/lib/index.js"), QByteArray(70, 'n'));
        m_home.makeFile(QStringLiteral("Downloads/project/vendor/pkg/a.go"), QByteArray(70, 'v'));
        m_home.makeFile(QStringLiteral("Downloads/.DS_Store"), QByteArray(10, '.'));
        m_home.makeFile(QStringLiteral("Downloads/.Report.pdf.icloud"), QByteArray(10, '.'));
        // Just created, so under a week old: the tests expect oldDownloads with review, not safe.
        m_home.makeFile(QStringLiteral("Downloads/setup.dmg"), QByteArray(100, 'i'));
        for (int index = 0; index < 60; ++index)
            m_home.makeFile(QStringLiteral("Documents/file-%1.txt").arg(index, 2, 10, QLatin1Char('0')), QByteArray(10, 't'));
    }

    // The scan roots in the order the tests expect their items.
    QStringList folders() const
    {
        return {m_home.filePath(QStringLiteral("Library/Caches")), m_home.filePath(QStringLiteral("Library/Developer")),
                m_home.filePath(QStringLiteral("Downloads")), m_home.filePath(QStringLiteral("Documents"))};
    }

    // Builds the 60 document lines for a scan where the documents start at count firstCount with
    // bytesBefore bytes already counted. A progress line comes first whenever the running count is
    // a multiple of 25. For example, with firstCount 6, file-19.txt is preceded by "progress 25
    // <bytesBefore + 190> file-19.txt".
    static QStringList documents(int firstCount, qint64 bytesBefore)
    {
        QStringList lines;
        for (int index = 0; index < 60; ++index) {
            const QString name = QStringLiteral("file-%1.txt").arg(index, 2, 10, QLatin1Char('0'));
            if ((firstCount + index) % 25 == 0)
                lines.append(QStringLiteral("progress %1 %2 %3").arg(firstCount + index).arg(bytesBefore + 10 * index).arg(name));
            lines.append(QStringLiteral("item %1 manualReview manual unselected 10").arg(name));
        }
        return lines;
    }

    testing::TemporaryHome m_home;
    // Uses the real system clock, so item ages are measured against the actual time.
    StorageScanner m_scanner{Clock::system()};
};

// 65 = 5 earlier items + 60 documents. 6430 = 1500 + 200 + 4000 + 30 + 100 + 600 bytes of
// documents.
TEST_F(ScannerFixture, StreamsCacheFoldersFilesAndDeveloperCachesInWalkOrder)
{
    QStringList expected{
        QStringLiteral("progress 1 1500 com.apple.Safari"),
        QStringLiteral("item com.apple.Safari browserCaches safe selected 1500"),
        QStringLiteral("item stray.db caches safe selected 200"),
        QStringLiteral("progress 3 5700 Caches"),
        QStringLiteral("item CoreSimulator/Caches developerCaches review unselected 4000"),
        QStringLiteral("item project/main.c manualReview manual unselected 30"),
        QStringLiteral("item setup.dmg oldDownloads review unselected 100"),
    };
    expected += documents(6, 5830);
    expected.append(QStringLiteral("completed 65 6430"));

    EXPECT_EQ(drain(*m_scanner.scan(folders(), true)), expected);
}

// With developer caches off, the CoreSimulator item, its 4000 bytes and its count are missing: 64
// items and 2430 bytes.
TEST_F(ScannerFixture, WithoutDeveloperCachesTheDeveloperFolderIsNotScanned)
{
    QStringList expected{
        QStringLiteral("progress 1 1500 com.apple.Safari"),
        QStringLiteral("item com.apple.Safari browserCaches safe selected 1500"),
        QStringLiteral("item stray.db caches safe selected 200"),
        QStringLiteral("item project/main.c manualReview manual unselected 30"),
        QStringLiteral("item setup.dmg oldDownloads review unselected 100"),
    };
    expected += documents(5, 1830);
    expected.append(QStringLiteral("completed 64 2430"));

    EXPECT_EQ(drain(*m_scanner.scan(folders(), false)), expected);
}

// With the switch off, the file is still counted but neither reported nor added to the bytes,
// giving "completed 1 0". With it on, the item and its 5 bytes appear.
TEST_F(ScannerFixture, DeveloperFilesElsewhereAreCountedButNotReportedWhenSwitchedOff)
{
    m_home.makeFile(QStringLiteral("Projects/Library/Developer/Xcode/Archives/Old.xcarchive.zip"), QByteArray(5, 'a'));
    const QStringList scanned{m_home.filePath(QStringLiteral("Projects"))};

    EXPECT_EQ(drain(*m_scanner.scan(scanned, false)), QStringList{QStringLiteral("completed 1 0")});
    EXPECT_EQ(drain(*m_scanner.scan(scanned, true)),
              (QStringList{QStringLiteral("item Library/Developer/Xcode/Archives/Old.xcarchive.zip developerCaches review unselected 5"),
                           QStringLiteral("completed 1 5")}));
}

// When DerivedData itself is the root, each project folder in it becomes one item with its total
// size.
TEST_F(ScannerFixture, ScanningDerivedDataItselfMakesEachProjectOneItem)
{
    const QStringList scanned{m_home.filePath(QStringLiteral("Library/Developer/Xcode/DerivedData"))};
    EXPECT_EQ(drain(*m_scanner.scan(scanned, true)),
              (QStringList{QStringLiteral("progress 1 8000 App-abc"),
                           QStringLiteral("item App-abc developerCaches review unselected 8000"),
                           QStringLiteral("completed 1 8000")}));
}

// An empty root list and a root that does not exist both end at once with a zero count and zero
// bytes.
TEST_F(ScannerFixture, NothingToScanCompletesAtOnce)
{
    EXPECT_EQ(drain(*m_scanner.scan({}, true)), QStringList{QStringLiteral("completed 0 0")});
    EXPECT_EQ(drain(*m_scanner.scan({m_home.filePath(QStringLiteral("Missing"))}, true)),
              QStringList{QStringLiteral("completed 0 0")});
}

// Only main.c and setup.dmg are reported from Downloads. Their dates are close to now because the
// fixture has just created them.
TEST_F(ScannerFixture, ItemsCarryTheirLocationDatesAndAFreshIdentifier)
{
    std::unique_ptr<ScanEventStream> stream = m_scanner.scan({m_home.filePath(QStringLiteral("Downloads"))}, true);
    QList<FileItem> items;
    while (const std::optional<ScanEvent> event = stream->next()) {
        if (event->item())
            items.append(*event->item());
    }
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items.at(0).url(), m_home.filePath(QStringLiteral("Downloads/project/main.c")));
    // Each item gets its own id.
    EXPECT_NE(items.at(0).id(), items.at(1).id());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    EXPECT_LE(qAbs(items.at(0).createdDate().secsTo(now)), 60);
    EXPECT_LE(qAbs(items.at(0).lastModifiedDate().secsTo(now)), 60);
    EXPECT_TRUE(items.at(0).lastOpenedDate().has_value());
    EXPECT_FALSE(items.at(0).isCloudPlaceholder());
}

// A hook runs for each entry. At the 20th it blocks until released, which fixes the point at which
// the scan is cancelled.
TEST_F(ScannerFixture, CancellingMidScanEndsWithCancelledAndNoCompleted)
{
    std::mutex mutex;
    std::condition_variable changed;
    int entries = 0;
    bool released = false;
    // The hook is called with an entry's path under the mutex. The 20th call wakes the test thread
    // and then waits for `released`.
    StorageScanner pausing(Clock::system(), [&](const QString &) {
        std::unique_lock lock(mutex);
        if (++entries == 20) {
            changed.notify_all();
            changed.wait(lock, [&] { return released; });
        }
    });

    // The main thread waits until the walk is blocked inside the hook, cancels the stream while it
    // is blocked, then releases it.
    std::unique_ptr<ScanEventStream> stream = pausing.scan(folders(), true);
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return entries >= 20; });
        stream->cancel();
        released = true;
    }
    changed.notify_all();

    // The stream must end with exactly one cancelled event and no completed event.
    const QStringList lines = drain(*stream);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), QStringLiteral("cancelled"));
    EXPECT_EQ(lines.count(QStringLiteral("cancelled")), 1);
    EXPECT_TRUE(lines.filter(QStringLiteral("completed")).isEmpty());
    // After cancel(), the walk looks at no further entries.
    EXPECT_EQ(entries, 20); // nothing was looked at after the cancellation
}

// Two entries with invalid names are left out: a file, and a folder with a file inside. One stderr
// line reports both.
TEST_F(ScannerFixture, ANameThatIsNotUtf8IsLeftOutNeverReportedAsALookAlike)
{
    // The bytes 0xff 0xfe would decode to two replacement characters: the very name of
    // another file that really exists.
    const QString lookAlike = QStringLiteral("copy\uFFFD\uFFFD.log");
    // This file really exists under the name that the invalid bytes would decode to. It must be
    // reported once, as logs, and never confused with the other file.
    m_home.makeFile(QStringLiteral("Odd/") + lookAlike, QByteArray(7, 'u'));
    m_home.makeFileNamedBytes(QStringLiteral("Odd"), QByteArrayLiteral("copy\xff\xfe.log"), QByteArray(5, 'b'));
    m_home.makeFileNamedBytes(QStringLiteral("Odd"), QByteArrayLiteral("sub\xff/inside.log"), QByteArray(3, 'i'));
    m_home.makeFile(QStringLiteral("Odd/notes..txt"), QByteArray(2, 'n'));
    m_home.makeFile(QStringLiteral("Odd/Wait... what.mp3"), QByteArray(2, 'w'));

    ::testing::internal::CaptureStderr();
    const QStringList lines = drain(*m_scanner.scan({m_home.filePath(QStringLiteral("Odd"))}, true));
    const QString errors = QString::fromStdString(::testing::internal::GetCapturedStderr());

    // Items come out sorted by name ("W" before "c" before "n"). Names with ".." or "..." are
    // kept. 11 = 2 + 7 + 2 bytes.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("item Wait... what.mp3 manualReview manual unselected 2"),
                                  QStringLiteral("item ") + lookAlike + QStringLiteral(" logs safe selected 7"),
                                  QStringLiteral("item notes..txt manualReview manual unselected 2"),
                                  QStringLiteral("completed 3 11")}));
    EXPECT_EQ(errors.count(QStringLiteral("left out 2 items whose names are not valid UTF-8")), 1) << errors.toStdString();
}

// A hard link gives one file two names, and overlapping roots reach one file twice. Each file must
// still be reported once, with 13 = 9 + 4 bytes.
TEST_F(ScannerFixture, AFileReachedThroughOverlappingFoldersOrTwoNamesIsReportedOnce)
{
    m_home.makeFile(QStringLiteral("Work/report.log"), QByteArray(9, 'r'));
    m_home.makeFile(QStringLiteral("Work/Inner/notes.log"), QByteArray(4, 'n'));
    // A hard link, not a symbolic link, so both names lead to the same file.
    ASSERT_EQ(::link(QFile::encodeName(m_home.filePath(QStringLiteral("Work/report.log"))).constData(),
                     QFile::encodeName(m_home.filePath(QStringLiteral("Work/report-again.log"))).constData()),
              0);
    const QString work = m_home.filePath(QStringLiteral("Work"));
    const QString inner = m_home.filePath(QStringLiteral("Work/Inner"));
    // Of the two linked names, only "report-again.log" is reported.
    const QStringList once{QStringLiteral("item Inner/notes.log logs safe selected 4"),
                           QStringLiteral("item report-again.log logs safe selected 9"), QStringLiteral("completed 2 13")};

    // With the outer folder first, notes.log is found through Work and keeps the path
    // "Inner/notes.log". A root listed twice changes nothing either.
    EXPECT_EQ(drain(*m_scanner.scan({work, inner}, true)), once);
    EXPECT_EQ(drain(*m_scanner.scan({work, work}, true)), once);
    // The inner folder first: its file keeps the path it was first found under.
    EXPECT_EQ(drain(*m_scanner.scan({inner, work}, true)),
              (QStringList{QStringLiteral("item notes.log logs safe selected 4"),
                           QStringLiteral("item report-again.log logs safe selected 9"),
                           QStringLiteral("completed 2 13")}));
}

// The managed folders of a lived-in Linux home: each folder in the XDG cache folder is one
// item, classified by what keeps it there; files elsewhere are reported one by one.
TEST(LinuxHomeScanTest, FindsTheCachesOfALinuxHomeAsItemsWithTheirCategoriesAndRisks)
{
    // A prepared Linux home. Below ".cache" each folder, such as "mozilla" or "thumbnails", is one
    // item; files elsewhere are reported one by one.
    testing::LinuxHomeFixture fixture;
    const QStringList folders{fixture.path(QStringLiteral("Downloads")), fixture.path(QStringLiteral("Documents")),
                              fixture.path(QStringLiteral("Desktop")), fixture.path(QStringLiteral("Pictures")),
                              fixture.path(QStringLiteral(".cache"))};
    StorageScanner scanner(Clock::system());
    // Keeps only item lines, so progress and completed lines do not affect the comparison.
    const auto items = [&](bool includeDeveloperCaches) {
        return drain(*scanner.scan(folders, includeDeveloperCaches)).filter(QRegularExpression(QStringLiteral("^item ")));
    };
    const QStringList everything{
        QStringLiteral("item tool-source.tar.gz oldDownloads review unselected 600"),
        QStringLiteral("item report.pdf manualReview manual unselected 300"),
        QStringLiteral("item notes..txt manualReview manual unselected 20"),
        QStringLiteral("item Screenshots/Screenshot from 2024-05-01 10-00-00.png screenshots review unselected 800"),
        QStringLiteral("item event-sound-cache.tdb.x86_64-pc-linux-gnu caches safe selected 100"),
        QStringLiteral("item fontconfig caches safe selected 700"),
        QStringLiteral("item go-build developerCaches review unselected 2000"),
        QStringLiteral("item mozilla browserCaches safe selected 5000"),
        QStringLiteral("item pip developerCaches review unselected 3000"),
        QStringLiteral("item thumbnails caches safe selected 13000"),
        QStringLiteral("item tool caches safe selected 400"),
    };
    EXPECT_EQ(items(true), everything);
    // Turning developer caches off must remove exactly the go-build and pip items and leave every
    // other line unchanged.
    QStringList withoutDeveloperCaches = everything;
    withoutDeveloperCaches.removeIf([](const QString &line) { return line.contains(QLatin1String("developerCaches")); });
    EXPECT_EQ(items(false), withoutDeveloperCaches);
}

// fastFolderSizeAtPath counts only regular, visible files: 100 + 20 = 120. It leaves out hidden
// entries, node_modules, Pods, the ".photoslibrary" package and both links.
TEST(FastFolderSizeTest, AddsRegularFilesBelowAndLeavesOutHiddenDependencyAndLinkedEntries)
{
    testing::TemporaryHome home;
    home.makeFile(QStringLiteral("Cache/a"), QByteArray(100, 'a'));
    home.makeFile(QStringLiteral("Cache/deep/er/b"), QByteArray(20, 'b'));
    home.makeFile(QStringLiteral("Cache/.hidden/c"), QByteArray(1000, 'c'));
    home.makeFile(QStringLiteral("Cache/.d"), QByteArray(1000, 'd'));
    home.makeFile(QStringLiteral("Cache/node_modules/e"), QByteArray(1000, 'e'));
    home.makeFile(QStringLiteral("Cache/Pods/f"), QByteArray(1000, 'f'));
    home.makeFile(QStringLiteral("Cache/Old.photoslibrary/g"), QByteArray(1000, 'g'));
    home.makeFile(QStringLiteral("Elsewhere/big"), QByteArray(5000, 'x'));
    // Links to a folder and to a 5000-byte file. Neither may add to either total.
    QFile::link(home.filePath(QStringLiteral("Elsewhere")), home.filePath(QStringLiteral("Cache/link-to-folder")));
    QFile::link(home.filePath(QStringLiteral("Elsewhere/big")), home.filePath(QStringLiteral("Cache/link-to-file")));

    // A path that does not exist gives 0, not an error.
    EXPECT_EQ(StorageScanner::fastFolderSizeAtPath(home.filePath(QStringLiteral("Cache"))), 120);
    EXPECT_EQ(StorageScanner::fastFolderSizeAtPath(home.filePath(QStringLiteral("Missing"))), 0);

    // Everything below, as the uninstaller counts it: hidden and dependency entries too,
    // but neither links nor the inside of a package.
    home.makeFile(QStringLiteral("Cache/Helper.bundle/Contents/h"), QByteArray(7000, 'h'));
    // 4120 = 120 + 1000 (.hidden/c) + 1000 (.d) + 1000 (node_modules) + 1000 (Pods). The
    // photoslibrary package, the new 7000-byte bundle and the links stay out.
    EXPECT_EQ(FastFolderSize::everythingBelow(home.filePath(QStringLiteral("Cache"))), 4120);
    EXPECT_EQ(FastFolderSize::everythingBelow(home.filePath(QStringLiteral("Missing"))), 0);
}

} // namespace
} // namespace halvane
