#pragma once

#include <QList>
#include <QWidget>

#include "HalvaneApp/Agent/AgentChatViewModel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace halvane {

class Card;
class ErrorBanner;
class PlanMatchList;
class PlanMatchRowsModel;
class SuccessBanner;

// The agent screen: a header with the planner picker, then a scrolling column of the
// request field with "Create Plan", the suggestions, the progress line while a plan is
// made, the error banner, the plan card with the dry-run results card (the rows with their
// switches, "Cancel Plan" and the confirm button) and the summary of the last execution.
// Each section shows while the view-model holds what it shows.
class AgentChatView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AgentChatView)

public:
    explicit AgentChatView(const AppServices &services, QWidget *parent = nullptr);
    ~AgentChatView() override;

    AgentChatViewModel &viewModel() { return m_viewModel; }

    QComboBox *providerPicker() const { return m_providerPicker; }
    QLineEdit *requestField() const { return m_requestField; }
    QPushButton *createPlanButton() const { return m_createPlanButton; }
    const QList<QPushButton *> &suggestionButtons() const { return m_suggestionButtons; }
    QWidget *progressLine() const { return m_progressLine; }
    ErrorBanner *errorBanner() const { return m_errorBanner; }
    Card *planCard() const { return m_planCard; }
    QLabel *planSummary() const { return m_planSummary; }
    // The texts each step row shows: its explanation, then its target and action line.
    QList<QStringList> stepTexts() const;
    Card *resultsCard() const { return m_resultsCard; }
    QLabel *matchesTitle() const { return m_matchesTitle; }
    QLabel *selectedSize() const { return m_selectedSize; }
    QLabel *noMatchesText() const { return m_noMatchesText; }
    PlanMatchList *matchList() const { return m_matchList; }
    PlanMatchRowsModel *rowsModel() const { return m_rowsModel; }
    QPushButton *cancelPlanButton() const { return m_cancelPlanButton; }
    QPushButton *confirmButton() const { return m_confirmButton; }
    SuccessBanner *summaryBanner() const { return m_summaryBanner; }
    QScrollArea *scrollArea() const { return m_scrollArea; }

private:
    QWidget *makeHeader();
    QWidget *makeRequestSection(QWidget *parent);
    QWidget *makeSuggestionsSection(QWidget *parent);
    QWidget *makeProgressLine(QWidget *parent);
    Card *makePlanCard(QWidget *parent);
    Card *makeResultsCard(QWidget *parent);

    void showAnalyzing();
    void showPlan();
    void showSelection();
    void showError();
    void showSummary();
    void keepInSight(const QRect &rowInList);

    AgentChatViewModel m_viewModel;
    PlanMatchRowsModel *m_rowsModel = nullptr;
    QComboBox *m_providerPicker = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QLineEdit *m_requestField = nullptr;
    QPushButton *m_createPlanButton = nullptr;
    QList<QPushButton *> m_suggestionButtons;
    QWidget *m_progressLine = nullptr;
    ErrorBanner *m_errorBanner = nullptr;
    Card *m_planCard = nullptr;
    QLabel *m_planSummary = nullptr;
    QVBoxLayout *m_stepRows = nullptr;
    Card *m_resultsCard = nullptr;
    QLabel *m_matchesTitle = nullptr;
    QLabel *m_selectedSize = nullptr;
    QLabel *m_noMatchesText = nullptr;
    PlanMatchList *m_matchList = nullptr;
    QWidget *m_resultButtons = nullptr;
    QPushButton *m_cancelPlanButton = nullptr;
    QPushButton *m_confirmButton = nullptr;
    SuccessBanner *m_summaryBanner = nullptr;
};

} // namespace halvane
