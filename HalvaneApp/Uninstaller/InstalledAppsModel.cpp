/*
 * Keeps its own copy of the view-model's filtered applications and shows it as a flat list. Each
 * new listing or change of search text replaces the whole copy inside one model reset. Rows are
 * looked up by position in that copy, so a pointer returned by app() stays valid only until the
 * next reset.
 */
#include "HalvaneApp/Uninstaller/InstalledAppsModel.h"

#include "HalvaneApp/Uninstaller/AppUninstallerViewModel.h"

namespace halvane {

InstalledAppsModel::InstalledAppsModel(AppUninstallerViewModel &viewModel, QObject *parent)
    : QAbstractListModel(parent)
    , m_viewModel(viewModel)
    , m_shown(viewModel.filteredApps())
{
    // The replacement happens between begin and end of the reset, so views drop their indexes and
    // pointers before the copy changes.
    const auto refilter = [this] {
        beginResetModel();
        m_shown = m_viewModel.filteredApps();
        endResetModel();
    };
    connect(&m_viewModel, &AppUninstallerViewModel::appsChanged, this, refilter);
    connect(&m_viewModel, &AppUninstallerViewModel::searchTextChanged, this, refilter);
}

int InstalledAppsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no row has children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

const InstalledApp *InstalledAppsModel::app(const QModelIndex &index) const
{
    // A row past the end gives null. data, flags and uninstall all treat null as "no item".
    if (!index.isValid() || index.row() >= m_shown.size())
        return nullptr;
    return &m_shown.at(index.row());
}

QVariant InstalledAppsModel::data(const QModelIndex &index, int role) const
{
    const InstalledApp *found = app(index);
    if (!found)
        return {};
    if (role == Qt::DisplayRole)
        return found->name();
    if (role == Qt::ToolTipRole)
        return found->url();
    if (role == ButtonRole)
        return buttonText(*found);
    return {};
}

QString InstalledAppsModel::buttonText(const InstalledApp &app)
{
    return app.isSystemProtected() ? QStringLiteral("Protected") : QStringLiteral("Uninstall");
}

Qt::ItemFlags InstalledAppsModel::flags(const QModelIndex &index) const
{
    return app(index) ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void InstalledAppsModel::uninstall(const QModelIndex &index) const
{
    // Rows outside the list are ignored; the view-model gets a copy-free reference into the
    // current list.
    if (const InstalledApp *found = app(index))
        m_viewModel.prepareUninstall(*found);
}

} // namespace halvane
