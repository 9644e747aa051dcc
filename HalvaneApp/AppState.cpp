#include "HalvaneApp/AppState.h"

namespace halvane {

AppState::AppState(QObject *parent)
    : QObject(parent)
    , m_storageSummary(emptySummary())
{
}

AppState &AppState::shared()
{
    static AppState state;
    return state;
}

StorageSummary AppState::emptySummary()
{
    return StorageSummary(0, 0, 0, 0, 0, {});
}

// Observers are told of every assignment, as the screens bind to these fields.
void AppState::setSelectedNavigation(AppNavigationItem item)
{
    m_selectedNavigation = item;
    Q_EMIT selectedNavigationChanged(item);
}

void AppState::setScanning(bool scanning)
{
    m_isScanning = scanning;
    Q_EMIT scanningChanged(scanning);
}

void AppState::setStorageSummary(const StorageSummary &summary)
{
    m_storageSummary = summary;
    Q_EMIT storageSummaryChanged();
}

void AppState::setScannedItems(const QList<FileItem> &items)
{
    m_scannedItems = items;
    Q_EMIT scannedItemsChanged();
}

void AppState::setHasFullDiskAccess(bool hasAccess)
{
    m_hasFullDiskAccess = hasAccess;
    Q_EMIT hasFullDiskAccessChanged(hasAccess);
}

} // namespace halvane
