/*
 * Turns the typed request into a plan and dry-run rows on a worker thread, then carries out the
 * chosen rows the same way. Every state change goes through a private setter that emits a signal
 * only when the value differs, except setPlan, which always emits. submitPrompt and executePlan
 * capture copies of what the work needs, namely the text, the service functions and pointers to
 * the journal and clock, so the worker reads no members. Replies land in finishRequest,
 * finishExecution or failExecution. Two counters, m_newestRequest and m_shownPlan, let a reply
 * tell whether it is still current.
 */
#include "HalvaneApp/Agent/AgentChatViewModel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "HalvaneApp/UI/BackgroundWork.h"
#include "HalvaneCore/Agent/CandidateFileCollector.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace halvane {

namespace {

bool isMove(const CleaningPlanStep &step)
{
    return step.action() == PlannedAction::move;
}

bool hasMoveStep(const CleaningPlan &plan)
{
    return std::any_of(plan.steps().cbegin(), plan.steps().cend(), isMove);
}

// Capitalizes the first character of the action's raw value; a raw value of "move" would read
// "Move". An empty raw value stays empty.
QString actionWord(PlannedAction action)
{
    const QString raw = PlannedActions::rawValue(action);
    return raw.left(1).toUpper() + raw.mid(1);
}

} // namespace

// The service functions are copied. The journal and clock are held by reference, so both must
// outlive this view-model.
AgentChatViewModel::AgentChatViewModel(const AppServices &services, QObject *parent)
    : QObject(parent)
    , m_requestPlan(services.requestPlan)
    , m_managedFolders(services.managedFolders)
    , m_dryRunPlan(services.dryRunPlan)
    , m_executePlan(services.executePlan)
    , m_journal(services.journal)
    , m_clock(services.clock)
{
}

const QStringList &AgentChatViewModel::promptSuggestions()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const QStringList suggestions{
        QStringLiteral("Delete screenshots older than a month"),
        QStringLiteral("Trash installers and disk images older than 7 days"),
        QStringLiteral("Find large files over 500 MB"),
        QStringLiteral("Clear safe user caches and logs"),
        QStringLiteral("Organize my Downloads folder"),
    };
    return suggestions;
}

bool AgentChatViewModel::isBlankRequest(const QString &text)
{
    // Line breaks are not blanks here: a request of line breaks alone is still asked.
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; });
}

bool AgentChatViewModel::isMovePlan() const
{
    return m_generatedPlan && hasMoveStep(*m_generatedPlan);
}

qsizetype AgentChatViewModel::selectedCount() const
{
    // Counts switches only. Rows that may not be carried out still count if they are switched on.
    return std::count_if(m_matchResults.cbegin(), m_matchResults.cend(),
                         [](const PlanMatchResult &row) { return row.isSelected(); });
}

qint64 AgentChatViewModel::selectedBytes() const
{
    qint64 total = 0;
    for (const PlanMatchResult &row : m_matchResults) {
        if (row.isSelected())
            total += row.item().fileSize();
    }
    return total;
}

QString AgentChatViewModel::candidateMatchesText() const
{
    // %L1 formats the count with the locale's digit grouping, for example 1234 as "1,234" in
    // English.
    return QStringLiteral("Candidate Matches (%L1)").arg(qlonglong(m_matchResults.size()));
}

QString AgentChatViewModel::selectedSizeText() const
{
    return QStringLiteral("Selected: ") + formattedByteCount(selectedBytes());
}

QString AgentChatViewModel::confirmButtonText() const
{
    return isMovePlan() ? QStringLiteral("Confirm & Organize Files") : QStringLiteral("Confirm & Move to Trash");
}

QString AgentChatViewModel::confirmButtonSymbol() const
{
    return isMovePlan() ? QStringLiteral("folder.badge.gearshape") : QStringLiteral("trash.fill");
}

QString AgentChatViewModel::executionSummaryTitle() const
{
    if (!m_executionSummary)
        return {};
    // Uses the move flag recorded when the execution finished, not the plan now shown, which is
    // usually already gone.
    return m_summaryIsMovePlan ? QStringLiteral("Files Organized Successfully!")
                               : QStringLiteral("Plan Executed Successfully!");
}

