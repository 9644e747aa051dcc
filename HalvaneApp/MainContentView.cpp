/*
 * Lays out the main window's content: a splitter with a sidebar column, holding a title and a list
 * over SidebarModel, and a detail column holding one screen at a time. Navigation goes through
 * AppState in both directions. A change of the sidebar's current row sets selectedNavigation, and
 * selectedNavigationChanged calls showSelection. showSelection brings the sidebar in line and
 * replaces the detail widget. Each switch builds a new screen through detailView, while the single
 * CleanupController outlives those switches. Onboarding is presented when the content is shown,
 * until it has been completed.
 */
#include "HalvaneApp/MainContentView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QVBoxLayout>

#include "HalvaneApp/Agent/AgentChatView.h"
#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Cleanup/CleanupController.h"
#include "HalvaneApp/Cleanup/CleanupView.h"
#include "HalvaneApp/Dashboard/DashboardView.h"
#include "HalvaneApp/Duplicates/DuplicateFinderView.h"
#include "HalvaneApp/History/HistoryView.h"
#include "HalvaneApp/Onboarding/OnboardingView.h"
#include "HalvaneApp/Organizer/FolderOrganizerView.h"
#include "HalvaneApp/Onboarding/OnboardingViewModel.h"
#include "HalvaneApp/Privacy/PrivacySecurityView.h"
#include "HalvaneApp/Rules/RulesManagementView.h"
#include "HalvaneApp/Settings/SettingsView.h"
#include "HalvaneApp/Uninstaller/AppUninstallerView.h"
#include "HalvaneApp/PlaceholderPage.h"
#include "HalvaneApp/SidebarModel.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"
#include "HalvaneCore/Platform/PreferencesStore.h"

