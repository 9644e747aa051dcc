/*
 * Tests FolderOrganizerViewModel through OrganizerScreenFixture, whose fakes record each listing,
 * analysis, rename and application request. The tests answer them by index, through answerAll or
 * by holding listings, so each test fixes the order in which replies arrive. startWith starts the
 * model and answers its first analysis. settle runs pending events so that a request that never
 * came can be checked by count. The cases cover choosing the default folder, when a change
 * analyses again, messages for empty results, the roots allowed on apply, locking while applying,
 * dropping stale analysis, rename and listing answers, renames queued one at a time, browsing,
 * totals, filters and labels.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "HalvaneApp/Organizer/FolderOrganizerViewModel.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Safety/SecurityError.h"
#include "app/Organizer/OrganizerTestFixture.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

using testing::categoryGroup;
using testing::OrganizerScreenFixture;
using testing::proposedMove;

// Plain path strings; nothing in these tests creates them on disk.
const QString downloads = QStringLiteral("/home/ada/Downloads");
const QString documents = QStringLiteral("/home/ada/Documents");

// Three groups with four moves of 1000, 2000, 500 and 4000 bytes, 7500 in all; the report move
// carries a source path relative to Downloads.
QList<OrganizationCategoryGroup> proposal()
{
    return {
        categoryGroup(QStringLiteral("Documents/PDFs"),
                      {proposedMove(downloads + QStringLiteral("/bill.pdf"), 1000),
                       proposedMove(downloads + QStringLiteral("/Work/report.pdf"), 2000, QStringLiteral("Work/report.pdf"))}),
        categoryGroup(QStringLiteral("Media/Images"), {proposedMove(downloads + QStringLiteral("/photo.png"), 500)}),
        categoryGroup(QStringLiteral("Archives"), {proposedMove(downloads + QStringLiteral("/old.zip"), 4000)}),
    };
}

// What the engine gives back for a rename: the group under the trimmed name, each move
// aimed into the folder of that name.
QList<OrganizationCategoryGroup> renamedAsTheEngineWould(const testing::RenameRequest &request)
{
    // Works on a copy, so the request's groups stay as they were sent. For " Inv " with destRoot
    // /home/ada/Downloads the group is named Inv, its folder is /home/ada/Downloads/Inv, and
    // report.pdf is aimed at /home/ada/Downloads/Inv/report.pdf.
    QList<OrganizationCategoryGroup> groups = request.groups;
    OrganizationCategoryGroup &group = groups[request.index];
    const QString name = request.name.trimmed();
    group.setName(name);
    group.setDestinationFolder(PathText::joined(request.destRoot, name));
    QList<ProposedMove> moves = group.moves();
    for (ProposedMove &move : moves) {
        move.setCategoryName(name);
        move.setTargetURL(PathText::joined(group.destinationFolder(), PathText::lastComponent(move.originalURL())));
    }
    group.setMoves(moves);
    return groups;
}

QList<bool> selectionOf(const FolderOrganizerViewModel &model)
{
    // Flattens the selection in group order, then move order; the proposal above gives four flags.
    QList<bool> flags;
    for (const OrganizationCategoryGroup &group : model.categoryGroups()) {
        for (const ProposedMove &move : group.moves())
            flags.append(move.isSelected());
    }
    return flags;
}

// Answers the newest analysis and waits until the view-model has taken it.
bool answerNewestAnalysis(OrganizerScreenFixture &fixture, const QList<OrganizationCategoryGroup> &groups)
{
    // Answers the last request recorded; returns false if the model is still analysing when the
    // wait gives up.
    fixture.analyses.answer(fixture.analyses.count() - 1, groups);
    return testing::processEventsUntil([&] { return !fixture.model.isAnalyzing(); });
}

struct DefaultFolderCase
{
    const char *label;
    QStringList folders; // relative to the home
    std::optional<QString> expected;
};

TEST(FolderOrganizerViewModelTest, TheDefaultFolderIsTheHomesDownloadsFolderElseTheFirst)
{
    testing::TemporaryHome home;
    // The desktop's settings name Téléchargements as the download folder; the layout is read after
    // the file is written so that it sees that name.
    home.makeFile(QStringLiteral(".config/user-dirs.dirs"), "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n");
    // The match is exact and case-sensitive, the first match in list order wins even when it is
    // nested, with no match the first folder is taken, and an empty list gives nothing.
    const std::vector<DefaultFolderCase> cases{
        {"Downloads second", {QStringLiteral("Documents"), QStringLiteral("Downloads")}, QStringLiteral("Downloads")},
        {"lower case is another name", {QStringLiteral("Documents"), QStringLiteral("downloads")}, QStringLiteral("Documents")},
        {"the desktop's download folder", {QStringLiteral("Pictures"), QStringLiteral("Téléchargements")},
         QStringLiteral("Téléchargements")},
        {"the first Downloads wins", {QStringLiteral("Pictures"), QStringLiteral("Backup/Downloads"), QStringLiteral("Downloads")},
         QStringLiteral("Backup/Downloads")},
        {"no folders", {}, std::nullopt},
    };
    const HomeLayout layout = HomeLayout::current();
    for (const DefaultFolderCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        QStringList folders;
        for (const QString &folder : testCase.folders)
            folders.append(home.filePath(folder));
        const std::optional<QString> expected =
            testCase.expected ? std::optional(home.filePath(*testCase.expected)) : std::nullopt;
        EXPECT_EQ(FolderOrganizerViewModel::defaultFolder(folders, layout), expected);
    }
}

TEST(FolderOrganizerViewModelTest, ShownItChoosesTheDefaultFolderListsItsSubfoldersAndAnalysesItOnce)
{
    OrganizerScreenFixture fixture;
    // Each listing answers with a Work sub-folder of the folder asked about.
    fixture.listings.answerAll([](const QString &folder) { return QList<QString>{folder + QStringLiteral("/Work")}; });

    ASSERT_TRUE(fixture.startWith(proposal()));

    EXPECT_EQ(fixture.model.availableFolders(), fixture.managedFolders);
    EXPECT_EQ(fixture.model.selectedFolder(), downloads);
    EXPECT_EQ(fixture.model.discoveredSubfolders(), QStringList{downloads + QStringLiteral("/Work")});
    // The single listing asked for a depth of 2.
    EXPECT_EQ(fixture.depths, QList<int>{2});
    OrganizerScreenFixture::settle();
    ASSERT_EQ(fixture.analyses.count(), 1);
    EXPECT_EQ(fixture.analyses.request(0).folder, downloads);
    // The first analysis covers the whole chosen folder, sub-folders included, by category.
    EXPECT_TRUE(fixture.analyses.request(0).includeSubfolders);
    EXPECT_EQ(fixture.analyses.request(0).strategy, OrganizationStrategy::byCategory);
    EXPECT_EQ(fixture.model.categoryGroups().size(), 3);
}

TEST(FolderOrganizerViewModelTest, WithoutManagedFoldersNothingIsChosenOrAnalysed)
{
    OrganizerScreenFixture fixture;
    fixture.managedFolders.clear();

    fixture.model.start();
    OrganizerScreenFixture::settle();

    // With nothing to choose, start picks no folder and lists nothing, and a later
    // analyzeActiveFolder sends no request.
    EXPECT_FALSE(fixture.model.selectedFolder());
    EXPECT_FALSE(fixture.model.activeTargetFolder());
    EXPECT_FALSE(fixture.model.canAnalyze());
    EXPECT_EQ(fixture.listings.count(), 0);
    EXPECT_EQ(fixture.analyses.count(), 0);
    fixture.model.analyzeActiveFolder();
    OrganizerScreenFixture::settle();
    EXPECT_EQ(fixture.analyses.count(), 0);
    EXPECT_FALSE(fixture.model.isAnalyzing());
}

TEST(FolderOrganizerViewModelTest, ChangesOfFolderScopeAndStrategyAnalyseAgainOnlyWhenTheyChangeSomething)
{
    OrganizerScreenFixture fixture;
    ASSERT_TRUE(fixture.startWith(proposal()));
    int analysed = fixture.analyses.count();
    int listed = fixture.listings.count();

    // The same values again: nothing.
    fixture.model.setStrategy(OrganizationStrategy::byCategory);
    fixture.model.setSubfolderOption(SubfolderOption::deepScan());
    fixture.model.setSelectedFolder(downloads);
    OrganizerScreenFixture::settle();
    EXPECT_EQ(fixture.analyses.count(), analysed);
    EXPECT_EQ(fixture.listings.count(), listed);

    struct Change
    {
        const char *label;
        std::function<void()> change;
        testing::AnalysisRequest expected;
    };
    const QString work = downloads + QStringLiteral("/Work");
    // Each change sends one analysis with the expected folder, scope and strategy; a chosen
    // sub-folder is analysed as that folder alone, without its own sub-folders.
    const std::vector<Change> changes{
        {"strategy", [&] { fixture.model.setStrategy(OrganizationStrategy::byDate); },
         {downloads, true, OrganizationStrategy::byDate}},
        {"root only", [&] { fixture.model.setSubfolderOption(SubfolderOption::topLevelOnly()); },
         {downloads, false, OrganizationStrategy::byDate}},
        {"a sub-folder", [&] { fixture.model.setSubfolderOption(SubfolderOption::specific(work)); },
         {work, false, OrganizationStrategy::byDate}},
        // A new folder is the whole of it at once, and analysed once.
        {"another folder", [&] { fixture.model.setSelectedFolder(documents); },
         {documents, true, OrganizationStrategy::byDate}},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.label);
        change.change();
        // Waits for the request, answers it, then settles to prove that no second one follows.
        ASSERT_TRUE(fixture.analyses.waitForCount(analysed + 1));
        ASSERT_TRUE(answerNewestAnalysis(fixture, proposal()));
        OrganizerScreenFixture::settle();
        EXPECT_EQ(fixture.analyses.count(), analysed + 1);
        analysed = fixture.analyses.count();
        const testing::AnalysisRequest request = fixture.analyses.request(analysed - 1);
        EXPECT_EQ(request.folder, change.expected.folder);
        EXPECT_EQ(request.includeSubfolders, change.expected.includeSubfolders);
        EXPECT_EQ(request.strategy, change.expected.strategy);
    }
    // Choosing another folder set the scope back to the whole of it.
    EXPECT_EQ(fixture.model.selectedSubfolderOption(), SubfolderOption::deepScan());
    EXPECT_EQ(fixture.listings.request(fixture.listings.count() - 1), documents);

    // Shown again with a proposal on screen: the folder stays, nothing is analysed.
    fixture.model.start();
    ASSERT_TRUE(fixture.listings.waitForCount(fixture.listings.count() + 1));
    OrganizerScreenFixture::settle();
    EXPECT_EQ(fixture.model.selectedFolder(), documents);
    EXPECT_EQ(fixture.analyses.count(), analysed);
}

struct EmptyResultCase
{
    const char *label;
    QString root;
    std::optional<SubfolderOption> scope; // absent: as chosen, the whole of it
    QString expected;
};

TEST(FolderOrganizerViewModelTest, AnAnalysisThatFindsNothingSaysSoForItsScope)
{
    // Shared tail of the message given for a top-level or a single sub-folder scope.
    const QString topLevel = QStringLiteral(" at the top level. Try switching to 'All Subfolders (Deep Scan)' or "
                                            "selecting a subfolder above.");
    // A whole-folder scope says "No files found"; a narrower scope says "No loose files" and names
    // the last part of the folder scanned, such as Invoices.
    const std::vector<EmptyResultCase> cases{
        {"all of Projects", QStringLiteral("/home/ada/Projects"), std::nullopt,
         QStringLiteral("No files found in 'Projects' that need relocation.")},
        {"Downloads' own files", downloads, SubfolderOption::topLevelOnly(),
         QStringLiteral("No loose files found in 'Downloads'") + topLevel},
        {"one sub-folder", downloads, SubfolderOption::specific(downloads + QStringLiteral("/Work/Invoices")),
         QStringLiteral("No loose files found in 'Invoices'") + topLevel},
    };
    for (const EmptyResultCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        OrganizerScreenFixture fixture;
        fixture.managedFolders = {testCase.root};
        ASSERT_TRUE(fixture.startWith(proposal()));
        // Setting a scope sends an analysis; without one, the whole folder is analysed again
        // directly.
        if (testCase.scope)
            fixture.model.setSubfolderOption(*testCase.scope);
        else
            fixture.model.analyzeActiveFolder();
        // Two requests: the one startWith answered and this one.
        ASSERT_TRUE(fixture.analyses.waitForCount(2));
        // The proposal on screen stays under the indicator until the answer.
        EXPECT_TRUE(fixture.model.isAnalyzing());
        EXPECT_EQ(fixture.model.categoryGroups().size(), 3);
        ASSERT_TRUE(answerNewestAnalysis(fixture, {}));
        EXPECT_TRUE(fixture.model.categoryGroups().isEmpty());
        EXPECT_EQ(fixture.model.errorMessage(), testCase.expected);

        // The retry widens to the chosen folder with all its sub-folders, and the next
        // analysis clears the message when it starts.
        fixture.model.retryWithDeepScan();
        // Only the scoped cases are checked for a widened request.
        if (testCase.scope) {
            ASSERT_TRUE(fixture.analyses.waitForCount(3));
            EXPECT_EQ(fixture.analyses.request(2).folder, testCase.root);
            EXPECT_TRUE(fixture.analyses.request(2).includeSubfolders);
            EXPECT_FALSE(fixture.model.errorMessage());
        }
    }
}

struct AllowedFoldersCase
{
    const char *label;
    SubfolderOption scope;
    QStringList expected;
};

TEST(FolderOrganizerViewModelTest, ApplyingAllowsTheChosenFolderAndTheTargetAndLeavesTheSummary)
{
    const QString work = downloads + QStringLiteral("/Work");
    // The first root is always the chosen folder, the second is the target: Downloads itself
    // unless a sub-folder is chosen.
    const std::vector<AllowedFoldersCase> cases{
        {"all of it", SubfolderOption::deepScan(), {downloads, downloads}},
        {"its own files", SubfolderOption::topLevelOnly(), {downloads, downloads}},
        {"a sub-folder", SubfolderOption::specific(work), {downloads, work}},
    };
    for (const AllowedFoldersCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        OrganizerScreenFixture fixture;
        ASSERT_TRUE(fixture.startWith(proposal()));
        fixture.model.setSubfolderOption(testCase.scope);
        // deepScan is the scope already in force, so setting it sends no analysis to wait for.
        if (testCase.scope != SubfolderOption::deepScan()) {
            ASSERT_TRUE(fixture.analyses.waitForCount(2));
            ASSERT_TRUE(answerNewestAnalysis(fixture, proposal()));
        }
        // A filter, a collapsed card and an untick made before applying, to see which of them
        // survive.
        fixture.model.setCategoryFilter(QStringLiteral("Archives"));
        fixture.model.toggleCollapsed(1);
        fixture.model.setMoveSelected(0, 1, false);
        // Captured after the untick, so the request must carry the proposal as edited.
        const QList<OrganizationCategoryGroup> applied = fixture.model.categoryGroups();
        const int listed = fixture.listings.count();
        const int analysed = fixture.analyses.count();
        // A summary of 3 items and 5500 bytes.
        const PlanExecutionSummary summary(QUuid::createUuid(), 3, 5500, fixture.clock.now());

        fixture.model.applyOrganization();
        ASSERT_TRUE(fixture.applications.waitForCount(1));
        fixture.applications.answer(0, std::optional(summary));
        ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.model.isApplying(); }));

        EXPECT_EQ(fixture.applications.request(0).allowedRoots, testCase.expected);
        EXPECT_EQ(fixture.applications.request(0).groups, applied); // with the toggle made
        EXPECT_EQ(fixture.model.executionSummary(), summary);
        // After success the proposal and filter are cleared but the collapsed set is kept.
        EXPECT_TRUE(fixture.model.categoryGroups().isEmpty());
        EXPECT_FALSE(fixture.model.selectedCategoryFilter());
        EXPECT_EQ(fixture.model.collapsedGroupIndices(), QSet<int>{1});
        // The chosen folder's sub-folders are listed again; nothing is analysed.
        ASSERT_TRUE(fixture.listings.waitForCount(listed + 1));
        EXPECT_EQ(fixture.listings.request(listed), downloads);
        OrganizerScreenFixture::settle();
        EXPECT_EQ(fixture.analyses.count(), analysed);
        EXPECT_EQ(FolderOrganizerViewModel::summaryText(summary),
                  QStringLiteral("3 items relocated into organized subfolders • Reversible via History"));
    }
}

TEST(FolderOrganizerViewModelTest, WhileTheMovesAreAppliedNothingChangesTheProposalAndAFailureLeavesItToRetry)
{
    OrganizerScreenFixture fixture;
    ASSERT_TRUE(fixture.startWith(proposal()));
    const QList<OrganizationCategoryGroup> before = fixture.model.categoryGroups();
    // A refusal whose description becomes the banner text.
    const SecurityError refused = SecurityError::protectedPath(QStringLiteral("Selected files were rejected by safety invariants."));

    fixture.model.applyOrganization();
    ASSERT_TRUE(fixture.applications.waitForCount(1));
    fixture.applications.answer(0, std::make_exception_ptr(refused));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.model.isApplying(); }));
    EXPECT_EQ(fixture.model.errorMessage(), refused.description());
    // A failure leaves the proposal untouched and applying still possible.
    EXPECT_EQ(fixture.model.categoryGroups(), before);
    EXPECT_TRUE(fixture.model.canApply());

    // Applying again clears the banner and holds everything still until it answers.
    fixture.model.applyOrganization();
    EXPECT_FALSE(fixture.model.errorMessage());
    EXPECT_TRUE(fixture.model.isApplying());
    EXPECT_FALSE(fixture.model.canApply());
    EXPECT_FALSE(fixture.model.canEditProposal());
    EXPECT_FALSE(fixture.model.canAnalyze());
    EXPECT_FALSE(fixture.model.canChangeChoice());
    const int analysed = fixture.analyses.count();
    // Each call below is ignored while applying; the counts and values checked after settle prove
    // it, with applications still at 2 despite this third press.
    fixture.model.applyOrganization();
    fixture.model.discardProposal();
    fixture.model.renameGroup(0, QStringLiteral("Invoices"));
    fixture.model.setMoveSelected(0, 0, false);
    fixture.model.setGroupSelected(1, false);
    fixture.model.selectOnlyCategory(QStringLiteral("Archives"));
    fixture.model.deselectAllItems();
    fixture.model.setStrategy(OrganizationStrategy::byType);
    fixture.model.setSelectedFolder(documents);
    fixture.model.analyzeActiveFolder();
    OrganizerScreenFixture::settle();
    EXPECT_EQ(fixture.model.categoryGroups(), before);
    EXPECT_EQ(fixture.applications.count(), 2);
    EXPECT_EQ(fixture.renames.count(), 0);
    EXPECT_EQ(fixture.analyses.count(), analysed);
    EXPECT_EQ(fixture.model.strategy(), OrganizationStrategy::byCategory);
    EXPECT_EQ(fixture.model.selectedFolder(), downloads);

    // Answering the second application, the one still pending.
    fixture.applications.answer(1, std::optional(PlanExecutionSummary(QUuid::createUuid(), 4, 7500, fixture.clock.now())));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.model.isApplying(); }));
    EXPECT_EQ(fixture.model.executionSummary()->itemsProcessed(), 4);
    EXPECT_FALSE(fixture.model.errorMessage());
    EXPECT_TRUE(fixture.model.canChangeChoice());
}

TEST(FolderOrganizerViewModelTest, AnAnalysisAnsweringAfterANewerOneDiscardOrApplicationBringsNothingBack)
{
    OrganizerScreenFixture fixture;
    ASSERT_TRUE(fixture.startWith(proposal()));
    // Two one-group proposals that tell which answer filled the screen.
    const QList<OrganizationCategoryGroup> byDate{categoryGroup(QStringLiteral("2024-03 (March)"),
                                                                {proposedMove(downloads + QStringLiteral("/a.txt"), 1)})};
    const QList<OrganizationCategoryGroup> byType{categoryGroup(QStringLiteral("TXT Files"),
                                                                {proposedMove(downloads + QStringLiteral("/a.txt"), 1)})};

    // Two at once: the older answering last is dropped; the screen is busy until the newer answers.
    fixture.model.setStrategy(OrganizationStrategy::byDate);
    fixture.model.setStrategy(OrganizationStrategy::byType);
    // Three requests: the first from startWith plus one for each strategy change.
    ASSERT_TRUE(fixture.analyses.waitForCount(3));
    // Finds a request by strategy, since the two may be recorded in either order.
    const auto analysedBy = [&](OrganizationStrategy strategy) {
        return fixture.analyses.indexWhere([strategy](const testing::AnalysisRequest &request) {
            return request.strategy == strategy;
        });
    };
    // byDate's answer, though it arrives first, leaves the first proposal on screen and the model
    // busy; only byType's answer fills it.
    fixture.analyses.answer(analysedBy(OrganizationStrategy::byDate), byDate);
    OrganizerScreenFixture::settle();
    EXPECT_TRUE(fixture.model.isAnalyzing());
    EXPECT_EQ(fixture.model.categoryGroups().size(), 3); // still the first proposal
    fixture.analyses.answer(analysedBy(OrganizationStrategy::byType), byType);
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.model.isAnalyzing(); }));
    EXPECT_EQ(fixture.model.categoryGroups(), byType);

    // Discarded while analysing: the answer finds nothing to fill.
    fixture.model.analyzeActiveFolder();
    ASSERT_TRUE(fixture.analyses.waitForCount(4));
    // The discard comes before the answer, so the answer at index 3 fills nothing and raises no
    // message.
    fixture.model.discardProposal();
    fixture.analyses.answer(3, byDate);
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.model.isAnalyzing(); }));
    EXPECT_TRUE(fixture.model.categoryGroups().isEmpty());
    EXPECT_FALSE(fixture.model.errorMessage());

    // Applied while analysing: the summary stays, the proposal does not come back.
    fixture.model.analyzeActiveFolder();
    ASSERT_TRUE(fixture.analyses.waitForCount(5));
    fixture.analyses.answer(4, byType);
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.model.isAnalyzing(); }));
    fixture.model.analyzeActiveFolder();
    ASSERT_TRUE(fixture.analyses.waitForCount(6));
    // Applying starts before analysis 5 answers; that answer must not replace the proposal being
    // applied.
    fixture.model.applyOrganization();
    ASSERT_TRUE(fixture.applications.waitForCount(1));
    fixture.analyses.answer(5, byDate);
    OrganizerScreenFixture::settle();
    EXPECT_EQ(fixture.model.categoryGroups(), byType); // the proposal being applied
    fixture.applications.answer(0, std::optional(PlanExecutionSummary(QUuid::createUuid(), 1, 1, fixture.clock.now())));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.model.isApplying(); }));
    EXPECT_FALSE(fixture.model.isAnalyzing());
    // After the apply succeeds the model is no longer analysing, the proposal is cleared and the
    // summary shows.
    EXPECT_TRUE(fixture.model.categoryGroups().isEmpty());
    EXPECT_TRUE(fixture.model.executionSummary());
}

TEST(FolderOrganizerViewModelTest, RenamesRunOneAtATimeTheLatestNameWinsAndStaleAnswersAreDropped)
{
    OrganizerScreenFixture fixture;
    ASSERT_TRUE(fixture.startWith(proposal()));

    // Typed "Inv" while the engine still works on "I": "In" never reaches it.
    fixture.model.renameGroup(0, QStringLiteral("I"));
    ASSERT_TRUE(fixture.renames.waitForCount(1));
    fixture.model.renameGroup(0, QStringLiteral("In"));
    fixture.model.renameGroup(0, QStringLiteral(" Inv "));
    fixture.model.setMoveSelected(0, 1, false); // made while the engine works
    OrganizerScreenFixture::settle();
    // Still one rename after settling: nothing else goes out until the first is answered.
    EXPECT_EQ(fixture.renames.count(), 1);
    const testing::RenameRequest first = fixture.renames.request(0);
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.destRoot, downloads);
    fixture.renames.answer(0, renamedAsTheEngineWould(first));
    ASSERT_TRUE(fixture.renames.waitForCount(2));
    EXPECT_EQ(fixture.model.categoryGroups().at(0).name(), QStringLiteral("I"));
    // The toggle made meanwhile is kept; the targets are the engine's.
    EXPECT_EQ(selectionOf(fixture.model), (QList<bool>{true, false, true, true}));
    // The target comes from the engine's answer: the new folder plus the file's last path
    // component.
    EXPECT_EQ(fixture.model.categoryGroups().at(0).moves().at(1).targetURL(),
              downloads + QStringLiteral("/I/report.pdf"));
    const testing::RenameRequest second = fixture.renames.request(1);
    // The name is sent as typed; trimming is left to the engine.
    EXPECT_EQ(second.name, QStringLiteral(" Inv "));
    EXPECT_EQ(second.groups, fixture.model.categoryGroups()); // the proposal as it stands now
    fixture.renames.answer(1, renamedAsTheEngineWould(second));
    ASSERT_TRUE(testing::processEventsUntil(
        [&] { return fixture.model.categoryGroups().at(0).name() == QLatin1String("Inv"); }));
    EXPECT_EQ(fixture.model.categoryGroups().at(0).destinationFolder(), downloads + QStringLiteral("/Inv"));

    // A rename answering after the proposal was discarded, or analysed anew, is dropped.
    fixture.model.renameGroup(2, QStringLiteral("Zips"));
    ASSERT_TRUE(fixture.renames.waitForCount(3));
    fixture.model.analyzeActiveFolder();
    ASSERT_TRUE(fixture.analyses.waitForCount(2));
    ASSERT_TRUE(answerNewestAnalysis(fixture, proposal()));
    const QList<OrganizationCategoryGroup> fresh = fixture.model.categoryGroups();
    fixture.renames.answer(2, renamedAsTheEngineWould(fixture.renames.request(2)));
    OrganizerScreenFixture::settle();
    EXPECT_EQ(fixture.model.categoryGroups(), fresh);

    fixture.model.renameGroup(1, QStringLiteral("Photos"));
    ASSERT_TRUE(fixture.renames.waitForCount(4));
    fixture.model.discardProposal();
    fixture.renames.answer(3, renamedAsTheEngineWould(fixture.renames.request(3)));
    OrganizerScreenFixture::settle();
    EXPECT_TRUE(fixture.model.categoryGroups().isEmpty());

    // No folder chosen: a rename is ignored.
    OrganizerScreenFixture bare;
    bare.managedFolders.clear();
    bare.model.renameGroup(0, QStringLiteral("Anything"));
    OrganizerScreenFixture::settle();
    EXPECT_EQ(bare.renames.count(), 0);
}

TEST(FolderOrganizerViewModelTest, ApplyPressedWhileARenameIsOnItsWayAppliesTheNewNameOnceItAnswers)
{
    OrganizerScreenFixture fixture;
    ASSERT_TRUE(fixture.startWith(proposal()));

    fixture.model.renameGroup(0, QStringLiteral("Invoices"));
    ASSERT_TRUE(fixture.renames.waitForCount(1));
    // Apply waits for the rename in flight; nothing is sent yet.
    fixture.model.applyOrganization();
    OrganizerScreenFixture::settle();
    EXPECT_EQ(fixture.applications.count(), 0);

    fixture.renames.answer(0, renamedAsTheEngineWould(fixture.renames.request(0)));
    // Once the rename answers, the waiting Apply is sent with the new name.
    ASSERT_TRUE(fixture.applications.waitForCount(1));
    EXPECT_EQ(fixture.applications.request(0).groups.constFirst().name(), QStringLiteral("Invoices"));
    fixture.applications.answer(0, std::optional(PlanExecutionSummary(QUuid::createUuid(), 1, 10, fixture.clock.now())));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fixture.model.isApplying(); }));

    // A discard takes back an Apply that was waiting.
    OrganizerScreenFixture discarded;
    ASSERT_TRUE(discarded.startWith(proposal()));
    discarded.model.renameGroup(0, QStringLiteral("Invoices"));
    ASSERT_TRUE(discarded.renames.waitForCount(1));
    discarded.model.applyOrganization();
    // Discarding while Apply waits cancels it, so the rename's answer sends no application.
    discarded.model.discardProposal();
    discarded.renames.answer(0, renamedAsTheEngineWould(discarded.renames.request(0)));
    OrganizerScreenFixture::settle();
    EXPECT_EQ(discarded.applications.count(), 0);
}

TEST(FolderOrganizerViewModelTest, ASubfolderListForAFolderNoLongerChosenIsDropped)
{
    OrganizerScreenFixture fixture;
    ASSERT_TRUE(fixture.startWith(proposal()));
    // From here listings stay unanswered until the test answers them by index.
    fixture.listings.holdAll();
    const int listed = fixture.listings.count();
    const int analysed = fixture.analyses.count();

    // Switching away and back leaves two listings in flight, one for each folder.
    fixture.model.setSelectedFolder(documents);
    fixture.model.setSelectedFolder(downloads);
    ASSERT_TRUE(fixture.listings.waitForCount(listed + 2));
    // The two listings run at once; either may have come first.
    const int documentsListing = fixture.listings.request(listed) == documents ? listed : listed + 1;
    const int downloadsListing = documentsListing == listed ? listed + 1 : listed;
    // The answer for the folder now chosen comes first and starts its analysis.
    fixture.listings.answer(downloadsListing, QList<QString>{downloads + QStringLiteral("/Work")});
    ASSERT_TRUE(fixture.analyses.waitForCount(analysed + 1));
    // The older listing for Documents arrives late and is dropped.
    fixture.listings.answer(documentsListing, QList<QString>{documents + QStringLiteral("/Taxes")});
    OrganizerScreenFixture::settle();

    EXPECT_EQ(fixture.model.discoveredSubfolders(), QStringList{downloads + QStringLiteral("/Work")});
    EXPECT_EQ(fixture.analyses.count(), analysed + 1);
    EXPECT_EQ(fixture.analyses.request(analysed).folder, downloads);
}

TEST(FolderOrganizerViewModelTest, BrowseAddsTheResolvedFolderOnceChoosesAndAnalysesIt)
{
    testing::TemporaryHome home;
    const QString projects = home.makeFolder(QStringLiteral("Projects"));
    // A link named Shortcut that leads to Projects.
    ASSERT_TRUE(QFile::link(projects, home.filePath(QStringLiteral("Shortcut"))));
    OrganizerScreenFixture fixture;
    // Every analysis answers empty at once.
    fixture.analyses.answerAll([](const testing::AnalysisRequest &) { return QList<OrganizationCategoryGroup>(); });
    ASSERT_TRUE(fixture.startWith({}));
    // Keeping the bookmark fails, which the pick must survive.
    fixture.folderAdder = [](const QString &) { throw std::runtime_error("no bookmark"); };
    // Consumed in order: a cancelled pick, then the link, then the folder itself.
    fixture.chosenFolders = {std::nullopt, home.filePath(QStringLiteral("Shortcut")), projects};

    fixture.model.pickCustomFolder(); // cancelled
    OrganizerScreenFixture::settle();
    EXPECT_EQ(fixture.model.selectedFolder(), downloads);

    const int analysed = fixture.analyses.count();
    // Set to top-level first, so that picking can be seen to widen the scope back to the whole
    // folder.
    fixture.model.setSubfolderOption(SubfolderOption::topLevelOnly());
    ASSERT_TRUE(fixture.analyses.waitForCount(analysed + 1));
    fixture.model.pickCustomFolder(); // through the link, although its bookmark cannot be kept
    ASSERT_TRUE(fixture.analyses.waitForCount(analysed + 2));
    // The link resolves to the real Projects path, and that path is added and chosen.
    EXPECT_EQ(fixture.model.selectedFolder(), projects);
    EXPECT_EQ(fixture.model.availableFolders(), fixture.managedFolders + QStringList{projects});
    EXPECT_EQ(fixture.analyses.request(analysed + 1).folder, projects);
    EXPECT_TRUE(fixture.analyses.request(analysed + 1).includeSubfolders);

    // The same folder again: no second row, and analysed again.
    fixture.model.pickCustomFolder();
    ASSERT_TRUE(fixture.analyses.waitForCount(analysed + 3));
    // The same resolved path is not added twice, yet picking it again still analyses once more.
    EXPECT_EQ(fixture.model.availableFolders().count(projects), 1);
    OrganizerScreenFixture::settle();
    EXPECT_EQ(fixture.analyses.count(), analysed + 3);
}

TEST(FolderOrganizerViewModelTest, TotalsFilterAndBulkSelectionReachEveryGroupWhateverTheFilterShows)
{
    OrganizerScreenFixture fixture;
    // "Café" written with a combining accent in one group and as one letter in the filter.
    QList<OrganizationCategoryGroup> groups = proposal();
    groups.append(categoryGroup(QStringLiteral("Cafe\u0301"), {proposedMove(downloads + QStringLiteral("/menu.pdf"), 10)}));
    groups.append(categoryGroup(QStringLiteral("archives"), {}));
    ASSERT_TRUE(fixture.startWith(groups));
    FolderOrganizerViewModel &model = fixture.model;

    // Five moves; 7500 + 10 = 7510 bytes, which is shown as 8 KB.
    EXPECT_EQ(model.proposalTitle(), QStringLiteral("Proposed Folder Structure (5 items)"));
    EXPECT_EQ(model.applyButtonText(), QStringLiteral("Apply Organization Moves (5)"));
    EXPECT_EQ(model.selectedSizeText(), QStringLiteral("Selected: 8 KB"));

    model.setCategoryFilter(QStringLiteral("Caf\u00e9"));
    // The filter matches the other spelling of the accent, so the names are compared after
    // normalising.
    EXPECT_EQ(model.filteredCategoryGroupIndices(), QList<int>{3});
    model.selectOnlyCategory(*model.selectedCategoryFilter());
    EXPECT_EQ(selectionOf(model), (QList<bool>{false, false, false, false, true}));
    // Only the 10-byte menu move remains selected.
    EXPECT_EQ(model.selectedSizeText(), QStringLiteral("Selected: 10 bytes"));
    // The title counts every move, whatever the filter or selection.
    EXPECT_EQ(model.proposalTitle(), QStringLiteral("Proposed Folder Structure (5 items)")); // the filter is ignored

    // Letter case makes another name; a group without moves counts as switched on.
    model.setCategoryFilter(QStringLiteral("Archives"));
    // Archives matches index 2 only, not the lower-case archives at index 4.
    EXPECT_EQ(model.filteredCategoryGroupIndices(), QList<int>{2});
    EXPECT_TRUE(model.isGroupSelected(4));
    model.selectAllItems();
    EXPECT_EQ(selectionOf(model), QList<bool>(5, true));
    model.setGroupSelected(0, false);
    // Unticking group 0 unticks both of its moves.
    EXPECT_EQ(selectionOf(model), (QList<bool>{false, false, true, true, true}));
    model.setMoveSelected(0, 1, true);
    // A group reads as selected only when all of its moves are, so one of two is not enough.
    EXPECT_FALSE(model.isGroupSelected(0));
    model.deselectAllItems();
    EXPECT_EQ(model.applyButtonText(), QStringLiteral("Apply Organization Moves (0)"));
    EXPECT_FALSE(model.canApply());
    EXPECT_EQ(model.selectedSizeText(), QStringLiteral("Selected: Zero KB"));
    // Clearing the selection leaves the filter in place.
    EXPECT_EQ(model.selectedCategoryFilter(), QStringLiteral("Archives"));

    // A filter naming no group shows no card.
    model.setCategoryFilter(QStringLiteral("Nothing"));
    EXPECT_TRUE(model.filteredCategoryGroupIndices().isEmpty());

    // Collapsing all reaches the hidden groups too; one collapsed card makes it "Expand All".
    EXPECT_EQ(model.expandButtonText(), QStringLiteral("Collapse All"));
    model.toggleAllCategories();
    // Collapsing all reaches all five groups, hidden ones included.
    EXPECT_EQ(model.collapsedGroupIndices(), (QSet<int>{0, 1, 2, 3, 4}));
    model.toggleAllCategories();
    model.toggleCollapsed(3);
    EXPECT_EQ(model.expandButtonText(), QStringLiteral("Expand All"));
    // With one card collapsed the button expands, so this clears the set.
    model.toggleAllCategories();
    EXPECT_TRUE(model.collapsedGroupIndices().isEmpty());

    model.discardProposal();
    EXPECT_TRUE(model.categoryGroups().isEmpty());
    EXPECT_FALSE(model.selectedCategoryFilter());
}

struct LabelCase
{
    const char *label;
    std::optional<QString> root;
    QString subfolder;
    QString expected;
};

TEST(FolderOrganizerViewModelTest, SubfolderRowsAreLabelledRelativeToTheChosenFolder)
{
    // Relative to the chosen folder; with none, only the last part; a sub-folder of another folder
    // keeps its full path. With root /a, /x/a/b gives /xb, the root's text being taken out in the
    // middle of the path too.
    const std::vector<LabelCase> cases{
        {"two levels down", downloads, downloads + QStringLiteral("/Projects/App"), QStringLiteral("Projects/App")},
        {"no folder chosen", std::nullopt, downloads + QStringLiteral("/Projects/App"), QStringLiteral("App")},
        {"left from another folder", documents, downloads + QStringLiteral("/Work"), downloads + QStringLiteral("/Work")},
        {"the root's path twice", QStringLiteral("/a"), QStringLiteral("/x/a/b"), QStringLiteral("/xb")},
    };
    for (const LabelCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        OrganizerScreenFixture fixture;
        if (testCase.root)
            fixture.model.setSelectedFolder(*testCase.root);
        EXPECT_EQ(fixture.model.subfolderLabel(testCase.subfolder), testCase.expected);
    }
}

TEST(FolderOrganizerViewModelTest, AMoveShowsWhereItWasFoundOnlyWhenThatSaysMoreThanItsName)
{
    // Built without a third argument, the move shows no note.
    EXPECT_FALSE(FolderOrganizerViewModel::showsFromNote(proposedMove(downloads + QStringLiteral("/a.pdf"), 1)));
    ProposedMove unnamed = proposedMove(downloads + QStringLiteral("/a.pdf"), 1);
    unnamed.setSourceRelativePath(QString());
    // An empty relative path gives no note either.
    EXPECT_FALSE(FolderOrganizerViewModel::showsFromNote(unnamed));
    // A path that includes a folder says more than the name, so the note shows.
    EXPECT_TRUE(FolderOrganizerViewModel::showsFromNote(
        proposedMove(downloads + QStringLiteral("/Work/a.pdf"), 1, QStringLiteral("Work/a.pdf"))));
}

} // namespace
} // namespace halvane
