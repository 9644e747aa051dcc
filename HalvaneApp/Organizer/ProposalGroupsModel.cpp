/*
 * Presents the view-model's category groups as a two-level item model, with group rows on top and
 * their moves beneath them, and reads the view-model's list afresh on every call instead of
 * holding rows of its own. The constructor turns the view-model's signals into model
 * notifications: a whole new list becomes a reset, and other changes go through
 * topLevelRowsChanged or a CollapsedRole data change. setData only forwards to the view-model and
 * emits nothing itself, so views learn of an edit only through those connected signals.
 */
#include "HalvaneApp/Organizer/ProposalGroupsModel.h"

#include "HalvaneApp/Organizer/FolderOrganizerViewModel.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Organizer/OrganizationCategoryGroup.h"

namespace halvane {

ProposalGroupsModel::ProposalGroupsModel(FolderOrganizerViewModel &viewModel, QObject *parent)
    : TwoLevelItemModel(parent)
    , m_viewModel(viewModel)
{
    connect(&m_viewModel, &FolderOrganizerViewModel::groupsReplaced, this, [this] {
        // An empty reset is enough because no rows are stored here; views simply ask for counts
        // and data again.
        beginResetModel();
        endResetModel();
    });
    connect(&m_viewModel, &FolderOrganizerViewModel::groupsChanged, this, &ProposalGroupsModel::groupsChanged);
    // Whether anything can be switched or renamed.
    connect(&m_viewModel, &FolderOrganizerViewModel::applyingChanged, this, [this] { groupsChanged(-1); });
    // Any card may have opened or closed, so the whole top-level range is reported, for
    // CollapsedRole alone.
    connect(&m_viewModel, &FolderOrganizerViewModel::collapsedChanged, this, [this] {
        // With no groups, index(0, 0) would be invalid and the range meaningless, so the signal is
        // skipped.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {CollapsedRole});
    });
}

void ProposalGroupsModel::groupsChanged(int groupIndex)
{
    topLevelRowsChanged(groupIndex);
}

int ProposalGroupsModel::topLevelCount() const
{
    return int(m_viewModel.categoryGroups().size());
}

int ProposalGroupsModel::childCount(int topLevelRow) const
{
    // Uses at(), so topLevelRow must lie within the list; unlike group() and move(), there is no
    // bounds check here.
    return int(m_viewModel.categoryGroups().at(topLevelRow).moves().size());
}

const OrganizationCategoryGroup *ProposalGroupsModel::group(const QModelIndex &index) const
{
    const QList<OrganizationCategoryGroup> &groups = m_viewModel.categoryGroups();
    // The bound check gives null for a row that is no longer in the current list.
    if (!isGroup(index) || index.row() >= groups.size())
        return nullptr;
    return &groups.at(index.row());
}

const ProposedMove *ProposalGroupsModel::move(const QModelIndex &index) const
{
    const QList<OrganizationCategoryGroup> &groups = m_viewModel.categoryGroups();
    const qsizetype groupIndex = parentRow(index);
    // Example: if group 2 holds three moves, a move index at row 3 under it yields null; a
    // negative parentRow yields null too.
    if (groupIndex < 0 || groupIndex >= groups.size() || index.row() >= groups.at(groupIndex).moves().size())
        return nullptr;
    return &groups.at(groupIndex).moves().at(index.row());
}

QVariant ProposalGroupsModel::data(const QModelIndex &index, int role) const
{
    // Group rows are tried first; an index that is neither a group nor a move gets an empty
    // QVariant.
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

// Each handled case returns true once the request is passed on, whatever the view-model does with
// it.
bool ProposalGroupsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (group(index)) {
        if (role == Qt::CheckStateRole) {
            // Only Qt::Checked turns the group on, so Qt::PartiallyChecked (1) counts as off.
            m_viewModel.setGroupSelected(index.row(), value.toInt() == Qt::Checked);
            return true;
        }
        if (role == Qt::EditRole) {
            m_viewModel.renameGroup(index.row(), value.toString());
            return true;
        }
        if (role == CollapsedRole) {
            // The view-model offers only a toggle, so it is called just when the wanted state
            // differs; asking for the current state changes nothing but still returns true.
            if (value.toBool() != m_viewModel.isCollapsed(index.row()))
                m_viewModel.toggleCollapsed(index.row());
            return true;
        }
        return false;
    }
    // Move rows accept only their toggle; renaming and collapsing apply to groups alone.
    if (move(index) && role == Qt::CheckStateRole) {
        m_viewModel.setMoveSelected(parentRow(index), index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    return false;
}

Qt::ItemFlags ProposalGroupsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid row is enabled; while canEditProposal is false nothing is checkable, and move
    // rows are never editable, so only group names can be opened for typing.
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (m_viewModel.canEditProposal()) {
        flags |= Qt::ItemIsUserCheckable;
        if (isGroup(index))
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

} // namespace halvane
