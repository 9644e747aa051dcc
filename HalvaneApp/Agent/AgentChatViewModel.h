#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "HalvaneApp/AppServices.h"
#include "HalvaneCore/Agent/AIProvider.h"
#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Agent/PlanExecutionSummary.h"
#include "HalvaneCore/Agent/PlanExecutor.h"
#include "HalvaneCore/Agent/PlanMatchResult.h"

namespace halvane {

class Clock;
class UndoJournal;

// The agent screen's state and actions: the request typed in plain words and the planner
// chosen for it, the plan the last request produced with its dry-run rows (whose switches
// the user sets), and the execution of the kept rows under one journal run with its
// summary or its error.
//
// State is read and written on the main thread. A request (the plan, the managed folders,
// the walk of the plan's folders for candidates and the dry run) and an execution run on
// the thread pool; neither is cancelled, and their answers come back on the main thread and
// are dropped when the view-model is gone by then.
//
// The newest request wins: requests may overlap (Return and the suggestions still ask while
// one runs), each answer of an older request is dropped, and the screen stays busy until
// the newest has answered. One execution runs at a time, over the rows as they were when
// the user confirmed; while it runs, confirming again and dropping the plan are refused.
class AgentChatViewModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AgentChatViewModel)

public:
    // Of the services: the planner, the managed folders, the dry run, the execution, the
    // journal and the clock.
    explicit AgentChatViewModel(const AppServices &services, QObject *parent = nullptr);

    // The five ready-made requests, in the order the screen shows them.
    static const QStringList &promptSuggestions();
    // True for a text of tabs and space separators only (line breaks are not blanks).
    static bool isBlankRequest(const QString &text);

    const QString &inputText() const { return m_inputText; }
    AIProvider selectedProvider() const { return m_selectedProvider; }
    // From a request until the newest request's plan and rows are written back.
    bool isAnalyzing() const { return m_isAnalyzing; }
    // From a confirmation until its execution answers.
    bool isExecuting() const { return m_isExecuting; }
    const std::optional<CleaningPlan> &generatedPlan() const { return m_generatedPlan; }
    // The dry-run rows of the plan, in the order the dry run gave them.
    const QList<PlanMatchResult> &matchResults() const { return m_matchResults; }
    const std::optional<PlanExecutionSummary> &executionSummary() const { return m_executionSummary; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }

    // Whether the plan shown has a move step (a plan mixing moves with other steps counts).
    bool isMovePlan() const;
    bool canCreatePlan() const { return !isBlankRequest(m_inputText) && !m_isAnalyzing; }
    // The confirm button: some row switched on and no execution under way.
    bool canConfirm() const { return selectedCount() > 0 && !m_isExecuting; }
    bool canCancelPlan() const { return !m_isExecuting; }

    // Over every row, whether or not it may be carried out.
    qsizetype selectedCount() const;
    qint64 selectedBytes() const;

    // The words the results card, its confirm button and the summary show.
    QString candidateMatchesText() const;
    QString selectedSizeText() const;
    QString confirmButtonText() const;
    QString confirmButtonSymbol() const;
    // Empty while there is no summary. They follow the plan that was executed, which the
    // screen no longer holds.
    QString executionSummaryTitle() const;
    QString executionSummaryDetail() const;

    // How a step reads in the plan card: "Target: <folder> • Action: Trash".
    static QString stepLine(const CleaningPlanStep &step);

    void setInputText(const QString &text);
    void setSelectedProvider(AIProvider provider);
    // Asks for a plan for the text as it is (blanks around it included) and dry-runs it;
    // ignores a blank text.
    void submitPrompt();
    // Puts the suggestion into the request and asks for it.
    void chooseSuggestion(const QString &suggestion);
    // Carries out the rows switched on; does nothing without rows or while one runs.
    void executePlan();
    // Drops the plan and its rows; refused while an execution runs.
    void cancelPlan();
    // Switches a row on or off; a row that may not be carried out keeps its switch.
    void setRowSelected(qsizetype row, bool selected);

Q_SIGNALS:
    void inputTextChanged(const QString &text);
    void selectedProviderChanged(AIProvider provider);
    void analyzingChanged(bool analyzing);
    void executingChanged(bool executing);
    // The plan and its rows were replaced or dropped.
    void planChanged();
    void rowSelectionChanged(qsizetype row);
    void executionSummaryChanged();
    void errorMessageChanged();

private:
    struct Dried
    {
        CleaningPlan plan;
        QList<PlanMatchResult> rows;
    };

    void finishRequest(quint64 request, std::optional<Dried> dried);
    void finishExecution(const PlanExecutor::Execution &execution, quint64 executedPlan, bool wasMovePlan);
    void failExecution(const QString &message);
    void setPlan(std::optional<CleaningPlan> plan, QList<PlanMatchResult> rows);
    void setAnalyzing(bool analyzing);
    void setExecuting(bool executing);
    void setErrorMessage(std::optional<QString> message);
    void setExecutionSummary(std::optional<PlanExecutionSummary> summary, bool wasMovePlan);

    // What went wrong with the rows an execution left out, as one message.
    static QString skippedMessage(const QList<PlanExecutor::SkippedRow> &skipped);

    decltype(AppServices::requestPlan) m_requestPlan;
    decltype(AppServices::managedFolders) m_managedFolders;
    decltype(AppServices::dryRunPlan) m_dryRunPlan;
    decltype(AppServices::executePlan) m_executePlan;
    UndoJournal &m_journal;
    Clock &m_clock;

    QString m_inputText;
    AIProvider m_selectedProvider = AIProvider::heuristic;
    bool m_isAnalyzing = false;
    bool m_isExecuting = false;
    std::optional<CleaningPlan> m_generatedPlan;
    QList<PlanMatchResult> m_matchResults;
    std::optional<PlanExecutionSummary> m_executionSummary;
    bool m_summaryIsMovePlan = false;
    std::optional<QString> m_errorMessage;
    // Counters telling the newest request and the plan shown from earlier ones.
    quint64 m_newestRequest = 0;
    quint64 m_shownPlan = 0;
};

} // namespace halvane
