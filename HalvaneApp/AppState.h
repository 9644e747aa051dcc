#pragma once

#include <QList>
#include <QObject>

#include "HalvaneApp/AppNavigationItem.h"
#include "HalvaneApp/AppServices.h"
#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Models/StorageSummary.h"

namespace halvane {

// The state the main window's screens share: the screen shown, the last scan's items, the
// disk figures, the Full Disk Access flag and whether the panel item shows. Main thread
// only; the state itself stores nothing. The first disk figures are the home
// volume's, so the overview is right before any scan.
class AppState final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppState)

public:
    static constexpr qint64 fallbackTotalBytes = 1'000'000'000'000;
    static constexpr qint64 fallbackAvailableBytes = 200'000'000'000;

    // Starts with an all-zero summary.
    explicit AppState(QObject *parent = nullptr);
    explicit AppState(const StorageSummary &firstSummary, QObject *parent = nullptr);

    AppNavigationItem selectedNavigation() const { return m_selectedNavigation; }
    void setSelectedNavigation(AppNavigationItem item);

    bool isScanning() const { return m_isScanning; }
    void setScanning(bool scanning);

    const StorageSummary &storageSummary() const { return m_storageSummary; }
    void setStorageSummary(const StorageSummary &summary);

    const QList<FileItem> &scannedItems() const { return m_scannedItems; }
    void setScannedItems(const QList<FileItem> &items);

    bool hasFullDiskAccess() const { return m_hasFullDiskAccess; }
    void setHasFullDiskAccess(bool hasAccess);

    // Whether the item in the desktop's panel is shown; the application shell keeps the
    // choice in the preferences and shows or hides the item.
    bool showsMenuBarItem() const { return m_showsMenuBarItem; }
    void setShowsMenuBarItem(bool shown);

    static StorageSummary emptySummary();
    // The volume's figures (used is total less free, never below 0; an unknown figure takes
    // its fallback) with the given scan figures.
    static StorageSummary volumeSummary(const AppServices::DiskCapacity &capacity, qint64 reclaimableBytes = 0,
                                        qint64 lifetimeReclaimedBytes = 0,
                                        QMap<ScanCategory, qint64> categoryBreakdown = {});

Q_SIGNALS:
    void selectedNavigationChanged(halvane::AppNavigationItem item);
    void scanningChanged(bool scanning);
    void storageSummaryChanged();
    void scannedItemsChanged();
    void hasFullDiskAccessChanged(bool hasAccess);
    void showsMenuBarItemChanged(bool shown);

private:
    AppNavigationItem m_selectedNavigation = AppNavigationItem::overview;
    bool m_isScanning = false;
    StorageSummary m_storageSummary;
    QList<FileItem> m_scannedItems;
    bool m_hasFullDiskAccess = false;
    bool m_showsMenuBarItem = true;
};

} // namespace halvane
