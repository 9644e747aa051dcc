#pragma once

#include <QAbstractItemModel>
#include <QList>

namespace halvane {

// A list of top-level rows each holding rows of its own, one column, read from a
// view-model's lists without copies (duplicate groups and their copies, history runs and
// their entries, category groups and their moves). A child row's internal id is its parent's
// position plus one; 0 marks the top-level rows.
class TwoLevelItemModel : public QAbstractItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TwoLevelItemModel)

public:
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;

    static bool isTopLevel(const QModelIndex &index) { return index.isValid() && index.internalId() == 0; }
    // The position of a child row's parent; -1 for a top-level row or an invalid index.
    static int parentRow(const QModelIndex &index);
    // Whether the index is a child row and the last one of its parent.
    bool isLastChild(const QModelIndex &index) const;

protected:
    explicit TwoLevelItemModel(QObject *parent = nullptr);

    virtual int topLevelCount() const = 0;
    // Called only for a position below topLevelCount().
    virtual int childCount(int topLevelRow) const = 0;
    // One data change for the top-level row (every one for -1), one for its children with
    // the roles given.
    void topLevelRowsChanged(int topLevelRow, const QList<int> &childRoles = {});
};

} // namespace halvane
