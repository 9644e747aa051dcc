#pragma once

#include <QHash>
#include <QUuid>

#include "HalvaneApp/UI/TwoLevelItemModel.h"

namespace halvane {

class CleanupRunSummary;
class HistoryViewModel;
class JournalEntry;

// The journal's runs for the history list: one top-level row per run, newest first, and
// under an opened run one row per journal entry, as the view-model last loaded them. It
// keeps no copies: every row reads the view-model. A new list of runs is one reset; the
// entries of a run come in (or change) as one insertion or removal under that run.
class HistoryRunsModel final : public TwoLevelItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryRunsModel)

public:
    // What each row shows; the delegate paints exactly these.
    enum Role {
        DetailRole = Qt::UserRole + 1, // runs: "N items • size"
        DisclosureRole,                // runs: "View N items in this run"
        RestoreButtonRole,             // runs not restored: the button's text ("Undo Clean", "Restoring...")
        RestoredRole,                  // runs: whether the run shows "Restored" in place of its button
        SizeRole,                      // entries: the item's size
    };

    explicit HistoryRunsModel(HistoryViewModel &viewModel, QObject *parent = nullptr);

    bool hasChildren(const QModelIndex &parent = {}) const override;
    // Display: a run's date, an entry's name.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static bool isRun(const QModelIndex &index) { return isTopLevel(index); }
    // Null for an entry row or an index out of the list.
    const CleanupRunSummary *run(const QModelIndex &index) const;
    const JournalEntry *entry(const QModelIndex &index) const;
    QModelIndex indexOf(const QUuid &runId) const;
    // The restore button's words, in the interface language.
    static QString restoreButtonText(bool restoring);
    bool isRestoring() const;

private:
    int topLevelCount() const override;
    int childCount(int topLevelRow) const override;
    void entriesChanged(const QUuid &runId);

    HistoryViewModel &m_viewModel;
    // The rows each run shows now, so that a new load is announced as its difference.
    QHash<QUuid, int> m_shownEntries;
};

} // namespace halvane