namespace halvane {

namespace {

constexpr int sidebarMinimumWidth = 200;

} // namespace

MainContentView::MainContentView(const AppServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_cleanup(new CleanupController(m_services, this))
    , m_sidebarModel(new SidebarModel(m_services.localization, this))
{
    auto *detailColumn = new QWidget(this);
    detailColumn->setAutoFillBackground(true);
    QPalette detailPalette = detailColumn->palette();
    detailPalette.setColor(QPalette::Window, Palette::contentBackground());
    detailColumn->setPalette(detailPalette);
    m_detailLayout = new QVBoxLayout(detailColumn);
    m_detailLayout->setContentsMargins(0, 0, 0, 0);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(makeSidebarColumn());
    splitter->addWidget(detailColumn);
    splitter->setStretchFactor(1, 1);
    // The columns start at 220 and 880 px; the stretch factor gives any extra width to the detail
    // column.
    splitter->setSizes({220, 880});

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(m_sidebar->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // The comparison ends the loop: showSelection sets the current row, which emits
                // currentChanged again with the item already selected.
                if (current.isValid() && SidebarModel::itemAt(current) != m_services.appState.selectedNavigation())
                    m_services.appState.setSelectedNavigation(SidebarModel::itemAt(current));
            });
    connect(&m_services.appState, &AppState::selectedNavigationChanged, this, &MainContentView::showSelection);
    connect(&m_services.localization, &LocalizationManager::currentLanguageChanged, this, &MainContentView::retitle);

    // The first screen is built from the navigation item AppState holds at startup.
    retitle();
    showSelection(m_services.appState.selectedNavigation());
}

QWidget *MainContentView::makeSidebarColumn()
{
    auto *column = new QWidget(this);
    // Collapsing is turned off on the splitter, so this width is the narrowest the sidebar can
    // get.
    column->setMinimumWidth(sidebarMinimumWidth);
    column->setAutoFillBackground(true);
    QPalette columnPalette = column->palette();
    columnPalette.setColor(QPalette::Window, Palette::sidebarBackground());
    columnPalette.setColor(QPalette::Base, Palette::sidebarBackground());
    column->setPalette(columnPalette);

    m_navigationTitle = new QLabel(column);
    m_navigationTitle->setFont(TextStyles::bold(TextStyles::title2()));

    m_sidebar = new QListView(column);
    m_sidebar->setModel(m_sidebarModel);
    m_sidebar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sidebar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setIconSize(QSize(18, 18));
    m_sidebar->setSpacing(2);
    m_sidebar->setFont(TextStyles::body());
    m_sidebar->setPalette(columnPalette);
    // Selected rows use the accent colour with white text; the focused row gets a 2 px focus-ring
    // border.
    m_sidebar->setStyleSheet(QStringLiteral(
        "QListView::item { padding: 5px 6px; border-radius: 6px; }"
        "QListView::item:selected { background: %1; color: white; }"
        "QListView::item:focus { border: 2px solid %2; }")
                                 .arg(Palette::accent().name(), Palette::focusRing().name()));

    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 16, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(m_navigationTitle);
    layout->addWidget(m_sidebar, 1);
    return column;
}

std::unique_ptr<QWidget> MainContentView::detailView(AppNavigationItem item)
{
    switch (item) {
    case AppNavigationItem::overview:
        // The dashboard is given a callback that presents onboarding.
        return std::make_unique<DashboardView>(m_services, [this] { presentOnboarding(); });
    case AppNavigationItem::cleanup:
        // The cleanup screen is given the shared controller.
        return std::make_unique<CleanupView>(*m_cleanup, m_services.localization);
    case AppNavigationItem::duplicates:
        return std::make_unique<DuplicateFinderView>(m_services);
    case AppNavigationItem::apps:
        return std::make_unique<AppUninstallerView>(m_services);
    case AppNavigationItem::organize:
        return std::make_unique<FolderOrganizerView>(m_services);
    case AppNavigationItem::agent:
        return std::make_unique<AgentChatView>(m_services);
    case AppNavigationItem::history:
        return std::make_unique<HistoryView>(m_services);
    case AppNavigationItem::privacy:
        return std::make_unique<PrivacySecurityView>(m_services);
    case AppNavigationItem::rules:
        return std::make_unique<RulesManagementView>(m_services);
    case AppNavigationItem::settings:
        return std::make_unique<SettingsView>(m_services);
    default:
        // A destination whose screen is not there yet gets a plain page.
        return std::make_unique<PlaceholderPage>(item, m_services.localization);
    }
}

void MainContentView::presentOnboarding()
{
    // Only one onboarding is presented while m_onboarding is set.
    if (!m_onboarding)
        m_onboarding = OnboardingView::present(window(), m_services);
}

void MainContentView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Every time the window's content appears until onboarding has been finished once.
    if (!m_services.preferences.boolean(QString::fromLatin1(OnboardingViewModel::completedOnboardingKey)).value_or(false))
        presentOnboarding();
}

QString MainContentView::navigationTitle() const
{
    return m_navigationTitle->text();
}

void MainContentView::showSelection(AppNavigationItem item)
{
    const QModelIndex index = m_sidebarModel->indexOf(item);
    // The current row is set only when it differs, so the sidebar's signal does not fire for
    // nothing.
    if (m_sidebar->currentIndex() != index)
        m_sidebar->setCurrentIndex(index);
    // Choosing the item already shown keeps its screen and that screen's state.
    if (m_detailItem == item)
        return;

    if (m_detail) {
        // Taken out of the layout before it is hidden and deleted, so the new screen takes its
        // place.
        m_detailLayout->removeWidget(m_detail);
        // Out of sight at once: it is deleted only when the event loop comes round.
        m_detail->hide();
        m_detail->deleteLater();
    }
    // Ownership passes to Qt: addWidget gives the widget the detail column as its parent.
    m_detail = detailView(item).release();
    m_detailLayout->addWidget(m_detail);
    m_detailItem = item;
}

void MainContentView::retitle()
{
    // The sidebar title is the localized app name.
    m_navigationTitle->setText(localized("app.name"));
}

} // namespace halvane
