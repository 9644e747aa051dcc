#include "HalvaneApp/Organizer/ProposalGroupsModel.h"

#include "HalvaneApp/Organizer/FolderOrganizerViewModel.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Organizer/OrganizationCategoryGroup.h"

namespace halvane {

// A move row's internal id is its group's position plus one; 0 marks the group rows.
ProposalGroupsModel::ProposalGroupsModel(FolderOrganizerViewModel &viewModel, QObject *parent)
    : QAbstractItemModel(parent)
    , m_viewModel(viewModel)
{
    connect(&m_viewModel, &FolderOrganizerViewModel::groupsReplaced, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&m_viewModel, &FolderOrganizerViewModel::groupsChanged, this, &ProposalGroupsModel::groupsChanged);
    // Whether anything can be switched or renamed.
    connect(&m_viewModel, &FolderOrganizerViewModel::applyingChanged, this, [this] { groupsChanged(-1); });
    connect(&m_viewModel, &FolderOrganizerViewModel::collapsedChanged, this, [this] {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {CollapsedRole});
    });
}

void ProposalGroupsModel::groupsChanged(int groupIndex)
{
    const int groups = rowCount();
    const int first = groupIndex < 0 ? 0 : groupIndex;
    const int last = groupIndex < 0 ? groups - 1 : groupIndex;
    if (first >= groups || last < first)
        return;
    Q_EMIT dataChanged(index(first, 0), index(last, 0));
    for (int row = first; row <= last; ++row) {
        const int moves = rowCount(index(row, 0));
        if (moves > 0)
            Q_EMIT dataChanged(createIndex(0, 0, quintptr(row) + 1), createIndex(moves - 1, 0, quintptr(row) + 1));
    }
}

QModelIndex ProposalGroupsModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    return parent.isValid() ? createIndex(row, 0, quintptr(parent.row()) + 1) : createIndex(row, 0, quintptr(0));
}

QModelIndex ProposalGroupsModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || isGroup(child))
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int ProposalGroupsModel::rowCount(const QModelIndex &parent) const
{
    const QList<OrganizationCategoryGroup> &groups = m_viewModel.categoryGroups();
    if (!parent.isValid())
        return int(groups.size());
    if (!isGroup(parent) || parent.row() >= groups.size())
        return 0;
    return int(groups.at(parent.row()).moves().size());
}

int ProposalGroupsModel::columnCount(const QModelIndex &) const
{
    return 1;
}

const OrganizationCategoryGroup *ProposalGroupsModel::group(const QModelIndex &index) const
{
    const QList<OrganizationCategoryGroup> &groups = m_viewModel.categoryGroups();
    if (!isGroup(index) || index.row() >= groups.size())
        return nullptr;
    return &groups.at(index.row());
}

const ProposedMove *ProposalGroupsModel::move(const QModelIndex &index) const
{
    if (!index.isValid() || isGroup(index))
        return nullptr;
    const QList<OrganizationCategoryGroup> &groups = m_viewModel.categoryGroups();
    const qsizetype groupIndex = qsizetype(index.internalId() - 1);
    if (groupIndex >= groups.size() || index.row() >= groups.at(groupIndex).moves().size())
        return nullptr;
    return &groups.at(groupIndex).moves().at(index.row());
}

bool ProposalGroupsModel::isLastMove(const QModelIndex &index) const
{
    return move(index) && index.row() == rowCount(index.parent()) - 1;
}

QVariant ProposalGroupsModel::data(const QModelIndex &index, int role) const
{
    if (const OrganizationCategoryGroup *shown = group(index)) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return shown->name();
        case Qt::CheckStateRole:
            return m_viewModel.isGroupSelected(index.row()) ? Qt::Checked : Qt::Unchecked;
        case CountRole:
            return FolderOrganizerViewModel::groupCountText(*shown);
        case CollapsedRole:
            return m_viewModel.isCollapsed(index.row());
        default:
            return {};
        }
    }
    const ProposedMove *shown = move(index);
    if (!shown)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return PathText::lastComponent(shown->originalURL()).toString();
    case Qt::CheckStateRole:
        return shown->isSelected() ? Qt::Checked : Qt::Unchecked;
    case PathRole:
        return QStringLiteral("→ ") + shown->targetURL();
    case FromRole:
        return FolderOrganizerViewModel::showsFromNote(*shown) ? QStringLiteral("From: ") + shown->sourceRelativePath()
                                                               : QString();
    case SizeRole:
        return shown->formattedSize();
    case IsDirectoryRole:
        return shown->isDirectory();
    case Qt::ToolTipRole:
        return shown->originalURL();
    default:
        return {};
    }
}

bool ProposalGroupsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (group(index)) {
        if (role == Qt::CheckStateRole) {
            m_viewModel.setGroupSelected(index.row(), value.toInt() == Qt::Checked);
            return true;
        }
        if (role == Qt::EditRole) {
            m_viewModel.renameGroup(index.row(), value.toString());
            return true;
        }
        if (role == CollapsedRole) {
            if (value.toBool() != m_viewModel.isCollapsed(index.row()))
                m_viewModel.toggleCollapsed(index.row());
            return true;
        }
        return false;
    }
    if (move(index) && role == Qt::CheckStateRole) {
        m_viewModel.setMoveSelected(int(index.internalId() - 1), index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    return false;
}

Qt::ItemFlags ProposalGroupsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (m_viewModel.canEditProposal()) {
        flags |= Qt::ItemIsUserCheckable;
        if (isGroup(index))
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

} // namespace halvane