QString AgentChatViewModel::executionSummaryDetail() const
{
    if (!m_executionSummary)
        return {};
    const QString action = m_summaryIsMovePlan ? QStringLiteral("organized into categorized folders")
                                               : QStringLiteral("moved to Trash");
    // For 3 items after a trash plan, this reads "3 items moved to Trash • <size> processed".
    return QStringLiteral("%L1 items ").arg(m_executionSummary->itemsProcessed()) + action + QStringLiteral(" • ")
           + formattedByteCount(m_executionSummary->bytesReclaimed()) + QStringLiteral(" processed");
}

QString AgentChatViewModel::stepLine(const CleaningPlanStep &step)
{
    return QStringLiteral("Target: ") + step.targetFolder() + QStringLiteral(" • Action: ") + actionWord(step.action());
}

void AgentChatViewModel::setInputText(const QString &text)
{
    // This check ends the round trip with the view's field, which echoes every change back through
    // textChanged.
    if (text == m_inputText)
        return;
    m_inputText = text;
    Q_EMIT inputTextChanged(text);
}

void AgentChatViewModel::setSelectedProvider(AIProvider provider)
{
    if (provider == m_selectedProvider)
        return;
    m_selectedProvider = provider;
    Q_EMIT selectedProviderChanged(provider);
}

void AgentChatViewModel::submitPrompt()
{
    if (isBlankRequest(m_inputText))
        return;
    // The screen becomes busy and earlier errors and summaries are cleared before the request
    // starts, so nothing from the last run stays on screen.
    setAnalyzing(true);
    setErrorMessage(std::nullopt);
    setExecutionSummary(std::nullopt, false);

    // Pre-increment, so the first request is 1. Each reply carries its own number to
    // finishRequest.
    const quint64 request = ++m_newestRequest;
    // The text goes as typed, blanks around it included.
    BackgroundWork::run(
        this,
        [prompt = m_inputText, provider = m_selectedProvider, requestPlan = m_requestPlan,
         managedFolders = m_managedFolders, dryRun = m_dryRunPlan, clock = &m_clock] {
            // The screen sends no file metadata with its request.
            CleaningPlan plan = requestPlan(prompt, provider, {});
            const QStringList managed = managedFolders();
            const QList<FileItem> candidates = CandidateFileCollector::collect(
                CandidateFileCollector::foldersToWalk(plan, managed), CandidateFileCollector::agentScreenCap, *clock);
            QList<PlanMatchResult> rows = dryRun(plan, candidates);
            return Dried{std::move(plan), std::move(rows)};
        },
        [this, request](const Dried &dried) { finishRequest(request, dried); },
        // Nothing on this road fails in practice; should it, the screen is no longer busy
        // and keeps what it showed.
        [this, request](const std::exception_ptr &) { finishRequest(request, std::nullopt); });
}

void AgentChatViewModel::finishRequest(quint64 request, std::optional<Dried> dried)
{
    // An older request's plan would replace the one the user asked for last.
    if (request != m_newestRequest)
        return;
    // Without a result, the earlier plan is kept and only the busy state ends.
    if (dried)
        setPlan(std::move(dried->plan), std::move(dried->rows));
    setAnalyzing(false);
}

void AgentChatViewModel::chooseSuggestion(const QString &suggestion)
{
    // setInputText emits inputTextChanged, so the field shows the suggestion before the request
    // starts.
    setInputText(suggestion);
    submitPrompt();
}

void AgentChatViewModel::executePlan()
{
    // Confirming does nothing while an execution runs or when no rows exist.
    if (m_matchResults.isEmpty() || m_isExecuting)
        return;
    // The rows as they are at the press: switches changed while it runs do not count.
    const QList<PlanMatchResult> rows = m_matchResults;
    const bool wasMovePlan = isMovePlan();
    // The plan counter is remembered so finishExecution can tell whether this plan is still shown.
    const quint64 executedPlan = m_shownPlan;
    setExecuting(true);
    BackgroundWork::run(
        this,
        [rows, managedFolders = m_managedFolders, execute = m_executePlan, journal = &m_journal] {
            // The managed folders are the only ones the execution may touch.
            return execute(rows, *journal, managedFolders());
        },
        [this, executedPlan, wasMovePlan](const PlanExecutor::Execution &execution) {
            finishExecution(execution, executedPlan, wasMovePlan);
        },
        [this](const std::exception_ptr &failure) { failExecution(FailureReport::describe(failure)); });
}

