/*
 * Presents the view-model's dry-run results as a flat list model, reading each row from
 * matchResults() on every call instead of keeping copies. A new plan becomes an empty reset pair
 * that only tells views to reread everything. A changed selection becomes a check-state
 * dataChanged for that one row. setData emits nothing itself: it hands the new state to the
 * view-model, and views learn of it through the rowSelectionChanged connection.
 */
#include "HalvaneApp/Agent/PlanMatchRowsModel.h"

#include "HalvaneApp/Agent/AgentChatViewModel.h"
#include "HalvaneCore/Agent/PlanMatchResult.h"
#include "HalvaneCore/Foundation/PathText.h"

namespace halvane {

PlanMatchRowsModel::PlanMatchRowsModel(AgentChatViewModel &viewModel, QObject *parent)
    : QAbstractListModel(parent)
    , m_viewModel(viewModel)
{
    connect(&m_viewModel, &AgentChatViewModel::planChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&m_viewModel, &AgentChatViewModel::rowSelectionChanged, this, [this](qsizetype row) {
        // A row number at or past the current count, left over from a longer list, is dropped.
        if (row < rowCount())
            Q_EMIT dataChanged(index(int(row)), index(int(row)), {Qt::CheckStateRole});
    });
}

int PlanMatchRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_viewModel.matchResults().size());
}

const PlanMatchResult *PlanMatchRowsModel::result(const QModelIndex &index) const
{
    const QList<PlanMatchResult> &rows = m_viewModel.matchResults();
    // An index from another model, or one whose row is gone after the list shrank, yields null.
    // The returned pointer points into the view-model's list and holds only until that list
    // changes.
    if (!index.isValid() || index.model() != this || index.row() >= rows.size())
        return nullptr;
    return &rows.at(index.row());
}

QVariant PlanMatchRowsModel::data(const QModelIndex &index, int role) const
{
    const PlanMatchResult *row = result(index);
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return PathText::lastComponent(row->item().url()).toString();
    case Qt::CheckStateRole:
        return row->isSelected() ? Qt::Checked : Qt::Unchecked;
    case PathRole:
        return row->item().url();
    case SizeTextRole:
        return row->item().formattedSize();
    case BadgeRole:
        // The badge is worked out on each call, because it depends on whether the whole plan is a
        // move plan.
        return int(badge(*row, m_viewModel.isMovePlan()));
    case BadgeTextRole:
        return badgeText(badge(*row, m_viewModel.isMovePlan()));
    default:
        return {};
    }
}

bool PlanMatchRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const PlanMatchResult *row = result(index);
    // Mirrors flags(): a row that cannot execute is not user-checkable, so a click or Space on it
    // changes nothing.
    if (!row || role != Qt::CheckStateRole || !row->canExecute())
        return false;
    // Any value other than Qt::Checked, PartiallyChecked included, deselects the row.
    m_viewModel.setRowSelected(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags PlanMatchRowsModel::flags(const QModelIndex &index) const
{
    const PlanMatchResult *row = result(index);
    if (!row)
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return row->canExecute() ? flags | Qt::ItemIsUserCheckable : flags;
}

PlanMatchRowsModel::Badge PlanMatchRowsModel::badge(const PlanMatchResult &row, bool isMovePlan)
{
    if (isMovePlan)
        return Badge::organize;
    switch (row.item().riskLabel()) {
    case RiskLabel::safe:
        return Badge::safe;
    case RiskLabel::review:
        return Badge::review;
    case RiskLabel::manual:
        return Badge::manual;
    }
    // Every RiskLabel value must be one of the three cases above.
    Q_UNREACHABLE();
}

// The delegate measures these four words once to size the badge column on every row, so a longer
// word widens every row's column.
QString PlanMatchRowsModel::badgeText(Badge badge)
{
    switch (badge) {
    case Badge::organize:
        return QStringLiteral("Organize");
    case Badge::safe:
        return QStringLiteral("Safe");
    case Badge::review:
        return QStringLiteral("Review");
    case Badge::manual:
        return QStringLiteral("Manual");
    }
    Q_UNREACHABLE();
}

} // namespace halvane
