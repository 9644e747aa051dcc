/*
 * Presents the view-model's runs and loaded entries as a two-level Qt item model, reading every
 * value from the view-model when asked. A new runs list causes one full reset that rebuilds
 * m_shownEntries from the runs whose entries are already loaded. A new entries list for a run is
 * announced as removal of all its old child rows, then insertion of all its new ones. A change in
 * the restoring flag repaints every run row. childCount answers from m_shownEntries, so that hash
 * must always match what the view was last told.
 */
#include "HalvaneApp/History/HistoryRunsModel.h"

#include "HalvaneApp/History/HistoryViewModel.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

HistoryRunsModel::HistoryRunsModel(HistoryViewModel &viewModel, QObject *parent)
    : TwoLevelItemModel(parent)
    , m_viewModel(viewModel)
{
    // The counts are rebuilt inside the reset so that, after endResetModel, a run whose entries
    // were loaded before the reload shows them again straight away.
    connect(&m_viewModel, &HistoryViewModel::runsChanged, this, [this] {
        beginResetModel();
        m_shownEntries.clear();
        for (const CleanupRunSummary &summary : m_viewModel.runs()) {
            if (const QList<JournalEntry> *entries = m_viewModel.loadedEntries(summary.runId()))
                m_shownEntries.insert(summary.runId(), int(entries->size()));
        }
        endResetModel();
    });
    connect(&m_viewModel, &HistoryViewModel::entriesChanged, this, &HistoryRunsModel::entriesChanged);
    // The restore button's text depends on the view-model's restoring flag, so every run row is
    // repainted when it flips.
    connect(&m_viewModel, &HistoryViewModel::restoringChanged, this, [this] {
        // With zero runs there is no range to announce; index(rowCount() - 1, 0) would be row -1.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0));
    });
}

void HistoryRunsModel::entriesChanged(const QUuid &runId)
{
    // Entries for a run that the latest runs list no longer holds are not announced.
    const QModelIndex runIndex = indexOf(runId);
    if (!runIndex.isValid())
        return;
    // shown is what the view was last told, not the old list's size. For example, with 3 shown and
    // 5 loaded, rows 0 to 2 are removed and then rows 0 to 4 are inserted.
    const int shown = m_shownEntries.value(runId, 0);
    const QList<JournalEntry> *entries = m_viewModel.loadedEntries(runId);
    const int now = entries ? int(entries->size()) : 0;
    if (shown > 0) {
        beginRemoveRows(runIndex, 0, shown - 1);
        // The count changes between begin and end, so that any row count asked during
        // endRemoveRows is already 0.
        m_shownEntries.insert(runId, 0);
        endRemoveRows();
    }
    if (now > 0) {
        beginInsertRows(runIndex, 0, now - 1);
        m_shownEntries.insert(runId, now);
        endInsertRows();
    }
    // The run's own card is repainted as well, after its children have changed.
    Q_EMIT dataChanged(runIndex, runIndex);
}

int HistoryRunsModel::topLevelCount() const
{
    return int(m_viewModel.runs().size());
}

int HistoryRunsModel::childCount(int topLevelRow) const
{
    // A run whose entries were never loaded has no key, so it reports 0 rows.
    return m_shownEntries.value(m_viewModel.runs().at(topLevelRow).runId(), 0);
}

bool HistoryRunsModel::hasChildren(const QModelIndex &parent) const
{
    // A run can always be opened: its entries are loaded when it is.
    if (!parent.isValid())
        return rowCount() > 0;
    // A run reports children even with none loaded, so the view offers to open it; opening it
    // starts the load through the view's expanded handler. Entry rows never have children.
    return isRun(parent);
}

const CleanupRunSummary *HistoryRunsModel::run(const QModelIndex &index) const
{
    const QList<CleanupRunSummary> &runs = m_viewModel.runs();
    // The row is checked against the current list, because an index can outlive a reload that
    // shortened it.
    if (!isRun(index) || index.row() >= runs.size())
        return nullptr;
    // Points into the view-model's list, so it is only good until the next runs load replaces that
    // list.
    return &runs.at(index.row());
}

const JournalEntry *HistoryRunsModel::entry(const QModelIndex &index) const
{
    const QList<CleanupRunSummary> &runs = m_viewModel.runs();
    // A negative parent row means the index is not under any run.
    const qsizetype runRow = parentRow(index);
    if (runRow < 0 || runRow >= runs.size())
        return nullptr;
    const QList<JournalEntry> *entries = m_viewModel.loadedEntries(runs.at(runRow).runId());
    // The row is checked against the list that is loaded now, which can be shorter than the rows
    // the view still holds.
    if (!entries || index.row() >= entries->size())
        return nullptr;
    return &entries->at(index.row());
}

QModelIndex HistoryRunsModel::indexOf(const QUuid &runId) const
{
    const QList<CleanupRunSummary> &runs = m_viewModel.runs();
    // Linear scan over the runs. The result is built with internal id 0, as a run row.
    for (int row = 0; row < runs.size(); ++row) {
        if (runs.at(row).runId() == runId)
            return createIndex(row, 0, quintptr(0));
    }
    return {};
}

QString HistoryRunsModel::restoreButtonText(bool restoring)
{
    return localized(restoring ? "action.restoring" : "action.undo");
}

bool HistoryRunsModel::isRestoring() const
{
    return m_viewModel.isRestoring();
}

QVariant HistoryRunsModel::data(const QModelIndex &index, int role) const
{
    // Run rows are answered here; any other index is tried as an entry row.
    if (const CleanupRunSummary *summary = run(index)) {
        switch (role) {
        case Qt::DisplayRole:
            return summary->formattedDate();
        case DetailRole:
            // For example, 12 items of "3 MB" reads "12 items • 3 MB".
            return QStringLiteral("%1 items \u2022 %2").arg(summary->itemCount()).arg(summary->formattedSize());
        case DisclosureRole:
            return QStringLiteral("View %1 items in this run").arg(summary->itemCount());
        case RestoreButtonRole:
            // An empty value tells the delegate to draw no button; RestoredRole then marks the
            // card "Restored".
            if (summary->isRestored())
                return {};
            return restoreButtonText(m_viewModel.isRestoring());
        case RestoredRole:
            return summary->isRestored();
        default:
            return {};
        }
    }
    const JournalEntry *found = entry(index);
    if (!found)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // The row shows the name only; the full original path is in the tooltip.
        return PathText::lastComponent(found->originalURL()).toString();
    case Qt::ToolTipRole:
        return found->originalURL();
    case SizeRole:
        return found->formattedSize();
    default:
        return {};
    }
}

Qt::ItemFlags HistoryRunsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows are enabled but neither selectable nor editable. Only entry rows are marked as never
    // having children.
    return isRun(index) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

} // namespace halvane
