/*
 * Presents the controller's flat item list as a two-level tree: one top-level header row per
 * category present, in the fixed category order, with that category's items as children in list
 * order. m_groups maps each category to the list positions of its items and their byte total, and
 * m_rowOfPosition maps a list position back to its row inside its group. Both are built again from
 * the controller's list on a reset and extended on an append, so they must stay the same length as
 * the list. The controller's signals drive the model: appended items become row insertions, a
 * replaced list becomes a reset, and selection changes become CheckStateRole updates. Edits and
 * reveals go back to the controller by list position.
 */
#include "HalvaneApp/Cleanup/CleanupItemsModel.h"

#include <algorithm>

#include "HalvaneApp/Cleanup/CleanupController.h"
#include "HalvaneCore/Models/FileItem.h"

namespace halvane {

namespace {

// A child row's internal id names its category (0 is kept for the header rows), so that it
// stays valid when categories are inserted before it.
quintptr idOf(ScanCategory category)
{
    // The +1 keeps every category off 0, which marks a header; the category with value 0 gets id
    // 1.
    return quintptr(category) + 1;
}

ScanCategory categoryOf(quintptr id)
{
    // The inverse of idOf, meaningful only for the nonzero ids of child rows.
    return ScanCategory(int(id - 1));
}

} // namespace

CleanupItemsModel::CleanupItemsModel(CleanupController &controller, QObject *parent)
    : QAbstractItemModel(parent)
    , m_controller(controller)
{
    // Built before the signals are connected, so items already in the list show at once.
    rebuild();
    connect(&m_controller, &CleanupController::itemsAppended, this, &CleanupItemsModel::append);
    connect(&m_controller, &CleanupController::itemsReset, this, [this] {
        // Rebuilding between begin and end keeps views from reading half-built groups.
        beginResetModel();
        rebuild();
        endResetModel();
    });
    connect(&m_controller, &CleanupController::itemSelectionChanged, this, &CleanupItemsModel::itemChanged);
    connect(&m_controller, &CleanupController::selectionChanged, this, &CleanupItemsModel::everySelectionChanged);
}

void CleanupItemsModel::rebuild()
{
    m_categories.clear();
    m_groups.clear();
    m_rowOfPosition.clear();
    const QList<FileItem> &items = m_controller.items();
    m_rowOfPosition.reserve(items.size());
    for (int position = 0; position < items.size(); ++position) {
        // operator[] creates a category's group at its first item, and the item's row is the
        // group's size before the append. Items with categories [A, B, A] give A at [0, 2], B at
        // [1] and m_rowOfPosition [0, 0, 1].
        Group &group = m_groups[items.at(position).category()];
        m_rowOfPosition.append(int(group.positions.size()));
        group.positions.append(position);
        group.bytes += items.at(position).fileSize();
    }
    // Only categories that occur get a header, in the fixed order.
    for (ScanCategory category : ScanCategories::allCases()) {
        if (m_groups.contains(category))
            m_categories.append(category);
    }
}

void CleanupItemsModel::append(int first, int count)
{
    const QList<FileItem> &items = m_controller.items();
    // An append must start exactly where the mapping ends and lie inside the list. If either
    // fails, the model is reset.
    if (first != m_rowOfPosition.size() || first + count > items.size()) {
        // Out of step with the list: start again from it.
        beginResetModel();
        rebuild();
        endResetModel();
        return;
    }
    // New items are bucketed by category first, so each category gets one contiguous insertion.
    QHash<ScanCategory, QList<int>> added;
    for (int position = first; position < first + count; ++position)
        added[items.at(position).category()].append(position);
    // Grown to cover the new positions; each is filled in as its group takes it.
    m_rowOfPosition.resize(first + count);

    // Categories are walked in the fixed order, so new header rows go in one at a time and find_if
    // sees every category inserted before.
    for (ScanCategory category : ScanCategories::allCases()) {
        const auto found = added.constFind(category);
        if (found == added.cend())
            continue;
        const QList<int> &positions = *found;
        qint64 bytes = 0;
        for (int position : positions)
            bytes += items.at(position).fileSize();

        const int row = categoryRow(category);
        if (row >= 0) {
            Group &group = m_groups[category];
            const int oldCount = int(group.positions.size());
            // Existing category: children are added at the end of its group. A group of 3 that
            // gets 2 more inserts rows 3..4 under its header.
            beginInsertRows(createIndex(row, 0, quintptr(0)), oldCount, oldCount + int(positions.size()) - 1);
            for (int position : positions) {
                m_rowOfPosition[position] = int(group.positions.size());
                group.positions.append(position);
            }
            group.bytes += bytes;
            endInsertRows();
            const QModelIndex header = createIndex(row, 0, quintptr(0));
            // The header's item count and total size changed with the insertion.
            Q_EMIT dataChanged(header, header, {ItemCountRole, TotalBytesRole, Qt::DisplayRole});
        } else {
            // A new category comes in with its items, at its place in the fixed order.
            const auto place = std::find_if(m_categories.cbegin(), m_categories.cend(),
                                            [category](ScanCategory present) { return present > category; });
            const int newRow = int(place - m_categories.cbegin());
            beginInsertRows({}, newRow, newRow);
            Group group;
            for (int position : positions) {
                m_rowOfPosition[position] = int(group.positions.size());
                group.positions.append(position);
            }
            group.bytes = bytes;
            // The group and its header row are stored between begin and end, so the view sees them
            // together.
            m_groups.insert(category, group);
            m_categories.insert(newRow, category);
            endInsertRows();
        }
    }
}

void CleanupItemsModel::itemChanged(int position)
{
    // Positions outside the mapped range or the current list are ignored.
    if (position < 0 || position >= m_rowOfPosition.size() || position >= m_controller.items().size())
        return;
    const ScanCategory category = m_controller.items().at(position).category();
    // The child index is built from its row in the group and an id naming its category.
    const QModelIndex changed = createIndex(m_rowOfPosition.at(position), 0, idOf(category));
    Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole});
}

