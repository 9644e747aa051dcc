#pragma once

#include "HalvaneApp/UI/Card.h"

class QLabel;
class QPushButton;

namespace halvane {

class CategoryFilterBar;
class FolderOrganizerViewModel;
class ProposalDelegate;
class ProposalGroupsModel;
class ProposalListView;
class Spinner;

// Where the user reviews the proposal before anything moves: its totals with the button
// that opens or closes every card, the category filter bar, one card per group shown (the
// list is painted from the proposal's item model) and the buttons that discard or apply it.
class ProposalsSection final : public Card
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProposalsSection)

public:
    explicit ProposalsSection(FolderOrganizerViewModel &viewModel, QWidget *parent = nullptr);

    QLabel *title() const { return m_title; }
    QLabel *selectedSize() const { return m_selectedSize; }
    QPushButton *expandButton() const { return m_expandButton; }
    CategoryFilterBar *filterBar() const { return m_filterBar; }
    ProposalListView *list() const { return m_list; }
    ProposalGroupsModel *model() const { return m_model; }
    ProposalDelegate *delegate() const { return m_delegate; }
    QPushButton *discardButton() const { return m_discardButton; }
    QPushButton *applyButton() const { return m_applyButton; }
    // Turns while the moves are applied.
    Spinner *applyingSpinner() const { return m_applyingSpinner; }

private:
    // The cards the filter lets through, open or closed as the user left them.
    void showCards();
    void showTotals();

    FolderOrganizerViewModel &m_viewModel;
    QLabel *m_title = nullptr;
    QLabel *m_selectedSize = nullptr;
    QPushButton *m_expandButton = nullptr;
    CategoryFilterBar *m_filterBar = nullptr;
    ProposalGroupsModel *m_model = nullptr;
    ProposalDelegate *m_delegate = nullptr;
    ProposalListView *m_list = nullptr;
    QPushButton *m_discardButton = nullptr;
    Spinner *m_applyingSpinner = nullptr;
    QPushButton *m_applyButton = nullptr;
};

} // namespace halvane
