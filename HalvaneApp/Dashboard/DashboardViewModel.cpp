/*
 * Serves the overview screen's figures and actions from the shared AppState. Values are read from
 * it whenever they are asked for, and two of its signals are turned into the signals the view
 * listens to. The actions only change AppState's selected navigation or the Full Disk Access flag,
 * or call the optional callbacks from the services or the constructor. The static helpers map a
 * category's default risk to a badge word and colour, and a category to the screen its card opens.
 */
#include "HalvaneApp/Dashboard/DashboardViewModel.h"

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneCore/Models/RiskLabel.h"
#include "HalvaneCore/Models/StorageSummary.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"

namespace halvane {

DashboardViewModel::DashboardViewModel(const AppServices &services, std::function<void()> presentOnboarding,
                                       QObject *parent)
    : QObject(parent)
    , m_appState(services.appState)
    , m_presentOnboarding(std::move(presentOnboarding))
    , m_checkFullDiskAccess(services.checkFullDiskAccess)
    , m_openSystemSettings(services.openSystemSettings)
{
    // A signal-to-signal connection: the view learns of a new summary through the view-model
    // alone.
    connect(&m_appState, &AppState::storageSummaryChanged, this, &DashboardViewModel::summaryChanged);
    // The banner is shown exactly when access is missing.
    connect(&m_appState, &AppState::hasFullDiskAccessChanged, this,
            [this](bool hasAccess) { Q_EMIT permissionBannerChanged(!hasAccess); });
}

const StorageSummary &DashboardViewModel::summary() const
{
    return m_appState.storageSummary();
}

bool DashboardViewModel::showsPermissionBanner() const
{
    return !m_appState.hasFullDiskAccess();
}

qint64 DashboardViewModel::bytes(ScanCategory category) const
{
    return summary().categoryBreakdown().value(category, 0);
}

QString DashboardViewModel::formattedBytes(ScanCategory category) const
{
    return formattedByteCount(bytes(category));
}

QString DashboardViewModel::reclaimableText() const
{
    return summary().formattedReclaimable();
}

QString DashboardViewModel::lifetimeReclaimedText() const
{
    return summary().formattedLifetimeReclaimed();
}

QString DashboardViewModel::badgeWord(ScanCategory category)
{
    switch (ScanCategories::defaultRisk(category)) {
    case RiskLabel::safe:
        return QStringLiteral("Safe");
    case RiskLabel::review:
        return QStringLiteral("Review");
    case RiskLabel::manual:
        return QStringLiteral("Manual");
    }
    Q_UNREACHABLE();
}

QColor DashboardViewModel::badgeColor(ScanCategory category)
{
    // Only safe categories are green; review and manual categories share orange.
    return ScanCategories::defaultRisk(category) == RiskLabel::safe ? Palette::green() : Palette::orange();
}

AppNavigationItem DashboardViewModel::destination(ScanCategory category)
{
    switch (category) {
    case ScanCategory::appLeftovers:
        return AppNavigationItem::apps;
    case ScanCategory::duplicates:
        return AppNavigationItem::duplicates;
    // Every category except app leftovers and duplicates opens the cleanup screen.
    default:
        return AppNavigationItem::cleanup;
    }
}

void DashboardViewModel::appeared()
{
    // Without a check function the flag is left as it is, so the banner keeps its current state.
    if (m_checkFullDiskAccess)
        m_appState.setHasFullDiskAccess(m_checkFullDiskAccess());
}

void DashboardViewModel::scan()
{
    m_appState.setSelectedNavigation(AppNavigationItem::cleanup);
}

void DashboardViewModel::openCategory(ScanCategory category)
{
    m_appState.setSelectedNavigation(destination(category));
}

void DashboardViewModel::grantAccess()
{
    if (m_openSystemSettings)
        m_openSystemSettings();
}

void DashboardViewModel::learnMore()
{
    if (m_presentOnboarding)
        m_presentOnboarding();
}

} // namespace halvane