void AgentChatViewModel::finishExecution(const PlanExecutor::Execution &execution, quint64 executedPlan,
                                         bool wasMovePlan)
{
    // True only when nothing was processed and at least one row was skipped. Zero processed with
    // nothing skipped still counts as a success and drops the plan.
    const bool carriedOutNothing = execution.summary.itemsProcessed() == 0 && !execution.skipped.isEmpty();
    if (carriedOutNothing) {
        // Every kept row was refused or failed: no success to report, and the plan stays so
        // that the user can change the rows and confirm again.
        failExecution(skippedMessage(execution.skipped));
        return;
    }
    setExecuting(false);
    setExecutionSummary(execution.summary, wasMovePlan);
    // A plan that arrived while the execution ran is not the one carried out: it stays.
    if (m_shownPlan == executedPlan)
        setPlan(std::nullopt, {});
    // A partial success shows both the summary and an error naming the skipped rows.
    if (!execution.skipped.isEmpty())
        setErrorMessage(skippedMessage(execution.skipped));
}

// The plan and its rows stay, so the user can change the switches and confirm again.
void AgentChatViewModel::failExecution(const QString &message)
{
    setExecuting(false);
    setErrorMessage(message);
}

QString AgentChatViewModel::skippedMessage(const QList<PlanExecutor::SkippedRow> &skipped)
{
    // Callers pass a non-empty list only. For 3 skipped rows this reads "3 items could not be
    // carried out. The first, <path>, failed with: <message>". The count is filled in a separate
    // arg call, so a "%" inside the path or message is never substituted again.
    const PlanExecutor::SkippedRow &first = skipped.first();
    if (skipped.size() == 1)
        return QStringLiteral("%1 could not be carried out: %2").arg(first.path, first.message);
    return QStringLiteral("%L1 items could not be carried out. The first, ").arg(qlonglong(skipped.size()))
           + QStringLiteral("%1, failed with: %2").arg(first.path, first.message);
}

void AgentChatViewModel::cancelPlan()
{
    // Refused while an execution runs, so the rows being carried out stay on screen.
    if (!canCancelPlan())
        return;
    setPlan(std::nullopt, {});
}

void AgentChatViewModel::setRowSelected(qsizetype row, bool selected)
{
    // Out-of-range rows are ignored.
    if (row < 0 || row >= m_matchResults.size())
        return;
    PlanMatchResult &result = m_matchResults[row];
    // A row that may not be carried out, or a switch already in the requested state, emits
    // nothing.
    if (!result.canExecute() || result.isSelected() == selected)
        return;
    result.setSelected(selected);
    Q_EMIT rowSelectionChanged(row);
}

void AgentChatViewModel::setPlan(std::optional<CleaningPlan> plan, QList<PlanMatchResult> rows)
{
    m_generatedPlan = std::move(plan);
    m_matchResults = std::move(rows);
    // Bumped on every replacement, including a drop, so an execution running meanwhile sees that
    // its plan is no longer the one shown.
    ++m_shownPlan;
    // Emitted even when both the old and new values are empty.
    Q_EMIT planChanged();
}

void AgentChatViewModel::setAnalyzing(bool analyzing)
{
    if (analyzing == m_isAnalyzing)
        return;
    m_isAnalyzing = analyzing;
    Q_EMIT analyzingChanged(analyzing);
}

void AgentChatViewModel::setExecuting(bool executing)
{
    if (executing == m_isExecuting)
        return;
    m_isExecuting = executing;
    Q_EMIT executingChanged(executing);
}

void AgentChatViewModel::setErrorMessage(std::optional<QString> message)
{
    // Two empty optionals compare equal, so clearing an absent error emits nothing.
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
}

void AgentChatViewModel::setExecutionSummary(std::optional<PlanExecutionSummary> summary, bool wasMovePlan)
{
    // Only a clear-to-clear change is skipped. Any new summary emits, even one equal to the last.
    if (!summary && !m_executionSummary)
        return;
    m_executionSummary = std::move(summary);
    m_summaryIsMovePlan = wasMovePlan;
    Q_EMIT executionSummaryChanged();
}

} // namespace halvane
