/*
 * Holds the history screen's state and runs every journal call through BackgroundWork, with this
 * as the context. Each runs load replaces m_runs as a whole, and each entries load replaces one
 * run's list in m_entries. m_expanded records the open runs, so that every runs load also reloads
 * their entries. A restore sets the restoring flag, runs on the journal, clears the flag, starts a
 * reload and then sets the alert text. The setters emit only when the value actually changes.
 */
#include "HalvaneApp/History/HistoryViewModel.h"

#include <exception>

#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneApp/UI/BackgroundWork.h"
#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

HistoryViewModel::HistoryViewModel(const AppServices &services, QObject *parent)
    : QObject(parent)
    , m_journal(services.journal)
{
}

void HistoryViewModel::setExpanded(const QUuid &runId, bool expanded)
{
    // Asking for the current state does nothing, so reopening rows after a reset starts no load.
    if (expanded == isExpanded(runId))
        return;
    if (!expanded) {
        // Closing keeps the loaded entries in m_entries, so the model's child rows stay as they
        // were.
        m_expanded.remove(runId);
        Q_EMIT expansionChanged(runId);
        return;
    }
    m_expanded.insert(runId);
    Q_EMIT expansionChanged(runId);
    // The open state is announced before the load starts; the entries arrive later through
    // entriesChanged.
    loadEntries(runId);
}

std::optional<QList<JournalEntry>> HistoryViewModel::entries(const QUuid &runId) const
{
    const auto found = m_entries.constFind(runId);
    if (found == m_entries.cend())
        return std::nullopt;
    // Returns a copy of the stored list.
    return *found;
}

const QList<JournalEntry> *HistoryViewModel::loadedEntries(const QUuid &runId) const
{
    const auto found = m_entries.constFind(runId);
    // A later insert into m_entries, from any run's load, can move the stored lists and make this
    // pointer invalid.
    return found == m_entries.cend() ? nullptr : &found.value();
}

void HistoryViewModel::loadRuns()
{
    // The worker captures only the journal, not the view-model.
    UndoJournal *journal = &m_journal;
    BackgroundWork::run(
        this, [journal] { return journal->getRuns(); },
        [this](const QList<CleanupRunSummary> &runs) {
            // The list is replaced before the signal, so the model's reset reads the new runs.
            m_runs = runs;
            Q_EMIT runsChanged();
            // An open run shows its entries as the journal now holds them.
            for (const QUuid &runId : std::as_const(m_expanded))
                loadEntries(runId);
        },
        // The journal reads an unreadable file as an empty one; nothing else can fail here.
        [](const std::exception_ptr &) {});
}

void HistoryViewModel::loadEntries(const QUuid &runId)
{
    UndoJournal *journal = &m_journal;
    BackgroundWork::run(
        this, [journal, runId] { return journal->getEntries(runId); },
        [this, runId](const QList<JournalEntry> &entries) {
            // Overlapping loads for the same run end with the one that answers last.
            m_entries.insert(runId, entries);
            Q_EMIT entriesChanged(runId);
        },
        [](const std::exception_ptr &) {});
}

void HistoryViewModel::undoRun(const CleanupRunSummary &run)
{
    // Set before the work starts, so the buttons show the restoring text at once.
    setRestoring(true);
    UndoJournal *journal = &m_journal;
    // The summary lives in m_runs, which a load can replace before the worker runs, so only the id
    // is taken.
    const QUuid runId = run.runId();
    BackgroundWork::run(
        this, [journal, runId] { return journal->restoreRun(runId); },
        [this](const UndoJournal::RestoreResult &result) {
            // The flag clears before the reload, so the repainted rows show the plain button text
            // again.
            setRestoring(false);
            // The reload is under way while the alert is up.
            loadRuns();
            setAlertMessage(restoreMessage(result));
        },
        [this](const std::exception_ptr &failure) {
            setRestoring(false);
            // A failed restore sets an alert but starts no reload.
            setAlertMessage(QStringLiteral("Failed to restore: ") + FailureReport::describe(failure));
        });
}

void HistoryViewModel::dismissAlert()
{
    setAlertMessage(std::nullopt);
}

QString HistoryViewModel::restoreMessage(const UndoJournal::RestoreResult &result)
{
    // An item whose old name was taken meanwhile came back beside that item, not in its place.
    const QString renamed = QStringLiteral("%1 of them under a new name, as the old name was taken.")
                                .arg(result.renamedCount);
    // For example, 5 restored, 2 renamed and one warning "w" read "Restored 5 files; 2 of them
    // under a new name, as the old name was taken.", then "Warnings:" and "w", each on its own
    // line.
    if (result.warnings.isEmpty()) {
        if (result.renamedCount == 0)
            return QStringLiteral("Successfully restored %1 files to their original locations.").arg(result.restoredCount);
        return QStringLiteral("Successfully restored %1 files to their original folders; ").arg(result.restoredCount)
            + renamed;
    }
    QString message = QStringLiteral("Restored %1 files").arg(result.restoredCount);
    message += result.renamedCount == 0 ? QStringLiteral(".\n") : QStringLiteral("; ") + renamed + QLatin1Char('\n');
    return message + QStringLiteral("Warnings:\n") + result.warnings.join(QLatin1Char('\n'));
}

void HistoryViewModel::setRestoring(bool restoring)
{
    // Emits only on a real change, so repeated calls with the same value stay quiet.
    if (m_isRestoring == restoring)
        return;
    m_isRestoring = restoring;
    Q_EMIT restoringChanged(restoring);
}

void HistoryViewModel::setAlertMessage(std::optional<QString> message)
{
    if (m_alertMessage == message)
        return;
    m_alertMessage = std::move(message);
    Q_EMIT alertMessageChanged();
}

} // namespace halvane
