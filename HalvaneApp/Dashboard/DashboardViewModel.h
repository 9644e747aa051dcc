#pragma once

#include <functional>

#include <QColor>
#include <QObject>
#include <QString>

#include "HalvaneApp/AppNavigationItem.h"
#include "HalvaneApp/AppServices.h"
#include "HalvaneCore/Models/ScanCategory.h"

namespace halvane {

class AppState;
class StorageSummary;

// The overview screen's state and actions. Every figure is read from AppState when asked;
// the screen writes only the selected destination and the Full Disk Access flag there.
// It starts no scan: the scan button and the category cards only switch screens.
class DashboardViewModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardViewModel)

public:
    // Of the services, the shared state, the permission check and the settings page.
    // presentOnboarding shows the onboarding sheet over the window; it may be empty.
    DashboardViewModel(const AppServices &services, std::function<void()> presentOnboarding,
                       QObject *parent = nullptr);

    const StorageSummary &summary() const;
    bool showsPermissionBanner() const;

    // The category's figure in the summary's breakdown, 0 when it has none.
    qint64 bytes(ScanCategory category) const;
    QString formattedBytes(ScanCategory category) const;
    QString reclaimableText() const;
    QString lifetimeReclaimedText() const;

    // The category's default risk as a fixed English word, and its colour.
    static QString badgeWord(ScanCategory category);
    static QColor badgeColor(ScanCategory category);
    // The screen a category's card opens.
    static AppNavigationItem destination(ScanCategory category);

    // The screen became visible: the only moment the permission is checked.
    void appeared();
    // Opens the cleanup screen; the scan itself is started there.
    void scan();
    void openCategory(ScanCategory category);
    // Opens the settings page; the permission is checked again only on the next appearance.
    void grantAccess();
    void learnMore();

Q_SIGNALS:
    void summaryChanged();
    void permissionBannerChanged(bool shown);

private:
    AppState &m_appState;
    std::function<void()> m_presentOnboarding;
    std::function<bool()> m_checkFullDiskAccess;
    std::function<void()> m_openSystemSettings;
};

} // namespace halvane
