/*
 * Shows the view-model's duplicate groups as a two-level Qt item model and reads every count and
 * row straight from the view-model's list. group() and copy() turn an index into a pointer into
 * that list. data(), setData(), flags() and reveal() all go through them, so an index beyond the
 * current list gets an empty answer. Check-box edits go back to the view-model's setSelection, and
 * the view-model's signals come back as a reset or a check-state change on one group.
 */
#include "HalvaneApp/Duplicates/DuplicateGroupsModel.h"

#include "HalvaneApp/Duplicates/DuplicateFinderViewModel.h"
#include "HalvaneCore/Duplicate/DuplicateGroup.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Models/FileItem.h"

namespace halvane {

DuplicateGroupsModel::DuplicateGroupsModel(DuplicateFinderViewModel &viewModel, QObject *parent)
    : TwoLevelItemModel(parent)
    , m_viewModel(viewModel)
{
    // An empty begin/end pair is enough: nothing is cached here, so after the reset every count
    // and row is read again from the new list.
    connect(&m_viewModel, &DuplicateFinderViewModel::groupsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // The view-model's signal carries the index of the group whose selection moved.
    connect(&m_viewModel, &DuplicateFinderViewModel::selectionChanged, this, &DuplicateGroupsModel::selectionChanged);
}

void DuplicateGroupsModel::selectionChanged(int groupIndex)
{
    // Hands the base class the group's index, with CheckStateRole as the role that changed.
    topLevelRowsChanged(groupIndex, {Qt::CheckStateRole});
}

int DuplicateGroupsModel::topLevelCount() const
{
    return int(m_viewModel.duplicateGroups().size());
}

int DuplicateGroupsModel::childCount(int topLevelRow) const
{
    // Expects topLevelRow to lie within the current group list.
    return int(m_viewModel.duplicateGroups().at(topLevelRow).items().size());
}

const DuplicateGroup *DuplicateGroupsModel::group(const QModelIndex &index) const
{
    const QList<DuplicateGroup> &groups = m_viewModel.duplicateGroups();
    // isGroup rejects copy rows and invalid indexes. The size check covers an index kept from a
    // longer list.
    if (!isGroup(index) || index.row() >= groups.size())
        return nullptr;
    return &groups.at(index.row());
}

const FileItem *DuplicateGroupsModel::copy(const QModelIndex &index) const
{
    const QList<DuplicateGroup> &groups = m_viewModel.duplicateGroups();
    // A negative parent row means the index is not a copy row.
    const qsizetype groupIndex = parentRow(index);
    if (groupIndex < 0 || groupIndex >= groups.size() || index.row() >= groups.at(groupIndex).items().size())
        return nullptr;
    return &groups.at(groupIndex).items().at(index.row());
}

QVariant DuplicateGroupsModel::data(const QModelIndex &index, int role) const
{
    // Group rows answer only DisplayRole. A group of three gives "3 Identical Files".
    if (const DuplicateGroup *found = group(index)) {
        if (role == Qt::DisplayRole)
            return QStringLiteral("%1 Identical Files").arg(found->items().size());
        return {};
    }
    const FileItem *item = copy(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return PathText::lastComponent(item->url()).toString();
    case Qt::ToolTipRole:
        return item->url();
    case Qt::CheckStateRole:
        // A selected copy is one marked to go; the badge below reads the same flag.
        return item->isSelected() ? Qt::Checked : Qt::Unchecked;
    case BadgeRole:
        return item->isSelected() ? QStringLiteral("DUPLICATE") : QStringLiteral("ORIGINAL");
    default:
        return {};
    }
}

bool DuplicateGroupsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const FileItem *item = copy(index);
    if (role != Qt::CheckStateRole || !item)
        return false;
    // Checked and PartiallyChecked both count as selecting. The method returns true once the
    // request is passed on, whatever the view-model decides; the shown state follows its
    // selectionChanged signal.
    m_viewModel.setSelection(parentRow(index), item->id(), value.toInt() != Qt::Unchecked);
    return true;
}

Qt::ItemFlags DuplicateGroupsModel::flags(const QModelIndex &index) const
{
    const FileItem *item = copy(index);
    if (!item)
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // Only a copy whose risk label allows selection gets a check box.
    if (RiskLabels::isSelectable(item->riskLabel()))
        result |= Qt::ItemIsUserCheckable;
    return result;
}

void DuplicateGroupsModel::reveal(const QModelIndex &index) const
{
    // Group rows and stale indexes reveal nothing.
    if (const FileItem *item = copy(index))
        m_viewModel.reveal(item->url());
}

} // namespace halvane
