#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QList>

#include "HalvaneCore/Models/ScanCategory.h"

namespace halvane {

class CleanupController;
class FileItem;

// The scanned items grouped by category for the cleanup list: one top-level row per category
// present, in the fixed category order, holding the positions of its items in the shared list
// in ascending order. It keeps positions only, never items, and follows the controller's
// changes: a batch is appended as one insertion per category it touches (never per item),
// a selection change is one data change, anything else one reset.
class CleanupItemsModel final : public QAbstractItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CleanupItemsModel)

public:
    enum Role {
        PositionRole = Qt::UserRole + 1, // item rows: the position in the shared list
        CategoryRole,                    // both rows: the category's raw value
        ItemCountRole,                   // header rows
        TotalBytesRole,                  // header rows
    };

    explicit CleanupItemsModel(CleanupController &controller, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Qt::CheckStateRole on an item row changes that item's selection.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static bool isHeader(const QModelIndex &index) { return index.isValid() && index.internalId() == 0; }
    // The item of an item row; null for a header or an invalid index.
    const FileItem *item(const QModelIndex &index) const;
    std::optional<ScanCategory> category(const QModelIndex &index) const;
    // The header row of a category, invalid when the category has no items.
    QModelIndex headerIndex(ScanCategory category) const;
    void reveal(const QModelIndex &index) const;

private:
    struct Group
    {
        QList<int> positions;
        qint64 bytes = 0;
    };

    void rebuild();
    void append(int first, int count);
    void itemChanged(int position);
    void everySelectionChanged();
    int categoryRow(ScanCategory category) const;

    CleanupController &m_controller;
    QList<ScanCategory> m_categories;
    QHash<ScanCategory, Group> m_groups;
    // For each position in the shared list, its row within its category.
    QList<int> m_rowOfPosition;
};

} // namespace halvane
