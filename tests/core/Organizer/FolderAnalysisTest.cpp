/*
 * Tests FolderOrganizerEngine::analyzeFolder, which turns a folder into category groups of
 * proposed moves, either for its top level only or for the whole tree. The fixture supplies the
 * engine, learned preferences and a temporary home. describe() renders each group as "name ->
 * destination" followed by one line per move: source, relative path in brackets, target, size, and
 * "folder" for folders. The tests build trees with hidden files, links, bundles, organizer-made
 * folders and names that are not valid UTF-8, then compare the whole rendering.
 */
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "support/OrganizerFixture.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// Adds files with byte names that cannot be decoded, removes them in TearDown, and offers a
// shorter call to analyzeFolder.
class FolderAnalysisTest : public ::testing::Test, protected testing::OrganizerFixture
{
protected:
    // A file whose name is not valid UTF-8: as text it would read as another name.
    void makeFileWithUndecodableName(const QString &folder)
    {
        // Built as bytes so the 0xff byte reaches the file system as it is; a QString path could
        // not carry it.
        const QByteArray path = QFile::encodeName(folder) + QByteArray("/bill\xff.pdf");
        // Creates an empty file; ASSERT_GE leaves this function at once if the file cannot be
        // made.
        const int descriptor = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);
        // Kept so TearDown can unlink it by its raw bytes.
        m_undecodable.append(path);
    }

    // The temporary home's own clean-up cannot name such a file.
    void TearDown() override
    {
        for (const QByteArray &path : std::as_const(m_undecodable))
            ::unlink(path.constData());
    }

    // Targets are given relative to the temporary home; the strategy defaults to byCategory with
    // no base destination.
    QList<OrganizationCategoryGroup> analyze(const QString &target, bool includeSubfolders,
                                             OrganizationStrategy strategy = OrganizationStrategy::byCategory,
                                             const std::optional<QString> &baseDestination = std::nullopt)
    {
        return engine.analyzeFolder(home.filePath(target), baseDestination, includeSubfolders, strategy);
    }

private:
    // Raw paths of the undecodable files made in this test.
    QByteArrayList m_undecodable;
};

// Hidden files, links and undecodable names are left out, and folders are proposed whole with
// their summed size: Trip has 100 + 50 = 150 bytes. Tool.app is a bundle and so a project. The
// organizer's own Documents folder is skipped, while what lies in "Organized" is proposed under
// paths relative to the target. report.pdf gets "report (1).pdf" because a report.pdf already sits
// in Documents/PDFs.
TEST_F(FolderAnalysisTest, TopLevelProposesTheItemsDirectlyInTheFolderAndInItsOrganizedFolder)
{
    const QString downloads = home.makeFolder(QStringLiteral("Downloads"));
    home.makeFile(QStringLiteral("Downloads/report.pdf"), "pdf");
    home.makeFile(QStringLiteral("Downloads/photo.png"), "png!");
    home.makeFile(QStringLiteral("Downloads/archive.zip"), "zip");
    home.makeFile(QStringLiteral("Downloads/notes.xyz"), "x");
    home.makeFile(QStringLiteral("Downloads/.DS_Store"), "hidden");
    QFile::link(downloads + QStringLiteral("/report.pdf"), downloads + QStringLiteral("/shortcut.pdf"));
    makeFileWithUndecodableName(downloads);
    home.makeFile(QStringLiteral("Downloads/Trip/day 1.jpg"), QByteArray(100, 'a'));
    home.makeFile(QStringLiteral("Downloads/Trip/day 2.jpg"), QByteArray(50, 'b'));
    home.makeFile(QStringLiteral("Downloads/Tool.app/Contents/Info.plist"), "plist");
    // The organizer's own folders: skipped, but what lies in "Organized" is taken up.
    home.makeFile(QStringLiteral("Downloads/Documents/PDFs/report.pdf"), "an older report");
    home.makeFile(QStringLiteral("Downloads/Organized/y.pdf"), "y");
    home.makeFile(QStringLiteral("Downloads/Organized/Old/notes.txt"), "old notes");

    const QList<OrganizationCategoryGroup> groups = analyze(QStringLiteral("Downloads"), false);

    EXPECT_EQ(describe(groups), (QStringList{
        QStringLiteral("Archives -> Downloads/Archives"),
        QStringLiteral("  Downloads/archive.zip [archive.zip] -> Downloads/Archives/archive.zip, 3 bytes"),
        QStringLiteral("Development/Projects -> Downloads/Development/Projects"),
        QStringLiteral("  Downloads/Tool.app [Tool.app] -> Downloads/Development/Projects/Tool.app, 5 bytes, folder"),
        QStringLiteral("Documents/Folders -> Downloads/Documents/Folders"),
        QStringLiteral("  Downloads/Organized/Old [Organized/Old] -> Downloads/Documents/Folders/Old, 9 bytes, folder"),
        QStringLiteral("Documents/PDFs -> Downloads/Documents/PDFs"),
        QStringLiteral("  Downloads/report.pdf [report.pdf] -> Downloads/Documents/PDFs/report (1).pdf, 3 bytes"),
        QStringLiteral("  Downloads/Organized/y.pdf [Organized/y.pdf] -> Downloads/Documents/PDFs/y.pdf, 1 bytes"),
        QStringLiteral("Media/Folders -> Downloads/Media/Folders"),
        QStringLiteral("  Downloads/Trip [Trip] -> Downloads/Media/Folders/Trip, 150 bytes, folder"),
        QStringLiteral("Media/Images -> Downloads/Media/Images"),
        QStringLiteral("  Downloads/photo.png [photo.png] -> Downloads/Media/Images/photo.png, 4 bytes"),
        QStringLiteral("Other -> Downloads/Other"),
        QStringLiteral("  Downloads/notes.xyz [notes.xyz] -> Downloads/Other/notes.xyz, 1 bytes"),
    }));
    // Groups and moves share one pool of identifiers, and the set proves that none of them
    // repeats.
    QSet<QUuid> identifiers;
    for (const OrganizationCategoryGroup &group : groups) {
        identifiers.insert(group.id());
        for (const ProposedMove &move : group.moves())
            identifiers.insert(move.id());
    }
    EXPECT_EQ(identifiers.size(), 15); // seven groups, eight moves
}

