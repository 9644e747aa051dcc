#pragma once

#include <QWidget>

#include "HalvaneApp/Organizer/FolderOrganizerViewModel.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace halvane {

class Card;
class FolderSelectionSection;
class LocalizationManager;
class ProposalListView;
class ProposalsSection;
class SuccessBanner;

// The folder organizer screen: its header, then one scrolling page holding the folder,
// scope and strategy card, the analysing indicator, the error banner (with a deep-scan
// retry while the scope is narrower), the proposal for review, or the guide when there is
// nothing to show, and the banner of a completed organization. Each time it is shown it
// reads the managed folders, chooses one and analyses it unless a proposal is there.
class FolderOrganizerView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderOrganizerView)

public:
    explicit FolderOrganizerView(const AppServices &services, QWidget *parent = nullptr);
    ~FolderOrganizerView() override;

    FolderOrganizerViewModel &viewModel() { return m_viewModel; }
    QString title() const;
    QScrollArea *scrollArea() const { return m_scrollArea; }
    FolderSelectionSection *folderSection() const { return m_folderSection; }
    ProposalsSection *proposals() const { return m_proposals; }
    ProposalListView *list() const;

    QWidget *analyzingIndicator() const { return m_analyzingIndicator; }
    Card *errorBanner() const { return m_errorBanner; }
    QString errorText() const;
    QPushButton *retryButton() const { return m_retryButton; }
    QWidget *emptyStateGuide() const { return m_emptyStateGuide; }
    SuccessBanner *successBanner() const { return m_successBanner; }
    QString successText() const;
    QWidget *revealNotice() const { return m_revealNotice; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeAnalyzingIndicator(QWidget *parent);
    QWidget *makeErrorBanner(QWidget *parent);
    QWidget *makeEmptyStateGuide(QWidget *parent);
    QWidget *makeSuccessBanner(QWidget *parent);
    QWidget *makeRevealNotice(QWidget *parent);
    // Which panels show follows from the state.
    void showPanels();
    void keepCurrentRowInSight();
    void retitle();

    FolderOrganizerViewModel m_viewModel;
    LocalizationManager &m_localization;
    QLabel *m_title = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    FolderSelectionSection *m_folderSection = nullptr;
    QWidget *m_revealNotice = nullptr;
    QLabel *m_revealText = nullptr;
    QWidget *m_analyzingIndicator = nullptr;
    Card *m_errorBanner = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_retryButton = nullptr;
    ProposalsSection *m_proposals = nullptr;
    QWidget *m_emptyStateGuide = nullptr;
    SuccessBanner *m_successBanner = nullptr;
};

} // namespace halvane
