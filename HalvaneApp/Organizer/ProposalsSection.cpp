/*
 * Builds the review card from three rows. The header holds the title, the open-all button and the
 * selected size; the filter bar sits above the proposal list; and the last row holds discard, a
 * spinner and apply. Every button calls straight into the view-model. The view-model's signals
 * drive two refreshes: showCards sets which cards are shown and open and refits the list's height,
 * and showTotals rewrites the texts and enabled states. The model and delegate are created in the
 * initializer list because the list takes them during construction.
 */
#include "HalvaneApp/Organizer/ProposalsSection.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "HalvaneApp/Organizer/CategoryFilterBar.h"
#include "HalvaneApp/Organizer/FolderOrganizerViewModel.h"
#include "HalvaneApp/Organizer/ProposalDelegate.h"
#include "HalvaneApp/Organizer/ProposalGroupsModel.h"
#include "HalvaneApp/Organizer/ProposalListView.h"
#include "HalvaneApp/UI/Buttons.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/ScreenParts.h"
#include "HalvaneApp/UI/Spinner.h"
#include "HalvaneApp/UI/TextLabel.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

ProposalsSection::ProposalsSection(FolderOrganizerViewModel &viewModel, QWidget *parent)
    : Card(Direction::vertical, 16, 12, parent)
    , m_viewModel(viewModel)
    , m_model(new ProposalGroupsModel(viewModel, this))
    , m_delegate(new ProposalDelegate(this))
{
    layout()->setSpacing(16);

    m_title = TextLabel::make(TextStyles::headline(), Palette::primaryText(), this);
    m_expandButton = new QPushButton(this);
    m_expandButton->setFont(TextStyles::caption());
    m_expandButton->setCursor(Qt::PointingHandCursor);
    // The border is always 2 px wide and only its colour changes on focus, so focusing does not
    // shift the text.
    m_expandButton->setStyleSheet(QStringLiteral("QPushButton { border: 2px solid transparent; border-radius: 4px;"
                                                 " background: transparent; color: %1; padding: 0 2px; }"
                                                 "QPushButton:focus { border-color: %2; }")
                                      .arg(Palette::css(Palette::accent()), Palette::css(Palette::focusRing())));
    connect(m_expandButton, &QPushButton::clicked, &m_viewModel, &FolderOrganizerViewModel::toggleAllCategories);
    QFont selectedFont = TextStyles::subheadline();
    selectedFont.setWeight(QFont::DemiBold);
    m_selectedSize = TextLabel::make(selectedFont, Palette::accent(), this);
    auto *header = new QHBoxLayout;
    header->addWidget(m_title);
    header->addStretch(1);
    header->addWidget(m_expandButton);
    header->addSpacing(8);
    header->addWidget(m_selectedSize);

    m_filterBar = new CategoryFilterBar(m_viewModel, this);
    m_list = new ProposalListView(this);
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    ScreenParts::fillBackground(m_list->viewport(), Palette::controlBackground());
    m_list->setAutoFillBackground(false);
    connect(m_list, &QTreeView::activated, this, [this](const QModelIndex &index) {
        if (ProposalGroupsModel::isGroup(index))
            m_list->edit(index);
    });
    // The first card's gap above it is the section's spacing.
    auto *cards = new QVBoxLayout;
    // No spacing here: the gap above each card is counted inside the delegate's group row height.
    cards->setSpacing(0);
    cards->addWidget(m_filterBar);
    cards->addWidget(m_list);

    m_discardButton = Buttons::make(Buttons::Style::bordered, this, QStringLiteral("Discard Proposal"));
    // The padding rule is appended, so the button style's own rules stay and this later rule sets
    // the padding.
    m_discardButton->setStyleSheet(m_discardButton->styleSheet() + QStringLiteral("QPushButton { padding: 6px 16px; }"));
    connect(m_discardButton, &QPushButton::clicked, &m_viewModel, &FolderOrganizerViewModel::discardProposal);
    m_applyingSpinner = new Spinner(16, this);
    // Created without text; showTotals sets it from the view-model.
    m_applyButton = Buttons::make(Buttons::Style::prominent, this, {}, QStringLiteral("arrow.right.doc.on.clipboard"));
    m_applyButton->setStyleSheet(m_applyButton->styleSheet() + QStringLiteral("QPushButton { padding: 6px 20px; }"));
    connect(m_applyButton, &QPushButton::clicked, &m_viewModel, &FolderOrganizerViewModel::applyOrganization);
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 12, 0, 0);
    actions->setSpacing(12);
    actions->addWidget(m_discardButton);
    actions->addStretch(1);
    actions->addWidget(m_applyingSpinner);
    actions->addWidget(m_applyButton);

    layout()->addLayout(header);
    layout()->addLayout(cards);
    layout()->addLayout(actions);

    // A reset clears the tree's hidden and expanded rows, so both are set again, along with the
    // totals.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        showCards();
        showTotals();
    });
    connect(&m_viewModel, &FolderOrganizerViewModel::groupsChanged, this, &ProposalsSection::showTotals);
    // The filter changes only which cards show, not the totals.
    connect(&m_viewModel, &FolderOrganizerViewModel::filterChanged, this, &ProposalsSection::showCards);
    connect(&m_viewModel, &FolderOrganizerViewModel::collapsedChanged, this, [this] {
        showCards();
        showTotals();
    });
    connect(&m_viewModel, &FolderOrganizerViewModel::applyingChanged, this, [this](bool applying) {
        // Nothing is renamed while the moves are applied.
        if (applying)
            m_delegate->closeOpenEditor();
        showTotals();
    });
    // The signals report only changes, so the first state is laid out here.
    showCards();
    showTotals();
}

void ProposalsSection::showCards()
{
    // Example: with three groups and shown = {0, 2}, row 1 is hidden. The open state is set for
    // hidden rows too, so a card comes back as the user left it.
    const QList<int> shown = m_viewModel.filteredCategoryGroupIndices();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex group = m_model->index(row, 0);
        m_list->setRowHidden(row, QModelIndex(), !shown.contains(row));
        m_list->setExpanded(group, !m_viewModel.isCollapsed(row));
    }
    // Runs last, since contentHeight reads both the hidden and the expanded state just set.
    m_list->fitToContent();
}

void ProposalsSection::showTotals()
{
    // Every text and enabled state is rewritten on each call, whichever signal triggered it.
    m_title->setText(m_viewModel.proposalTitle());
    m_selectedSize->setText(m_viewModel.selectedSizeText());
    m_expandButton->setText(m_viewModel.expandButtonText());
    m_applyButton->setText(m_viewModel.applyButtonText());
    m_applyButton->setEnabled(m_viewModel.canApply());
    m_discardButton->setEnabled(m_viewModel.canEditProposal());
    m_applyingSpinner->setVisible(m_viewModel.isApplying());
}

} // namespace halvane
