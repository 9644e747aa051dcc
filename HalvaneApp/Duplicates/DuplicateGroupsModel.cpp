#include "HalvaneApp/Duplicates/DuplicateGroupsModel.h"

#include "HalvaneApp/Duplicates/DuplicateFinderViewModel.h"
#include "HalvaneCore/Duplicate/DuplicateGroup.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Models/FileItem.h"

namespace halvane {

// A copy row's internal id is its group's position plus one; 0 marks the group rows.
DuplicateGroupsModel::DuplicateGroupsModel(DuplicateFinderViewModel &viewModel, QObject *parent)
    : QAbstractItemModel(parent)
    , m_viewModel(viewModel)
{
    connect(&m_viewModel, &DuplicateFinderViewModel::groupsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&m_viewModel, &DuplicateFinderViewModel::selectionChanged, this, &DuplicateGroupsModel::selectionChanged);
}

void DuplicateGroupsModel::selectionChanged(int groupIndex)
{
    const int groups = rowCount();
    const int first = groupIndex < 0 ? 0 : groupIndex;
    const int last = groupIndex < 0 ? groups - 1 : groupIndex;
    if (first >= groups || last < first)
        return;
    Q_EMIT dataChanged(index(first, 0), index(last, 0));
    for (int row = first; row <= last; ++row) {
        const int copies = rowCount(index(row, 0));
        if (copies > 0)
            Q_EMIT dataChanged(createIndex(0, 0, quintptr(row) + 1), createIndex(copies - 1, 0, quintptr(row) + 1),
                               {Qt::CheckStateRole});
    }
}

QModelIndex DuplicateGroupsModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    return parent.isValid() ? createIndex(row, 0, quintptr(parent.row()) + 1) : createIndex(row, 0, quintptr(0));
}

QModelIndex DuplicateGroupsModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || isGroup(child))
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int DuplicateGroupsModel::rowCount(const QModelIndex &parent) const
{
    const QList<DuplicateGroup> &groups = m_viewModel.duplicateGroups();
    if (!parent.isValid())
        return int(groups.size());
    if (!isGroup(parent) || parent.row() >= groups.size())
        return 0;
    return int(groups.at(parent.row()).items().size());
}

int DuplicateGroupsModel::columnCount(const QModelIndex &) const
{
    return 1;
}

const DuplicateGroup *DuplicateGroupsModel::group(const QModelIndex &index) const
{
    const QList<DuplicateGroup> &groups = m_viewModel.duplicateGroups();
    if (!isGroup(index) || index.row() >= groups.size())
        return nullptr;
    return &groups.at(index.row());
}

const FileItem *DuplicateGroupsModel::copy(const QModelIndex &index) const
{
    if (!index.isValid() || isGroup(index))
        return nullptr;
    const QList<DuplicateGroup> &groups = m_viewModel.duplicateGroups();
    const qsizetype groupIndex = qsizetype(index.internalId() - 1);
    if (groupIndex >= groups.size() || index.row() >= groups.at(groupIndex).items().size())
        return nullptr;
    return &groups.at(groupIndex).items().at(index.row());
}

bool DuplicateGroupsModel::isLastCopy(const QModelIndex &index) const
{
    return copy(index) && index.row() == rowCount(index.parent()) - 1;
}

QVariant DuplicateGroupsModel::data(const QModelIndex &index, int role) const
{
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
    m_viewModel.setSelection(int(index.internalId() - 1), item->id(), value.toInt() != Qt::Unchecked);
    return true;
}

Qt::ItemFlags DuplicateGroupsModel::flags(const QModelIndex &index) const
{
    const FileItem *item = copy(index);
    if (!item)
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (RiskLabels::isSelectable(item->riskLabel()))
        result |= Qt::ItemIsUserCheckable;
    return result;
}

void DuplicateGroupsModel::reveal(const QModelIndex &index) const
{
    if (const FileItem *item = copy(index))
        m_viewModel.reveal(item->url());
}

} // namespace halvane
