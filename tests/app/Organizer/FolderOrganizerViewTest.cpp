/*
 * GUI tests for the folder organizer view, run against a fixture whose fake services for analyses,
 * renames, applications and listings answer with canned data or hold until told. Each test sets
 * those answers before calling showView, because the view starts an analysis on its own once shown
 * and no button is pressed for the first one. The tests then wait on the event loop, click parts
 * of list rows at the rectangles the delegate computes, and check texts, visibility and enabled
 * states. Along the way they write screenshots and expect a non-empty result.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "HalvaneApp/Organizer/CategoryFilterBar.h"
#include "HalvaneApp/Organizer/FilterPill.h"
#include "HalvaneApp/Organizer/FolderOrganizerView.h"
#include "HalvaneApp/Organizer/FolderSelectionSection.h"
#include "HalvaneApp/Organizer/ProposalDelegate.h"
#include "HalvaneApp/Organizer/ProposalGroupsModel.h"
#include "HalvaneApp/Organizer/ProposalListView.h"
#include "HalvaneApp/Organizer/ProposalsSection.h"
#include "HalvaneApp/UI/Card.h"
#include "HalvaneApp/UI/Spinner.h"
#include "HalvaneApp/UI/SuccessBanner.h"
#include "HalvaneApp/UI/SymbolLabel.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "app/ListClicks.h"
#include "app/Organizer/OrganizerTestFixture.h"
#include "app/ScreenshotWriter.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

using testing::categoryGroup;
using testing::proposedMove;

// The detail pane of the main window at its opening size of 1100 × 720.
const QSize detailPaneSize(876, 701);
// Root of every source path in the proposal; the tests expect it as the target path and as the
// folder a retry analyses.
const QString downloads = QStringLiteral("/home/ada/Downloads");

// Four groups with six moves in all, which is where "(6 items)" comes from. The third argument is
// the relative path shown as "From:", and a trailing true marks the move as a directory. The sizes
// add up to 73,182,000 bytes; group 0 alone is 182,000 + 2,400,000 = 2,582,000, shown as "2.6 MB".
QList<OrganizationCategoryGroup> proposal()
{
    return {
        categoryGroup(QStringLiteral("Documents/PDFs"),
                      {proposedMove(downloads + QStringLiteral("/Invoice March.pdf"), 182'000),
                       proposedMove(downloads + QStringLiteral("/Work/Quarterly report.pdf"), 2'400'000,
                                    QStringLiteral("Work/Quarterly report.pdf"))}),
        categoryGroup(QStringLiteral("Media/Images"),
                      {proposedMove(downloads + QStringLiteral("/holiday.jpg"), 3'100'000),
                       proposedMove(downloads + QStringLiteral("/Trip 2023"), 48'000'000, QStringLiteral("Trip 2023"), true)}),
        categoryGroup(QStringLiteral("Archives"), {proposedMove(downloads + QStringLiteral("/backup.zip"), 12'000'000)}),
        categoryGroup(QStringLiteral("Installers"),
                      {proposedMove(downloads + QStringLiteral("/tool-2.1.deb"), 7'500'000)}),
    };
}

// Copies the groups and renames only the one at request.index, trimming the name and pointing its
// destination at destRoot joined with that name. Typing "Zips & Co " therefore yields the group
// name "Zips & Co".
QList<OrganizationCategoryGroup> renamedAsTheEngineWould(const testing::RenameRequest &request)
{
    QList<OrganizationCategoryGroup> groups = request.groups;
    OrganizationCategoryGroup &group = groups[request.index];
    group.setName(request.name.trimmed());
    group.setDestinationFolder(PathText::joined(request.destRoot, group.name()));
    return groups;
}

struct ViewFixture : testing::OrganizerScreenFixture
{
    ViewFixture()
    {
        // Every analysis returns the same proposal whatever its request; a test that wants another
        // answer replaces this before calling showView.
        analyses.answerAll([](const testing::AnalysisRequest &) { return proposal(); });
        renames.answerAll([](const testing::RenameRequest &request) { return renamedAsTheEngineWould(request); });
    }

    // The view is resized before it is shown, so its first layout already has the detail pane's
    // width. The caller owns the returned view.
    std::unique_ptr<FolderOrganizerView> showView()
    {
        auto view = std::make_unique<FolderOrganizerView>(services());
        view->resize(detailPaneSize);
        view->show();
        return view;
    }
};

// Top-level rows of the proposals model are groups.
QModelIndex groupRow(const FolderOrganizerView &view, int group)
{
    return view.proposals()->model()->index(group, 0);
}

// Moves are child rows under their group's row.
QModelIndex moveRow(const FolderOrganizerView &view, int group, int move)
{
    return view.proposals()->model()->index(move, 0, groupRow(view, group));
}

TEST(FolderOrganizerViewTest, TheProposalIsReviewedOnItsCardsThenAppliedWhileTheScreenHoldsStill)
{
    ViewFixture fixture;
    auto view = fixture.showView();
    FolderOrganizerViewModel &model = view->viewModel();
    // No analyze click is needed, since showing the view starts the analysis; this waits for its
    // answer to be laid out.
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->proposals()->isVisible(); }));
    ProposalsSection &proposals = *view->proposals();
    ProposalListView &list = *view->list();

    EXPECT_EQ(view->title(), QStringLiteral("Organize"));
    EXPECT_EQ(view->folderSection()->folderPicker()->currentText(), QStringLiteral("Downloads"));
    EXPECT_EQ(view->folderSection()->targetText(), QStringLiteral("Target Path: ") + downloads);
    EXPECT_TRUE(view->folderSection()->deepScanNote()->isVisible());
    EXPECT_TRUE(view->folderSection()->revealButton()->isVisible());
    EXPECT_FALSE(view->emptyStateGuide()->isVisible());
    EXPECT_EQ(proposals.title()->text(), QStringLiteral("Proposed Folder Structure (6 items)"));
    EXPECT_EQ(moveRow(*view, 0, 1).data(ProposalGroupsModel::FromRole).toString(),
              QStringLiteral("From: Work/Quarterly report.pdf"));
    EXPECT_TRUE(moveRow(*view, 0, 0).data(ProposalGroupsModel::FromRole).toString().isEmpty());
    EXPECT_TRUE(moveRow(*view, 1, 1).data(ProposalGroupsModel::IsDirectoryRole).toBool());
    EXPECT_EQ(groupRow(*view, 0).data(ProposalGroupsModel::CountRole).toString(), QStringLiteral("2 items • 2.6 MB"));

    // The chevron closes a card; the list is as tall as what it shows.
    const int openHeight = list.height();
    // The list does not scroll on its own; its height tracks its content.
    EXPECT_EQ(openHeight, list.contentHeight());
    testing::clickRowPart(list, groupRow(*view, 1), &ProposalDelegate::chevronRect);
    EXPECT_EQ(model.collapsedGroupIndices(), QSet<int>{1});
    EXPECT_FALSE(list.isExpanded(groupRow(*view, 1)));
    // Group 1 holds two moves, so closing it removes one ordinary move row and one last-move row,
    // each with its own height.
    EXPECT_EQ(list.height(), openHeight - ProposalDelegate::moveRowHeight - ProposalDelegate::lastMoveRowHeight);
    EXPECT_EQ(proposals.expandButton()->text(), QStringLiteral("Expand All"));

    // A move's toggle, and the group's toggle that follows it.
    testing::clickRowPart(list, moveRow(*view, 0, 1), [](const QRect &row) { return ProposalDelegate::checkboxRect(row, false); });
    // Deselecting move 1 of group 0 is expected to leave the group reading Unchecked, even though
    // move 0 is still selected.
    EXPECT_FALSE(model.categoryGroups().at(0).moves().at(1).isSelected());
    EXPECT_EQ(groupRow(*view, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // 6 moves minus the one just deselected.
    EXPECT_EQ(proposals.applyButton()->text(), QStringLiteral("Apply Organization Moves (5)"));
    // The item count stays at 2, but the size now covers only the selected move: 182,000 bytes.
    EXPECT_EQ(groupRow(*view, 0).data(ProposalGroupsModel::CountRole).toString(), QStringLiteral("2 items • 182 KB"));
    EXPECT_FALSE(testing::writeScreenshot(*view, QStringLiteral("organizer-proposal-en")).isEmpty());

    // Typing in a card's name field renames the group as it goes.
    testing::clickRowPart(list, groupRow(*view, 2), [&](const QRect &row) {
        // The name field's rectangle depends on the group's count text as well as on the row.
        return ProposalDelegate::nameFieldRect(row, groupRow(*view, 2).data(ProposalGroupsModel::CountRole).toString());
    });
    QLineEdit *field = proposals.delegate()->openEditor();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Archives"));
    field->selectAll();
    // selectAll first, so the typed text replaces "Archives" rather than being appended.
    QTest::keyClicks(field, QStringLiteral("Zips & Co "));
    // Renames go through the renames fake and arrive later, so this waits; the trailing space is
    // trimmed by the rename.
    ASSERT_TRUE(testing::processEventsUntil([&] { return model.categoryGroups().at(2).name() == QLatin1String("Zips & Co"); }));
    EXPECT_EQ(field->text(), QStringLiteral("Zips & Co ")); // what is typed stays as typed
    // The latest rename is rooted at the chosen folder.
    EXPECT_EQ(fixture.renames.request(fixture.renames.count() - 1).destRoot, downloads);
    // The pills are made anew with the new name, each in sight on the row.
    CategoryFilterBar &bar = *proposals.filterBar();
    // One pill more than the four groups; pill 0 counts all six moves, so group 2 sits at pill 3.
    ASSERT_EQ(bar.pills().size(), 5);
    EXPECT_EQ(bar.pills().at(3)->title(), QStringLiteral("Zips & Co"));
    for (const FilterPill *pill : bar.pills()) {
        // An "&" in a name is shown, not made a keyboard shortcut.
        EXPECT_TRUE(QKeySequence::mnemonic(pill->text()).isEmpty()) << pill->title().toStdString();
        EXPECT_TRUE(pill->isVisible()) << pill->title().toStdString();
        // Each pill lies fully inside its parent, so none is clipped.
        EXPECT_TRUE(pill->parentWidget()->rect().contains(pill->geometry())) << pill->title().toStdString();
    }

    // A pill narrows the cards, here to the closed one; "Select Only" comes first in the row
    // of buttons.
    EXPECT_EQ(bar.pills().at(0)->count(), 6);
    EXPECT_FALSE(bar.selectOnlyButton()->isVisible());
    // Pill 2 is group 1, the card closed earlier.
    bar.pills().at(2)->click();
    EXPECT_EQ(model.selectedCategoryFilter(), QStringLiteral("Media/Images"));
    EXPECT_TRUE(bar.pills().at(2)->isHighlighted());
    EXPECT_FALSE(bar.pills().at(0)->isHighlighted());
    for (int group = 0; group < 4; ++group)
        EXPECT_EQ(list.isRowHidden(group, {}), group != 1) << group;
    EXPECT_EQ(list.height(), list.contentHeight());
    EXPECT_TRUE(bar.selectOnlyButton()->isVisible());
    EXPECT_EQ(bar.selectOnlyButton()->text(), QStringLiteral("Select Only \"Media/Images\""));
    EXPECT_FALSE(testing::writeScreenshot(*view, QStringLiteral("organizer-before-apply-en")).isEmpty());

    // Applying holds the proposal still: nothing to press, switch or type until it answers.
    fixture.applications.holdAll();
    proposals.applyButton()->click();
    ASSERT_TRUE(fixture.applications.waitForCount(1));
    // The expected roots are the chosen folder, listed twice.
    EXPECT_EQ(fixture.applications.request(0).allowedRoots, (QStringList{downloads, downloads}));
    // The filter and the closed card narrow what shows, not what is applied.
    EXPECT_EQ(fixture.applications.request(0).groups, model.categoryGroups());
    EXPECT_EQ(fixture.applications.request(0).groups.size(), 4);
    EXPECT_FALSE(proposals.applyButton()->isEnabled());
    EXPECT_FALSE(proposals.discardButton()->isEnabled());
    EXPECT_FALSE(bar.selectAllButton()->isEnabled());
    EXPECT_FALSE(view->folderSection()->analyzeButton()->isEnabled());
    EXPECT_FALSE(view->folderSection()->folderPicker()->isEnabled());
    EXPECT_TRUE(proposals.applyingSpinner()->isVisible());
    EXPECT_EQ(proposals.delegate()->openEditor(), nullptr);
    // A checkbox click while applying must leave the move as it was; move 0 of group 0 was
    // selected before and stays so.
    testing::clickRowPart(list, moveRow(*view, 0, 0), [](const QRect &row) { return ProposalDelegate::checkboxRect(row, false); });
    EXPECT_TRUE(model.categoryGroups().at(0).moves().at(0).isSelected());
    // A second press while the first application is pending must not send another request.
    proposals.applyButton()->click();
    EXPECT_EQ(fixture.applications.count(), 1);

    // 5 items and 70,782,000 bytes, that is 73,182,000 minus the 2,400,000 of the deselected move.
    fixture.applications.answer(0, std::optional(PlanExecutionSummary(QUuid::createUuid(), 5, 70'782'000,
                                                                       fixture.clock.now())));
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->successBanner()->isVisible(); }));
    EXPECT_EQ(view->successBanner()->title(), QStringLiteral("Folder Organization Completed!"));
    // The count in the sentence comes from the summary's 5.
    EXPECT_EQ(view->successText(), QStringLiteral("5 items relocated into organized subfolders • Reversible via History"));
    EXPECT_FALSE(view->proposals()->isVisible());
    EXPECT_FALSE(view->emptyStateGuide()->isVisible());
    EXPECT_FALSE(view->errorBanner()->isVisible());
    EXPECT_TRUE(view->folderSection()->analyzeButton()->isEnabled());
    EXPECT_FALSE(testing::writeScreenshot(*view, QStringLiteral("organizer-applied-en")).isEmpty());
}

TEST(FolderOrganizerViewTest, NothingToMoveShowsTheBannerWithTheDeepScanRetryForANarrowerScope)
{
    ViewFixture fixture;
    // An empty proposal is the "nothing to move" case.
    fixture.analyses.answerAll([](const testing::AnalysisRequest &) { return QList<OrganizationCategoryGroup>(); });
    // Any folder lists the same two sub-folders, one nested in the other.
    fixture.listings.answerAll([](const QString &folder) {
        return QList<QString>{folder + QStringLiteral("/Work"), folder + QStringLiteral("/Work/Invoices")};
    });
    auto view = fixture.showView();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->errorBanner()->isVisible(); }));
    EXPECT_EQ(view->errorText(), QStringLiteral("No files found in 'Downloads' that need relocation."));
    // Nothing is offered for retry yet, while the scope is still the default deep scan.
    EXPECT_FALSE(view->retryButton()->isVisible());
    EXPECT_FALSE(view->emptyStateGuide()->isVisible());

    // The scope's rows: the two fixed ones, then the sub-folders below the chosen folder.
    QComboBox &scopes = *view->folderSection()->scopePicker();
    // The sub-folders are listed beside the analysis and may come after it.
    ASSERT_TRUE(testing::processEventsUntil([&] { return scopes.count() == 5; }));
    EXPECT_EQ(scopes.itemText(0), QStringLiteral("All Subfolders (Deep Scan)"));
    EXPECT_EQ(scopes.itemText(1), QStringLiteral("Root Only (Direct Files)"));
    EXPECT_EQ(scopes.itemText(4), QStringLiteral("Work/Invoices"));
    const int analysed = fixture.analyses.count();
    scopes.setCurrentIndex(4);
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt emits only on user
    // interaction, so the test emits it to act as the user.
    Q_EMIT scopes.activated(4);
    // Picking a scope starts a fresh analysis.
    ASSERT_TRUE(fixture.analyses.waitForCount(analysed + 1));
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->retryButton()->isVisible(); }));
    // With the narrower scope the message changes and a retry is offered.
    EXPECT_TRUE(view->errorText().startsWith(QStringLiteral("No loose files found in 'Invoices' at the top level.")));
    // The longer sentence takes the lines it needs, above the retry button.
    testing::OrganizerScreenFixture::settle();
    QLabel *sentence = nullptr;
    // The sentence is found by matching its text, so the last matching label wins.
    for (QLabel *label : view->errorBanner()->findChildren<QLabel *>()) {
        if (label->text() == view->errorText())
            sentence = label;
    }
    ASSERT_NE(sentence, nullptr);
    // The label is at least as tall as its wrapped text needs at its width.
    EXPECT_GE(sentence->height(), sentence->heightForWidth(sentence->width()));
    // The sentence's bottom edge must not pass the top of the retry button.
    EXPECT_LE(sentence->mapTo(view.get(), QPoint(0, sentence->height())).y(),
              view->retryButton()->mapTo(view.get(), QPoint(0, 0)).y());
    EXPECT_EQ(view->folderSection()->targetText(), QStringLiteral("Target Path: ") + downloads + QStringLiteral("/Work/Invoices"));
    EXPECT_FALSE(view->folderSection()->deepScanNote()->isVisible());
    EXPECT_EQ(view->folderSection()->targetSymbol()->symbolName(), QStringLiteral("folder.fill.badge.gearshape"));
    EXPECT_FALSE(testing::writeScreenshot(*view, QStringLiteral("organizer-nothing-to-move-en")).isEmpty());

    // Retry goes back to the whole folder: the next request names downloads and the scope returns
    // to row 0.
    view->retryButton()->click();
    ASSERT_TRUE(fixture.analyses.waitForCount(analysed + 2));
    EXPECT_EQ(fixture.analyses.request(analysed + 1).folder, downloads);
    EXPECT_EQ(scopes.currentIndex(), 0);
}

TEST(FolderOrganizerViewTest, WithoutAFolderTheGuideShowsAndNothingCanBeAnalysed)
{
    ViewFixture fixture;
    // With no managed folders the folder picker ends up empty.
    fixture.managedFolders.clear();
    auto view = fixture.showView();
    testing::OrganizerScreenFixture::settle();

    EXPECT_TRUE(view->emptyStateGuide()->isVisible());
    EXPECT_FALSE(view->folderSection()->analyzeButton()->isEnabled());
    EXPECT_FALSE(view->folderSection()->revealButton()->isVisible());
    EXPECT_FALSE(view->folderSection()->targetLine()->isVisible());
    EXPECT_EQ(view->folderSection()->folderPicker()->count(), 0);
    // Only the two fixed scope rows remain when there is no folder to list.
    EXPECT_EQ(view->folderSection()->scopePicker()->count(), 2);
    // The guide's phrase is bold without its asterisks, and never wider than 420.
    for (QLabel *label : view->emptyStateGuide()->findChildren<QLabel *>()) {
        // Only the Markdown-formatted labels are held to the width and height limits.
        if (label->textFormat() != Qt::MarkdownText)
            continue;
        EXPECT_LE(label->width(), 420);
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    }
    EXPECT_FALSE(testing::writeScreenshot(*view, QStringLiteral("organizer-no-folder-en")).isEmpty());
}

} // namespace
} // namespace halvane
