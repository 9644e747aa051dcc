/*
 * Implements a one-column, two-level tree whose shape comes entirely from a subclass's
 * topLevelCount and childCount. index stores a row's parent in the index's internal id, and parent
 * reads it back, so no per-row storage is kept. Views walk the tree through index, parent and
 * rowCount, and subclasses report changes through topLevelRowsChanged.
 */
#include "HalvaneApp/UI/TwoLevelItemModel.h"

namespace halvane {

TwoLevelItemModel::TwoLevelItemModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

QModelIndex TwoLevelItemModel::index(int row, int column, const QModelIndex &parent) const
{
    // rowCount(parent) also bounds child rows, and it returns 0 under a child, so an index asked
    // for below a child is invalid.
    if (column != 0 || row < 0 || row >= rowCount(parent))
        return {};
    // For example, child 3 of top-level row 2 gets internal id 3, and parent() turns that back
    // into row 2.
    return parent.isValid() ? createIndex(row, 0, quintptr(parent.row()) + 1) : createIndex(row, 0, quintptr(0));
}

QModelIndex TwoLevelItemModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || isTopLevel(child))
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int TwoLevelItemModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return topLevelCount();
    // Child rows have no rows of their own, and the bound check keeps childCount from being called
    // with a top-level row that no longer exists.
    if (!isTopLevel(parent) || parent.row() >= topLevelCount())
        return 0;
    return childCount(parent.row());
}

int TwoLevelItemModel::columnCount(const QModelIndex &) const
{
    return 1;
}

int TwoLevelItemModel::parentRow(const QModelIndex &index)
{
    return index.isValid() && !isTopLevel(index) ? int(index.internalId() - 1) : -1;
}

bool TwoLevelItemModel::isLastChild(const QModelIndex &index) const
{
    const int parent = parentRow(index);
    return parent >= 0 && parent < topLevelCount() && index.row() == childCount(parent) - 1;
}

void TwoLevelItemModel::topLevelRowsChanged(int topLevelRow, const QList<int> &childRoles)
{
    const int rows = topLevelCount();
    const int first = topLevelRow < 0 ? 0 : topLevelRow;
    // A row of -1 spans every top-level row; with no rows, first equals rows and the early return
    // sends no signal.
    const int last = topLevelRow < 0 ? rows - 1 : topLevelRow;
    if (first >= rows || last < first)
        return;
    Q_EMIT dataChanged(index(first, 0), index(last, 0));
    for (int row = first; row <= last; ++row) {
        const int children = childCount(row);
        // Children get a separate signal for each parent, because one dataChanged range must share
        // a single parent; a parent without children gets none.
        if (children > 0)
            Q_EMIT dataChanged(createIndex(0, 0, quintptr(row) + 1), createIndex(children - 1, 0, quintptr(row) + 1),
                               childRoles);
    }
}

} // namespace halvane
