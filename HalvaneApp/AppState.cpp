/*
 * Implements the shared screen state. The constructors seed the storage summary, and volumeSummary
 * builds a summary from the disk capacity, falling back to fixed figures where one is unknown.
 * Each setter stores its value and emits the matching signal, so the screens bound to it refresh.
 */
#include "HalvaneApp/AppState.h"

#include <algorithm>

namespace halvane {

AppState::AppState(QObject *parent)
    : AppState(emptySummary(), parent)
{
}

AppState::AppState(const StorageSummary &firstSummary, QObject *parent)
    : QObject(parent)
    , m_storageSummary(firstSummary)
{
}

StorageSummary AppState::emptySummary()
{
    // All six figures are zero and there is no category breakdown; this stands until a caller
    // supplies real volume figures.
    return StorageSummary(0, 0, 0, 0, 0, {});
}

StorageSummary AppState::volumeSummary(const AppServices::DiskCapacity &capacity, qint64 reclaimableBytes,
                                       qint64 lifetimeReclaimedBytes, QMap<ScanCategory, qint64> categoryBreakdown)
{
    // Example: an unknown total with 300 GB available gives a 1 TB total and 700 GB used. A free
    // figure above the total (total 100, free 150) clamps used to 0, not -50.
    const qint64 total = capacity.total.value_or(fallbackTotalBytes);
    const qint64 available = capacity.available.value_or(fallbackAvailableBytes);
    return StorageSummary(total, available, std::max<qint64>(total - available, 0), reclaimableBytes,
                          lifetimeReclaimedBytes, std::move(categoryBreakdown));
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

void AppState::setShowsMenuBarItem(bool shown)
{
    // Unlike the other setters, this one emits only on a real change, so the shell's listener does
    // not rewrite the preference when the same value is assigned again.
    if (m_showsMenuBarItem == shown)
        return;
    m_showsMenuBarItem = shown;
    Q_EMIT showsMenuBarItemChanged(shown);
}

} // namespace halvane
