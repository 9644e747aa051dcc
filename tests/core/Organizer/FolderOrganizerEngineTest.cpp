/*
 * Tests the FolderOrganizerEngine operations beyond analysis. They cover recognizing folders the
 * organizer made, spotting project folders, listing subfolders, estimating folder sizes, renaming
 * a group (which retargets its moves and teaches the name), and applying moves. Applying records
 * each moved item in an UndoJournal backed by a recording trash and the fixture's clock, and
 * restoring a run through that journal must bring the tree back as it was. Refusals surface as
 * SecurityError, and failures to make folders as PlatformError, only when nothing at all could
 * move.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Platform/SettingsPreferencesStore.h"
#include "HalvaneCore/Safety/SecurityError.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/FolderTree.h"
#include "support/OrganizerFixture.h"
#include "support/QtPrinters.h"
#include "support/RecordingTrash.h"

namespace halvane {
namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to "".
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a move with a random id and the path passed twice; its folder flag and name are read from
// disk when it is built. The tests below see items land under their group's destination with their
// own file name.
ProposedMove move(const QString &path, qint64 size, bool selected = true)
{
    return ProposedMove(Identifiers::makeRandom(), path, path, QStringLiteral("Anything"), size, selected,
                        QFileInfo(path).isDir(), QFileInfo(path).fileName());
}

// A group with a fresh random id.
OrganizationCategoryGroup group(const QString &name, const QString &destination, QList<ProposedMove> moves)
{
    return OrganizationCategoryGroup(Identifiers::makeRandom(), name, destination, std::move(moves));
}

class FolderOrganizerEngineTest : public ::testing::Test, protected testing::OrganizerFixture
{
protected:
    // What applying threw; absent when it returned.
    template<typename ErrorType>
    std::optional<ErrorType> applyExpectingError(const QList<OrganizationCategoryGroup> &groups,
                                                 const QStringList &allowedRoots)
    {
        // Only ErrorType is caught; any other exception escapes and fails the test.
        try {
            engine.applyMoves(groups, journal, allowedRoots);
        } catch (const ErrorType &error) {
            return error;
        }
        return std::nullopt;
    }

    // The journal writes through this trash and stamps runs with the fixture's clock.
    testing::RecordingTrash trash;
    UndoJournal journal{trash, clock};
    // Created as a member, so Downloads exists before each test body runs.
    QString downloads = home.makeFolder(QStringLiteral("Downloads"));
};

struct GeneratedNameCase
{
    const char *name;
    bool generated;
};

// Organizer names match exactly and with case: fixed names, "EXT Files" with the extension in
// upper case, "YYYY-MM (Month)" with a two-digit month and any non-empty month name, and roots of
// learned names. Of 27 generated names, 7 are the reserved top-level categories.
TEST_F(FolderOrganizerEngineTest, GeneratedFoldersAreTheOrganizersNamesShapesAndLearnedRoots)
{
    ASSERT_TRUE(preferences.rememberPreference(QStringLiteral("pdf"), QStringLiteral("Invoices/2024")));
    const std::vector<GeneratedNameCase> cases{
        {"Organized", true},
        {"Recents", true},
        {"Keep As Is", true},
        {"GIFs & Animations", true},
        {"No Extension", true},
        {"PDF Files", true},
        {"7Z Files", true},
        {"2024-03 (March)", true},
        {"2024-03 (März)", true},
        {"Invoices", true}, // the root of a learned name
        {"organized", false},
        {"Keep as is", false},
        {"pdf Files", false},
        {"PDF files", false},
        {"PDF Files 2", false},
        {" PDF Files", false},
        {"2024-3 (March)", false},
        {"2024-03 ()", false},
        {"2024-03 March", false},
        {"2024", false}, // not a root: only the first piece of a learned name counts
    };
    for (const GeneratedNameCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(engine.isGeneratedFolder(QString::fromUtf8(testCase.name)), testCase.generated);
    }
    EXPECT_EQ(FolderOrganizerEngine::reservedTopLevelCategories().size(), 7);
    EXPECT_EQ(FolderOrganizerEngine::generatedFolderNames().size(), 27);
    EXPECT_TRUE(FolderOrganizerEngine::generatedFolderNames().contains(FolderOrganizerEngine::reservedTopLevelCategories()));
}

struct ProjectCase
{
    const char *label;
    QStringList contents;
    bool isProject;
};

// A marker counts only directly inside the folder, in any letter case; lock files alone and
// markers one level down do not. A missing path is not a project.
TEST_F(FolderOrganizerEngineTest, AProjectFolderDirectlyHoldsAMarkerInAnyCase)
{
    const std::vector<ProjectCase> cases{
        {"package.json", {QStringLiteral("Package.JSON")}, true},
        {"cmake", {QStringLiteral("CMakeLists.txt")}, true},
        {"cargo", {QStringLiteral("Cargo.toml")}, true},
        {"a hidden repository", {QStringLiteral(".git/HEAD")}, true},
        {"lock files only", {QStringLiteral("package-lock.json"), QStringLiteral("Gemfile.lock")}, false},
        {"sources only", {QStringLiteral("src/main.c")}, false},
        {"a marker one level down", {QStringLiteral("app/package.json")}, false},
    };
    for (const ProjectCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Each case gets its own folder named after its label.
        const QString folder = home.makeFolder(QStringLiteral("Code/") + QString::fromUtf8(testCase.label));
        for (const QString &content : testCase.contents)
            home.makeFile(QStringLiteral("Code/%1/%2").arg(QString::fromUtf8(testCase.label), content), "x");
        EXPECT_EQ(FolderOrganizerEngine::isProjectOrBundleDirectory(folder), testCase.isProject);
    }
    EXPECT_FALSE(FolderOrganizerEngine::isProjectOrBundleDirectory(home.filePath(QStringLiteral("Code/missing"))));
}

// Depth 0 or below lists nothing. Hidden folders, bundles, links and files are left out, though
// organizer names such as Documents are kept. Paths sort by Unicode scalar value, so "B" <
// "Documents" < "Sorted" < "b" < U+FF5A < U+1F600, and a folder's children follow it directly.
TEST_F(FolderOrganizerEngineTest, DiscoveryListsSubfoldersToTheDepthSortedByPath)
{
    home.makeFolder(QStringLiteral("A/b/c/d"));
    home.makeFolder(QStringLiteral("A/B"));
    home.makeFolder(QStringLiteral("A/Documents"));
    home.makeFolder(QStringLiteral("A/Sorted"));
    // By scalar value U+FF5A comes before U+1F600, though its UTF-16 code unit is greater.
    home.makeFolder(QStringLiteral("A/\U0001F600"));
    home.makeFolder(QStringLiteral("A/\uFF5A"));
    home.makeFolder(QStringLiteral("A/.git/objects"));
    home.makeFolder(QStringLiteral("A/Viewer.app/Contents"));
    home.makeFile(QStringLiteral("A/file.txt"));
    QFile::link(home.filePath(QStringLiteral("A/b")), home.filePath(QStringLiteral("A/linked")));
    const QString root = home.filePath(QStringLiteral("A"));

    // Turns the engine's absolute paths into home-relative ones for comparison.
    const auto discovered = [&](int depth) {
        QStringList relative;
        for (const QString &folder : engine.discoverSubfolders(root, depth))
            relative.append(this->relative(folder));
        return relative;
    };

    EXPECT_EQ(discovered(0), QStringList());
    EXPECT_EQ(discovered(-1), QStringList());
    EXPECT_EQ(discovered(1), (QStringList{QStringLiteral("A/B"), QStringLiteral("A/Documents"),
                                          QStringLiteral("A/Sorted"), QStringLiteral("A/b"),
                                          QStringLiteral("A/\uFF5A"), QStringLiteral("A/\U0001F600")}));
    EXPECT_EQ(discovered(2), (QStringList{QStringLiteral("A/B"), QStringLiteral("A/Documents"),
                                          QStringLiteral("A/Sorted"), QStringLiteral("A/b"), QStringLiteral("A/b/c"),
                                          QStringLiteral("A/\uFF5A"), QStringLiteral("A/\U0001F600")}));
    EXPECT_TRUE(engine.discoverSubfolders(home.filePath(QStringLiteral("missing")), 2).isEmpty());
}

// Many holds 700 one-byte files but only 500 entries are examined, giving 500. Few counts 3 × 200
// = 600: the hidden file and the bundle's content add nothing. A missing folder gives 0.
TEST_F(FolderOrganizerEngineTest, AFolderSizeEstimateExaminesAtMost500Entries)
{
    const QString many = home.makeFolder(QStringLiteral("Many"));
    for (int index = 0; index < 700; ++index)
        home.makeFile(QStringLiteral("Many/%1.txt").arg(index), "1");
    home.makeFile(QStringLiteral("Few/a"), QByteArray(200, 'a'));
    home.makeFile(QStringLiteral("Few/b"), QByteArray(200, 'b'));
    home.makeFile(QStringLiteral("Few/c"), QByteArray(200, 'c'));
    home.makeFolder(QStringLiteral("Few/empty"));
    home.makeFile(QStringLiteral("Few/.hidden"), QByteArray(1000, 'h'));
    home.makeFile(QStringLiteral("Few/Viewer.app/big"), QByteArray(1000, 'v'));

    EXPECT_EQ(engine.fastFolderSize(many), 500);
    EXPECT_EQ(engine.fastFolderSize(home.filePath(QStringLiteral("Few"))), 600);
    EXPECT_EQ(engine.fastFolderSize(home.filePath(QStringLiteral("missing"))), 0);
}

// The name is trimmed, the destination becomes base + "/" + name, and every move is retargeted,
// including an unselected one; ids are kept. Free names are judged only against the disk, so both
// reports get "report (1).pdf". The extension of scan.PDF is lower-cased, so all three files teach
// the single "pdf" entry in one write; the folder teaches nothing.
TEST_F(FolderOrganizerEngineTest, ARenamedGroupTakesTheTrimmedNameRetargetsItsMovesAndLearnsTheName)
{
    const QString first = home.makeFile(QStringLiteral("Downloads/a/report.pdf"), "1");
    const QString second = home.makeFile(QStringLiteral("Downloads/b/report.pdf"), "2");
    const QString upper = home.makeFile(QStringLiteral("Downloads/scan.PDF"), "3");
    const QString scans = home.makeFolder(QStringLiteral("Downloads/Scans"));
    home.makeFile(QStringLiteral("Downloads/Invoices/report.pdf"), "already there");
    const QList<OrganizationCategoryGroup> before{
        group(QStringLiteral("Archives"), downloads + QStringLiteral("/Archives"), {}),
        group(QStringLiteral("Documents/PDFs"), downloads + QStringLiteral("/Documents/PDFs"),
              {move(first, 1), move(second, 1, false), move(upper, 1), move(scans, 0)}),
        group(QStringLiteral("Other"), downloads + QStringLiteral("/Other"), {}),
    };
    // A baseline, so only the rename's own writes are counted.
    const int writesBefore = defaults.writeCount();

    const QList<OrganizationCategoryGroup> after =
        engine.updateCategory(1, QStringLiteral("  Invoices\n"), before, downloads);

    EXPECT_EQ(describe(after), (QStringList{
        QStringLiteral("Archives -> Downloads/Archives"),
        QStringLiteral("Invoices -> Downloads/Invoices"),
        // Only what is on disk counts: both reports point at the same free name.
        QStringLiteral("  Downloads/a/report.pdf [report.pdf] -> Downloads/Invoices/report (1).pdf, 1 bytes"),
        QStringLiteral("  Downloads/b/report.pdf [report.pdf] -> Downloads/Invoices/report (1).pdf, 1 bytes, off"),
        QStringLiteral("  Downloads/scan.PDF [scan.PDF] -> Downloads/Invoices/scan.PDF, 1 bytes"),
        QStringLiteral("  Downloads/Scans [Scans] -> Downloads/Invoices/Scans, 0 bytes, folder"),
        QStringLiteral("Other -> Downloads/Other"),
    }));
    EXPECT_EQ(after.at(1).id(), before.at(1).id());
    for (qsizetype index = 0; index < after.at(1).moves().size(); ++index)
        EXPECT_EQ(after.at(1).moves().at(index).id(), before.at(1).moves().at(index).id());
    EXPECT_EQ(preferences.preferredCategory(QStringLiteral("pdf")), QStringLiteral("Invoices"));
    EXPECT_EQ(defaults.writeCount() - writesBefore, 1); // once for "pdf" and its three files, not for the folder

    // A group without moves is renamed all the same.
    const QList<OrganizationCategoryGroup> renamedEmpty =
        engine.updateCategory(0, QStringLiteral("Zips"), before, downloads);
    EXPECT_EQ(renamedEmpty.at(0).name(), QStringLiteral("Zips"));
    EXPECT_EQ(renamedEmpty.at(0).destinationFolder(), downloads + QStringLiteral("/Zips"));
}

// A label, a group index, and a name that must leave the groups unchanged.
struct UnchangedRenameCase
{
    const char *label;
    qsizetype index;
    const char *name;
};

// The index must lie inside the list, and the trimmed name must pass the same path checks as
// learned names: " . " trims to "." and is refused. The write count is never reset between cases,
// so it stays 0 only if no case wrote.
TEST_F(FolderOrganizerEngineTest, ARenameOutOfRangeBlankOrLeadingOutOfTheFolderChangesAndLearnsNothing)
{
    const QString report = home.makeFile(QStringLiteral("Downloads/report.pdf"), "1");
    const QList<OrganizationCategoryGroup> groups{
        group(QStringLiteral("Documents/PDFs"), downloads + QStringLiteral("/Documents/PDFs"), {move(report, 1)})};
    const std::vector<UnchangedRenameCase> cases{
        {"an index of -1", -1, "Invoices"},
        {"an index past the end", 1, "Invoices"},
        {"blanks only", 0, " \t\n "},
        {"a climbing name", 0, "../../.ssh"},
        {"a climbing piece", 0, "Invoices/../../Elsewhere"},
        {"an absolute name", 0, "/etc/cron.d"},
        {"an empty piece", 0, "Invoices//2024"},
        {"a trailing separator", 0, "Invoices/"},
        {"a dot", 0, " . "},
    };
    for (const UnchangedRenameCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        EXPECT_EQ(engine.updateCategory(testCase.index, QString::fromUtf8(testCase.name), groups, downloads), groups);
        EXPECT_EQ(defaults.writeCount(), 0);
    }
}

// The rename on the first launch teaches pdf → Invoices, and a fresh store reads it back. So
// statement.PDF goes to Invoices, and the existing Desktop/Invoices, being a learned root, is
// skipped together with its old.txt.
TEST_F(FolderOrganizerEngineTest, ARenameToInvoicesIsUsedForEveryPdfAfterARestart)
{
    SettingsPreferencesStore settings;
    CategoryPreferencesStore learned(settings);
    FolderOrganizerEngine firstLaunch(learned, clock);
    home.makeFile(QStringLiteral("Downloads/bill.pdf"), "bill");
    const QList<OrganizationCategoryGroup> proposal =
        firstLaunch.analyzeFolder(downloads, std::nullopt, false, OrganizationStrategy::byCategory);
    ASSERT_EQ(proposal.size(), 1);
    firstLaunch.updateCategory(0, QStringLiteral("Invoices"), proposal, downloads);

    SettingsPreferencesStore nextSettings;
    CategoryPreferencesStore nextLearned(nextSettings);
    FolderOrganizerEngine nextLaunch(nextLearned, clock);
    home.makeFile(QStringLiteral("Desktop/statement.PDF"), "statement");
    home.makeFile(QStringLiteral("Desktop/letter.docx"), "letter");
    home.makeFile(QStringLiteral("Desktop/Invoices/old.txt"), "old");
    home.makeFolder(QStringLiteral("Desktop/Tax papers"));

    EXPECT_EQ(describe(nextLaunch.analyzeFolder(home.filePath(QStringLiteral("Desktop")), std::nullopt, false,
                                                OrganizationStrategy::byCategory)),
              (QStringList{
                  QStringLiteral("Documents/Folders -> Desktop/Documents/Folders"),
                  QStringLiteral("  Desktop/Tax papers [Tax papers] -> Desktop/Documents/Folders/Tax papers, 0 bytes, folder"),
                  QStringLiteral("Documents/Text & Notes -> Desktop/Documents/Text & Notes"),
                  QStringLiteral("  Desktop/letter.docx [letter.docx] -> Desktop/Documents/Text & Notes/letter.docx, 6 bytes"),
                  QStringLiteral("Invoices -> Desktop/Invoices"),
                  QStringLiteral("  Desktop/statement.PDF [statement.PDF] -> Desktop/Invoices/statement.PDF, 9 bytes"),
              }));
}

// Three photo.png files into one folder become photo.png, photo (1).png and photo (2).png, in move
// order. Unselected moves are skipped, and a group with none selected creates no folder. Bytes
// come from the moves' stated sizes, not the disk: 3 × 10 + 6 + 10,000,000 = 10,000,036 over five
// items.
TEST_F(FolderOrganizerEngineTest, ThreeItemsOfOneNameEndUnderNumberedNamesInOneRun)
{
    QList<ProposedMove> photos;
    for (const QString &folder : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        photos.append(move(home.makeFile(QStringLiteral("Downloads/%1/photo.png").arg(folder), folder.toUtf8()), 10));
    const QString readme = home.makeFile(QStringLiteral("Downloads/README"), "readme");
    const QString skipped = home.makeFile(QStringLiteral("Downloads/skipped.txt"), "skipped");
    const QString trip = home.makeFile(QStringLiteral("Downloads/Trip/day.jpg"), "day");
    const QString images = downloads + QStringLiteral("/Media/Images");
    const QString other = downloads + QStringLiteral("/Other");
    const QList<OrganizationCategoryGroup> groups{
        group(QStringLiteral("Media/Images"), images, photos),
        group(QStringLiteral("Other"), other,
              {move(readme, 6), move(skipped, 7, false), move(QFileInfo(trip).absolutePath(), 10'000'000)}),
        group(QStringLiteral("Archives"), downloads + QStringLiteral("/Archives"), {move(skipped, 7, false)}),
    };
    // The summary's time must come from the clock when applying, not when the fixture was made.
    clock.advance(60);

    const PlanExecutionSummary summary = engine.applyMoves(groups, journal, {downloads});

    EXPECT_EQ(summary.itemsProcessed(), 5);
    EXPECT_EQ(summary.bytesReclaimed(), 10'000'036);
    EXPECT_EQ(summary.timestamp(), clock.now());
    EXPECT_EQ(contentOf(images + QStringLiteral("/photo.png")), "a");
    EXPECT_EQ(contentOf(images + QStringLiteral("/photo (1).png")), "b");
    EXPECT_EQ(contentOf(images + QStringLiteral("/photo (2).png")), "c");
    EXPECT_EQ(contentOf(other + QStringLiteral("/Trip/day.jpg")), "day");
    EXPECT_TRUE(QFileInfo::exists(skipped));
    EXPECT_FALSE(QFileInfo::exists(downloads + QStringLiteral("/Archives"))); // no selected move, no folder
    const QList<CleanupRunSummary> runs = journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.at(0).runId(), summary.batchId());
    QStringList journalled;
    for (const JournalEntry &entry : journal.getEntries(summary.batchId())) {
        EXPECT_EQ(entry.action(), JournalAction::moved);
        journalled.append(relative(entry.originalURL()) + QStringLiteral(" -> ") + relative(entry.trashedURL()));
    }
    EXPECT_EQ(journalled, (QStringList{
        QStringLiteral("Downloads/a/photo.png -> Downloads/Media/Images/photo.png"),
        QStringLiteral("Downloads/b/photo.png -> Downloads/Media/Images/photo (1).png"),
        QStringLiteral("Downloads/c/photo.png -> Downloads/Media/Images/photo (2).png"),
        QStringLiteral("Downloads/README -> Downloads/Other/README"),
        QStringLiteral("Downloads/Trip -> Downloads/Other/Trip"),
    }));
}

// Neither unselected moves nor vanished sources count as a failure. Each call still gets its own
// non-null batch id, and no journal run is recorded.
TEST_F(FolderOrganizerEngineTest, NothingSelectedOrEverythingGoneMovesNothingWithoutAFailure)
{
    const QString report = home.makeFile(QStringLiteral("Downloads/report.pdf"), "r");
    const QString pdfs = downloads + QStringLiteral("/Documents/PDFs");

    const PlanExecutionSummary nothingSelected =
        engine.applyMoves({group(QStringLiteral("Documents/PDFs"), pdfs, {move(report, 1, false)})}, journal, {downloads});
    const PlanExecutionSummary allGone = engine.applyMoves(
        {group(QStringLiteral("Documents/PDFs"), pdfs, {move(downloads + QStringLiteral("/gone.pdf"), 1)})}, journal,
        {downloads});

    for (const PlanExecutionSummary &summary : {nothingSelected, allGone}) {
        EXPECT_EQ(summary.itemsProcessed(), 0);
        EXPECT_EQ(summary.bytesReclaimed(), 0);
        EXPECT_FALSE(summary.batchId().isNull());
    }
    EXPECT_NE(nothingSelected.batchId(), allGone.batchId());
    EXPECT_TRUE(QFileInfo::exists(report));
    EXPECT_TRUE(journal.getRuns().isEmpty());
}

TEST_F(FolderOrganizerEngineTest, WhenEveryItemIsRefusedTheCallFailsWithTheRejectionSentence)
{
    const QString inside = home.makeFile(QStringLiteral("Downloads/inside.pdf"), "in");
    const QString outside = home.makeFile(QStringLiteral("Documents/outside.pdf"), "out");
    const QString pdfs = downloads + QStringLiteral("/Documents/PDFs");
    const QString elsewhere = home.filePath(QStringLiteral("Elsewhere/PDFs"));
    // The refusal sentence wraps the engine's rejection message in SecurityError's protected-path
    // wording.
    const QString expected = QStringLiteral("Operation denied: 'Selected files were rejected by safety invariants.' "
                                            "is a protected system or personal identity path.");

    // A source outside the allowed folders, a destination outside them (a group the screen
    // changed), and no allowed folder at all.
    const std::vector<std::pair<QList<OrganizationCategoryGroup>, QStringList>> refusals{
        {{group(QStringLiteral("PDFs"), pdfs, {move(outside, 3)})}, {downloads}},
        {{group(QStringLiteral("PDFs"), elsewhere, {move(inside, 2)})}, {downloads}},
        {{group(QStringLiteral("PDFs"), pdfs, {move(inside, 2)})}, {}},
    };
    // A source outside the allowed roots, a destination outside them, and no roots at all are each
    // refused before any folder is made.
    for (const auto &[groups, allowedRoots] : refusals) {
        const std::optional<SecurityError> error = applyExpectingError<SecurityError>(groups, allowedRoots);
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, SecurityError::protectedPath(QString::fromLatin1(FolderOrganizerEngine::rejectedSelectionMessage)));
        EXPECT_EQ(error->description(), expected);
    }
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Elsewhere"))));
    EXPECT_FALSE(QFileInfo::exists(pdfs));
    EXPECT_TRUE(journal.getRuns().isEmpty());

    // One item inside is enough to make it a success of one item.
    const PlanExecutionSummary summary = engine.applyMoves(
        {group(QStringLiteral("PDFs"), pdfs, {move(outside, 3), move(inside, 2)})}, journal, {downloads});
    EXPECT_EQ(summary.itemsProcessed(), 1);
    EXPECT_EQ(summary.bytesReclaimed(), 2);
    EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST_F(FolderOrganizerEngineTest, AFolderThatCannotBeMadeFailsTheCallWithTheSystemsSentenceWhenNothingMoved)
{
    const QString report = home.makeFile(QStringLiteral("Downloads/report.pdf"), "r");
    const QString notes = home.makeFile(QStringLiteral("Downloads/notes.txt"), "n");
    const QString outside = home.makeFile(QStringLiteral("Documents/outside.pdf"), "out");
    // A file where a folder is needed makes creating Documents/PDFs fail with the system's "Not a
    // directory".
    home.makeFile(QStringLiteral("Downloads/Documents"), "a file in the folder's place");
    const QString pdfs = downloads + QStringLiteral("/Documents/PDFs");
    const QList<OrganizationCategoryGroup> blocked{
        group(QStringLiteral("Documents/PDFs"), pdfs, {move(report, 1)}),
        group(QStringLiteral("Outside"), pdfs, {move(outside, 3)}), // refused after the failure
    };

    // Expects the folder failure, not the later refusal of the outside move, to be what is thrown.
    const std::optional<PlatformError> error = applyExpectingError<PlatformError>(blocked, {downloads});

    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), QStringLiteral("Cannot create the folder '%1': Not a directory").arg(pdfs));
    EXPECT_TRUE(QFileInfo::exists(report));

    // Another group that moves makes it a success.
    const PlanExecutionSummary summary = engine.applyMoves(
        {blocked.at(0), group(QStringLiteral("Other"), downloads + QStringLiteral("/Other"), {move(notes, 1)})}, journal,
        {downloads});
    EXPECT_EQ(summary.itemsProcessed(), 1);
    EXPECT_TRUE(QFileInfo::exists(report));
}

// The whole road on a home of its own: analyse, apply, find the run in the journal, restore
// it, and find the tree as it was: every file where it was with its content, and no folder
// the run made.
TEST_F(FolderOrganizerEngineTest, AnAppliedProposalComesBackWholeWithItsRun)
{
    // Non-ASCII and double-dot names must survive the trip there and back.
    home.makeFile(QStringLiteral("Downloads/Rapport été.pdf"), "rapport");
    home.makeFile(QStringLiteral("Downloads/notes..txt"), "notes");
    home.makeFile(QStringLiteral("Downloads/holiday.jpg"), "holiday");
    home.makeFile(QStringLiteral("Downloads/Screenshot 2024-01-05.png"), "screen");
    home.makeFile(QStringLiteral("Downloads/setup.iso"), "iso");
    home.makeFile(QStringLiteral("Downloads/Trip/day 1.jpg"), "day 1");
    home.makeFile(QStringLiteral("Downloads/Trip/day 2.jpg"), "day 2");
    // Occupies holiday.jpg so the moved one becomes "holiday (1).jpg"; being in place, this file
    // itself is not moved.
    home.makeFile(QStringLiteral("Downloads/Media/Images/holiday.jpg"), "an earlier holiday");
    home.makeFile(QStringLiteral("Downloads/Organized/old.pdf"), "old");
    home.makeFile(QStringLiteral("Downloads/Code/app/package.json"), "{}");
    // A snapshot of the tree to compare against after the restore.
    const QStringList before = testing::folderTree(downloads);

    const QList<OrganizationCategoryGroup> groups =
        engine.analyzeFolder(downloads, std::nullopt, true, OrganizationStrategy::byCategory);
    const PlanExecutionSummary summary = engine.applyMoves(groups, journal, {downloads});

    // Nine items: five top-level files, the two Trip pictures, Organized/old.pdf and the Code/app
    // project.
    EXPECT_EQ(summary.itemsProcessed(), 9);
    ASSERT_EQ(journal.getRuns().size(), 1);
    EXPECT_EQ(journal.getRuns().at(0).runId(), summary.batchId());
    EXPECT_EQ(journal.getRuns().at(0).itemCount(), 9);
    EXPECT_EQ(contentOf(downloads + QStringLiteral("/Media/Images/holiday (1).jpg")), "holiday");
    EXPECT_EQ(contentOf(downloads + QStringLiteral("/Documents/PDFs/Rapport été.pdf")), "rapport");
    EXPECT_EQ(contentOf(downloads + QStringLiteral("/Documents/Text & Notes/notes..txt")), "notes");
    EXPECT_TRUE(QFileInfo(downloads + QStringLiteral("/Development/Projects/app/package.json")).isFile());
    EXPECT_NE(testing::folderTree(downloads), before);

    // Restores the run by the batch id that applying returned.
    const UndoJournal::RestoreResult restored = journal.restoreRun(summary.batchId());

    EXPECT_EQ(restored.restoredCount, 9);
    EXPECT_TRUE(restored.warnings.isEmpty()) << restored.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(journal.getRuns().at(0).isRestored());
    // Every file is back with its content, and the category folders the run made are gone:
    // the tree is what it was.
    EXPECT_EQ(testing::folderTree(downloads), before);
}

} // namespace
} // namespace halvane
