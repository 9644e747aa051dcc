/*
 * A flat list model whose rows are AppNavigationItems::allCases() in that order. data() turns a
 * row into its localized title, a symbol icon drawn in the accent colour, the item as an int, or
 * the bare symbol name. When the interface language changes, every row is reported changed for the
 * display role, so views re-read the titles without a model reset.
 */
#include "HalvaneApp/SidebarModel.h"

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneCore/Localization/LocalizationManager.h"

namespace halvane {

SidebarModel::SidebarModel(LocalizationManager &localization, QObject *parent)
    : QAbstractListModel(parent)
{
    connect(&localization, &LocalizationManager::currentLanguageChanged, this, [this] {
        // One signal covers rows 0 through rowCount() - 1. Only the display role is named because
        // the title is the value that follows the language.
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
    });
}

int SidebarModel::rowCount(const QModelIndex &parent) const
{
    // Any valid parent has no children, which keeps the model a single flat level.
    return parent.isValid() ? 0 : static_cast<int>(AppNavigationItems::allCases().size());
}

QVariant SidebarModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AppNavigationItem item = itemAt(index);
    switch (role) {
    case Qt::DisplayRole:
        return AppNavigationItems::localizedTitle(item);
    case Qt::DecorationRole:
        return SymbolIcons::icon(AppNavigationItems::systemImage(item), Palette::accent(), Qt::white);
    case ItemRole:
        return static_cast<int>(item);
    case SymbolRole:
        return AppNavigationItems::systemImage(item);
    default:
        return {};
    }
}

// Static because it needs only the row. The row must lie within allCases(), since nothing here
// checks the range.
AppNavigationItem SidebarModel::itemAt(const QModelIndex &index)
{
    return AppNavigationItems::allCases().at(index.row());
}

QModelIndex SidebarModel::indexOf(AppNavigationItem item) const
{
    // An item missing from allCases() gives indexOf -1, and index(-1) returns an invalid
    // QModelIndex.
    return index(static_cast<int>(AppNavigationItems::allCases().indexOf(item)));
}

} // namespace halvane
