#pragma once

#include "HalvaneApp/UI/TwoLevelItemModel.h"

namespace halvane {

class FolderOrganizerViewModel;
class OrganizationCategoryGroup;
class ProposedMove;

// The organizer's proposal for the list: one top-level row per category group, in the
// view-model's order, holding one row per proposed move. It keeps no copy of the proposal:
// every row reads the view-model's list. A new list is one reset; a change of names or
// selection is one data change per group touched.
//
// Display is a group's name or a move's file name; CheckStateRole its toggle (a group is on
// when every move of it is). Setting CheckStateRole switches the move or the whole group,
// EditRole on a group renames it, CollapsedRole on a group opens or closes its card. Nothing
// is checkable or editable while the moves are applied.
class ProposalGroupsModel final : public TwoLevelItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProposalGroupsModel)

public:
    enum Role {
        CountRole = Qt::UserRole + 1, // groups: "N items • size"
        CollapsedRole,                // groups: whether the card is closed
        PathRole,                     // moves: "→ " and the full target path
        FromRole,                     // moves: "From: " and the relative path, or empty
        SizeRole,                     // moves: the formatted size
        IsDirectoryRole,              // moves: a folder moved as a whole
    };

    explicit ProposalGroupsModel(FolderOrganizerViewModel &viewModel, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static bool isGroup(const QModelIndex &index) { return isTopLevel(index); }
    // Null for a move row, an invalid index or a row gone from the list.
    const OrganizationCategoryGroup *group(const QModelIndex &index) const;
    // Null for a group row, an invalid index or a row gone from the list.
    const ProposedMove *move(const QModelIndex &index) const;

private:
    int topLevelCount() const override;
    int childCount(int topLevelRow) const override;
    void groupsChanged(int groupIndex);

    FolderOrganizerViewModel &m_viewModel;
};

} // namespace halvane
