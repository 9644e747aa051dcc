/*
 * Adapts the rule list held by RulesViewModel to Qt's list model. Each role is read live from the
 * view-model's current rules by row. A new rule list resets the whole model, while a change in the
 * running state only announces CanRunRole for every row, since that value is the same for all
 * rows. Switch changes and run requests go to the view-model, and nothing in this model changes
 * directly.
 */
#include "HalvaneApp/Rules/RulesListModel.h"

#include "HalvaneApp/Rules/RulesViewModel.h"

namespace halvane {

RulesListModel::RulesListModel(RulesViewModel &viewModel, QObject *parent)
    : QAbstractListModel(parent)
    , m_viewModel(viewModel)
{
    connect(&m_viewModel, &RulesViewModel::rulesChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&m_viewModel, &RulesViewModel::runningRuleChanged, this, [this] {
        // The emptiness check is needed because index(-1) is not valid; with no rows there is
        // nothing to announce.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {CanRunRole});
    });
}

int RulesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_viewModel.rules().size());
}

const CleanupRule *RulesListModel::rule(const QModelIndex &index) const
{
    // An index from another model, or a row past the current list after a reload, gives null
    // instead of an out-of-range read.
    if (!index.isValid() || index.model() != this || index.row() >= m_viewModel.rules().size())
        return nullptr;
    return &m_viewModel.rules().at(index.row());
}

QVariant RulesListModel::data(const QModelIndex &index, int role) const
{
    const CleanupRule *found = rule(index);
    if (!found)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return found->name();
    case Qt::CheckStateRole:
        return found->isEnabled() ? Qt::Checked : Qt::Unchecked;
    case DescriptionRole:
        return found->description();
    case IsBuiltInRole:
        return found->isBuiltIn();
    case CanRunRole:
        // This is true for every row at once while no rule is running, whichever row is asked.
        return !m_viewModel.isRunningRule();
    default:
        return {};
    }
}

bool RulesListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const CleanupRule *found = rule(index);
    if (!found || role != Qt::CheckStateRole)
        return false;
    m_viewModel.toggleRule(*found, value.value<Qt::CheckState>() == Qt::Checked);
    // Nothing changes here until the reload.
    return false;
}

Qt::ItemFlags RulesListModel::flags(const QModelIndex &index) const
{
    if (!rule(index))
        return Qt::NoItemFlags;
    // The flags do not include ItemIsEditable, so no editor opens; the switch is changed only
    // through setData on the check state.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void RulesListModel::runRule(const QModelIndex &index)
{
    const CleanupRule *found = rule(index);
    // The running check is repeated here, so Enter on a card, which does not go through the
    // delegate's disabled button, cannot start a second run.
    if (found && !m_viewModel.isRunningRule())
        m_viewModel.runSingleRule(*found);
}

} // namespace halvane