// With byType, folders bearing exactly the names the organizer makes are skipped: an "EXT Files"
// name, a "YYYY-MM (Month)" name, "Keep As Is", and the root of a learned name. Near misses in
// case or shape are proposed like any folder.
TEST_F(FolderAnalysisTest, TopLevelLeavesOutFoldersTheOrganizerMadeAndALinkNamedOrganized)
{
    const QString scans = home.makeFolder(QStringLiteral("Scans"));
    for (const QString &folder : {QStringLiteral("PDF Files"), QStringLiteral("7Z Files"),
                                  QStringLiteral("2024-03 (March)"), QStringLiteral("Keep As Is"),
                                  QStringLiteral("Invoices"), QStringLiteral("pdf Files"),
                                  QStringLiteral("PDF Files 2"), QStringLiteral("2024-3 (March)"),
                                  QStringLiteral("Keep as is"), QStringLiteral("2024")})
        home.makeFolder(QStringLiteral("Scans/") + folder);
    // Makes "Invoices" a learned root, and with it a folder the analysis skips.
    ASSERT_TRUE(preferences.rememberPreference(QStringLiteral("pdf"), QStringLiteral("Invoices/2024")));
    home.makeFile(QStringLiteral("Elsewhere/secret.pdf"), "secret");
    // A link named "Organized" is not followed, so secret.pdf outside the target is never
    // proposed.
    QFile::link(home.filePath(QStringLiteral("Elsewhere")), scans + QStringLiteral("/Organized"));

    const QList<OrganizationCategoryGroup> groups = analyze(QStringLiteral("Scans"), false, OrganizationStrategy::byType);

    EXPECT_EQ(describe(groups), (QStringList{
        QStringLiteral("Folders -> Scans/Folders"),
        QStringLiteral("  Scans/2024 [2024] -> Scans/Folders/2024, 0 bytes, folder"),
        QStringLiteral("  Scans/2024-3 (March) [2024-3 (March)] -> Scans/Folders/2024-3 (March), 0 bytes, folder"),
        QStringLiteral("  Scans/Keep as is [Keep as is] -> Scans/Folders/Keep as is, 0 bytes, folder"),
        QStringLiteral("  Scans/PDF Files 2 [PDF Files 2] -> Scans/Folders/PDF Files 2, 0 bytes, folder"),
        QStringLiteral("  Scans/pdf Files [pdf Files] -> Scans/Folders/pdf Files, 0 bytes, folder"),
    }));
}

