#pragma once

#include "HalvaneApp/UI/TwoLevelItemModel.h"

namespace halvane {

class DuplicateFinderViewModel;
class DuplicateGroup;
class FileItem;

// The duplicate groups for the list: one top-level row per group, in the view-model's
// order, holding one row per copy. It keeps no copies of the groups: every row reads the
// view-model's list. A new list is one reset; a change of selection is one data change per
// group touched.
class DuplicateGroupsModel final : public TwoLevelItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DuplicateGroupsModel)

public:
    enum Role {
        BadgeRole = Qt::UserRole + 1, // copy rows: "DUPLICATE" for a copy that goes, else "ORIGINAL"
    };

    explicit DuplicateGroupsModel(DuplicateFinderViewModel &viewModel, QObject *parent = nullptr);

    // Display: the group's heading or the copy's name; CheckStateRole on a copy: whether it
    // goes to the Trash.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // CheckStateRole on a copy asks its group to select it; the group decides.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static bool isGroup(const QModelIndex &index) { return isTopLevel(index); }
    // Null for a copy row, an invalid index or a row gone from the list.
    const DuplicateGroup *group(const QModelIndex &index) const;
    // Null for a group row, an invalid index or a row gone from the list.
    const FileItem *copy(const QModelIndex &index) const;
    void reveal(const QModelIndex &index) const;

private:
    int topLevelCount() const override;
    int childCount(int topLevelRow) const override;
    void selectionChanged(int groupIndex);

    DuplicateFinderViewModel &m_viewModel;
};

} // namespace halvane
