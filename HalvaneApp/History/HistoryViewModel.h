#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include "HalvaneApp/AppServices.h"
#include "HalvaneCore/Models/JournalEntry.h"
#include "HalvaneCore/Storage/CleanupRunSummary.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace halvane {

// The history screen's state and actions: the journal's runs, the entries of the runs the
// user opened, the restore of a whole run and its result message.
//
// Every journal call runs on the thread pool; answers come back on the main thread and are
// dropped when the view-model is gone by then. State is read and written on the main
// thread only.
class HistoryViewModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryViewModel)

public:
    // Of the services, the journal.
    explicit HistoryViewModel(const AppServices &services, QObject *parent = nullptr);

    // Newest first, as last loaded; empty before the first load answers.
    const QList<CleanupRunSummary> &runs() const { return m_runs; }
    bool isRestoring() const { return m_isRestoring; }
    // The result of the last restore, present until dismissed.
    const std::optional<QString> &alertMessage() const { return m_alertMessage; }

    bool isExpanded(const QUuid &runId) const { return m_expanded.contains(runId); }
    // Opening a run loads its entries (again, so they match the journal after a restore).
    void setExpanded(const QUuid &runId, bool expanded);
    // The run's entries as last loaded, nothing when not loaded yet.
    std::optional<QList<JournalEntry>> entries(const QUuid &runId) const;
    // The same without a copy; null when not loaded yet. Valid until the next load.
    const QList<JournalEntry> *loadedEntries(const QUuid &runId) const;

    // Reads the runs again; loads overlap and each sets the list when it answers.
    void loadRuns();
    // Moves every item of the run back. The restore buttons are disabled while it runs.
    void undoRun(const CleanupRunSummary &run);
    void dismissAlert();

    // The alert's wording for a restore that went through.
    static QString restoreMessage(const UndoJournal::RestoreResult &result);

Q_SIGNALS:
    void runsChanged();
    void restoringChanged(bool restoring);
    void alertMessageChanged();
    void entriesChanged(const QUuid &runId);
    void expansionChanged(const QUuid &runId);

private:
    void loadEntries(const QUuid &runId);
    void setRestoring(bool restoring);
    void setAlertMessage(std::optional<QString> message);

    UndoJournal &m_journal;
    QList<CleanupRunSummary> m_runs;
    bool m_isRestoring = false;
    std::optional<QString> m_alertMessage;
    QSet<QUuid> m_expanded;
    QHash<QUuid, QList<JournalEntry>> m_entries;
};

} // namespace halvane