// In tree mode, items already in place are dropped: PDFs/a.pdf and Album/c.jpg. Documents/b.pdf is
// not in its category's folder, so it is proposed. A folder holding a marker is taken whole:
// Code/app counts 2 + 2 = 4 bytes, and main.js gets no move of its own. Hidden folders, links and
// undecodable names are passed over. Trip is not taken whole here; its files are proposed one by
// one.
TEST_F(FolderAnalysisTest, SubfoldersLookIntoTheTreeTakeProjectsWholeAndDropWhatIsInPlace)
{
    home.makeFile(QStringLiteral("Downloads/Documents/PDFs/a.pdf"), "a");
    home.makeFile(QStringLiteral("Downloads/Documents/b.pdf"), "bb");
    home.makeFile(QStringLiteral("Downloads/Media/Folders/Album/c.jpg"), "c");
    home.makeFile(QStringLiteral("Downloads/Projects/d.pdf"), "d");
    home.makeFile(QStringLiteral("Downloads/Code/app/package.json"), "{}");
    home.makeFile(QStringLiteral("Downloads/Code/app/src/main.js"), "js");
    home.makeFile(QStringLiteral("Downloads/Trip/Day 1/e.jpg"), "eee");
    home.makeFile(QStringLiteral("Downloads/Trip/Day 2/e.jpg"), "e2");
    home.makeFile(QStringLiteral("Downloads/.cache/f.pdf"), "f");
    home.makeFile(QStringLiteral("Downloads/Viewer.app/manual.pdf"), "g");
    home.makeFile(QStringLiteral("Downloads/Builder.app/Gemfile"), "h");
    home.makeFile(QStringLiteral("Elsewhere/outside.pdf"), "i");
    // A link to a folder outside the target; outside.pdf must not appear.
    QFile::link(home.filePath(QStringLiteral("Elsewhere")), home.filePath(QStringLiteral("Downloads/Linked")));
    // Put under Trip, where the walk descends in tree mode.
    makeFileWithUndecodableName(home.filePath(QStringLiteral("Downloads/Trip")));

    const QList<OrganizationCategoryGroup> groups = analyze(QStringLiteral("Downloads"), true);

    EXPECT_EQ(describe(groups), (QStringList{
        QStringLiteral("Development/Projects -> Downloads/Development/Projects"),
        QStringLiteral("  Downloads/Builder.app [Builder.app] -> Downloads/Development/Projects/Builder.app, 1 bytes, folder"),
        QStringLiteral("  Downloads/Code/app [Code/app] -> Downloads/Development/Projects/app, 4 bytes, folder"),
        QStringLiteral("Documents/PDFs -> Downloads/Documents/PDFs"),
        QStringLiteral("  Downloads/Documents/b.pdf [Documents/b.pdf] -> Downloads/Documents/PDFs/b.pdf, 2 bytes"),
        QStringLiteral("Media/Images -> Downloads/Media/Images"),
        // Same name, same target: the clash is settled when the moves are applied.
        QStringLiteral("  Downloads/Trip/Day 1/e.jpg [Trip/Day 1/e.jpg] -> Downloads/Media/Images/e.jpg, 3 bytes"),
        QStringLiteral("  Downloads/Trip/Day 2/e.jpg [Trip/Day 2/e.jpg] -> Downloads/Media/Images/e.jpg, 2 bytes"),
    }));
}

// The cap counts every entry of the walk, including the Bulk folder itself, so only 2500 − 1 =
// 2499 files are proposed.
TEST_F(FolderAnalysisTest, SubfoldersConsiderAtMostTheFirst2500EntriesOfTheWalk)
{
    const QString bulk = home.makeFolder(QStringLiteral("Downloads/Bulk"));
    // Four-digit zero padding makes name order match number order, so the first and last moves are
    // predictable.
    for (int index = 0; index < 3000; ++index) {
        QFile file(bulk + QStringLiteral("/f%1.txt").arg(index, 4, 10, QLatin1Char('0')));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    const QList<OrganizationCategoryGroup> groups = analyze(QStringLiteral("Downloads"), true);

    // The folder is the first entry; the walk gives each folder's entries in name order.
    ASSERT_EQ(groups.size(), 1);
    const QList<ProposedMove> &moves = groups.at(0).moves();
    ASSERT_EQ(moves.size(), 2499);
    EXPECT_EQ(moves.first().sourceRelativePath(), QStringLiteral("Bulk/f0000.txt"));
    EXPECT_EQ(moves.last().sourceRelativePath(), QStringLiteral("Bulk/f2498.txt"));
}

// With a base destination, category folders go under the base rather than the target. A target
// that is itself a category folder of that base holds nothing to move. Empty and missing targets
// give no groups in either mode.
TEST_F(FolderAnalysisTest, ABaseDestinationTakesTheCategoryFoldersAndWhatIsInThemIsInPlace)
{
    home.makeFile(QStringLiteral("W/Recents/x.pdf"), "x");
    home.makeFile(QStringLiteral("W/Documents/PDFs/y.pdf"), "y");
    const QString base = home.filePath(QStringLiteral("W"));

    EXPECT_EQ(describe(analyze(QStringLiteral("W/Recents"), false, OrganizationStrategy::byCategory, base)),
              (QStringList{QStringLiteral("Documents/PDFs -> W/Documents/PDFs"),
                           QStringLiteral("  W/Recents/x.pdf [x.pdf] -> W/Documents/PDFs/x.pdf, 1 bytes")}));
    EXPECT_TRUE(analyze(QStringLiteral("W/Documents/PDFs"), false, OrganizationStrategy::byCategory, base).isEmpty());
    home.makeFolder(QStringLiteral("Empty"));
    EXPECT_TRUE(analyze(QStringLiteral("Empty"), false).isEmpty());
    EXPECT_TRUE(analyze(QStringLiteral("Missing"), false).isEmpty());
    EXPECT_TRUE(analyze(QStringLiteral("Missing"), true).isEmpty());
}

} // namespace
} // namespace halvane