void CleanupItemsModel::everySelectionChanged()
{
    // One update per category covers all of its children; header rows show no check state and are
    // skipped.
    for (int row = 0; row < m_categories.size(); ++row) {
        const int count = int(m_groups.value(m_categories.at(row)).positions.size());
        if (count == 0)
            continue;
        const quintptr id = idOf(m_categories.at(row));
        Q_EMIT dataChanged(createIndex(0, 0, id), createIndex(count - 1, 0, id), {Qt::CheckStateRole});
    }
}

int CleanupItemsModel::categoryRow(ScanCategory category) const
{
    return int(m_categories.indexOf(category));
}

QModelIndex CleanupItemsModel::index(int row, int column, const QModelIndex &parent) const
{
    // Only column 0 and non-negative rows exist.
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < m_categories.size() ? createIndex(row, 0, quintptr(0)) : QModelIndex();
    // Item rows have no children.
    if (!isHeader(parent) || parent.row() >= m_categories.size())
        return {};
    const ScanCategory category = m_categories.at(parent.row());
    return row < m_groups.value(category).positions.size() ? createIndex(row, 0, idOf(category)) : QModelIndex();
}

QModelIndex CleanupItemsModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || isHeader(child))
        return {};
    // The header row is looked up afresh from the category, so it stays right after categories are
    // inserted before it.
    const int row = categoryRow(categoryOf(child.internalId()));
    return row >= 0 ? createIndex(row, 0, quintptr(0)) : QModelIndex();
}

int CleanupItemsModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_categories.size());
    if (!isHeader(parent) || parent.row() >= m_categories.size())
        return 0;
    return int(m_groups.value(m_categories.at(parent.row())).positions.size());
}

int CleanupItemsModel::columnCount(const QModelIndex &) const
{
    return 1;
}

std::optional<ScanCategory> CleanupItemsModel::category(const QModelIndex &index) const
{
    if (!index.isValid())
        return std::nullopt;
    if (isHeader(index))
        return index.row() < m_categories.size() ? std::optional(m_categories.at(index.row())) : std::nullopt;
    return categoryOf(index.internalId());
}

const FileItem *CleanupItemsModel::item(const QModelIndex &index) const
{
    if (!index.isValid() || isHeader(index))
        return nullptr;
    // Each step is bounds-checked: category from the id, row into the group, position into the
    // controller's list. A stale index gives nullptr instead of a wrong item.
    const auto group = m_groups.constFind(categoryOf(index.internalId()));
    if (group == m_groups.cend() || index.row() >= group->positions.size())
        return nullptr;
    const int position = group->positions.at(index.row());
    const QList<FileItem> &items = m_controller.items();
    return position < items.size() ? &items.at(position) : nullptr;
}

QModelIndex CleanupItemsModel::headerIndex(ScanCategory category) const
{
    const int row = categoryRow(category);
    return row >= 0 ? createIndex(row, 0, quintptr(0)) : QModelIndex();
}

QVariant CleanupItemsModel::data(const QModelIndex &index, int role) const
{
    const std::optional<ScanCategory> rowCategory = category(index);
    if (!rowCategory)
        return {};
    if (isHeader(index)) {
        // value() gives an empty group, with zero count and bytes, for a category that has none.
        const Group group = m_groups.value(*rowCategory);
        switch (role) {
        case Qt::DisplayRole:
            return ScanCategories::displayName(*rowCategory);
        case CategoryRole:
            return ScanCategories::rawValue(*rowCategory);
        case ItemCountRole:
            return qlonglong(group.positions.size());
        case TotalBytesRole:
            return qlonglong(group.bytes);
        default:
            return {};
        }
    }
    const FileItem *found = item(index);
    if (!found)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return found->url().section(QLatin1Char('/'), -1);
    case Qt::CheckStateRole:
        return found->isSelected() ? Qt::Checked : Qt::Unchecked;
    case PositionRole:
        // The flat list position that the controller's calls take.
        return m_groups.value(*rowCategory).positions.at(index.row());
    case CategoryRole:
        return ScanCategories::rawValue(*rowCategory);
    default:
        return {};
    }
}

bool CleanupItemsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !item(index))
        return false;
    // Any state other than Unchecked, PartiallyChecked included, asks for selection.
    const bool checked = value.toInt() != Qt::Unchecked;
    // Returns true whether or not the controller applies it; the shown state comes from
    // itemSelectionChanged.
    m_controller.setItemSelected(data(index, PositionRole).toInt(), checked);
    return true;
}

Qt::ItemFlags CleanupItemsModel::flags(const QModelIndex &index) const
{
    const FileItem *found = item(index);
    // Headers are enabled but not checkable; an invalid index gets no flags.
    if (!found)
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // Only labels that allow selection make the row checkable from the view.
    if (RiskLabels::isSelectable(found->riskLabel()))
        result |= Qt::ItemIsUserCheckable;
    return result;
}

void CleanupItemsModel::reveal(const QModelIndex &index) const
{
    // Only item rows can be revealed, by their list position.
    if (item(index))
        m_controller.reveal(data(index, PositionRole).toInt());
}

} // namespace halvane
