/*
 * Builds the panel icon's context menu and keeps its texts and auto-organize controls in step with
 * AppState, the localization manager and the auto-organize controller through their change
 * signals. The constructor creates every action in menu order and wires the user's choices back
 * into the controller or AppState. It then calls retitle and showAutoOrganize once, so the first
 * display matches the current state before any signal arrives. The icon needs both show() and
 * AppState's showsMenuBarItem, and it appears only where a system tray exists. Clicks on the icon
 * and the Open Window entry both end in windowRequested.
 */
#include "HalvaneApp/MenuBarItem.h"

#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/AutoOrganize/AutoOrganizeController.h"
#include "HalvaneApp/Desktop/ApplicationIcons.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

MenuBarItem::MenuBarItem(AppState &appState, LocalizationManager &localization, AutoOrganizeController &autoOrganize,
                         QObject *parent)
    : QObject(parent)
    , m_appState(appState)
    , m_autoOrganize(autoOrganize)
    , m_menu(new QMenu)
    , m_trayIcon(new QSystemTrayIcon(this))
{
    m_name = m_menu->addAction(QString());
    m_name->setFont(TextStyles::headline());
    m_tagline = m_menu->addAction(QString());
    m_tagline->setFont(TextStyles::caption());
    m_menu->addSeparator();
    m_reclaimable = m_menu->addAction(QString());
    m_reclaimable->setFont(TextStyles::subheadline());
    // The three header lines are disabled, so they read as plain text and cannot be triggered.
    for (QAction *text : {m_name, m_tagline, m_reclaimable})
        text->setEnabled(false);
    m_menu->addSeparator();
    m_autoOrganizeSwitch = m_menu->addAction(QString::fromUtf8(AutoOrganizeController::switchTitle));
    m_autoOrganizeSwitch->setCheckable(true);
    // triggered, not toggled: only the user's choice is a change, not the switch following
    // the controller.
    connect(m_autoOrganizeSwitch, &QAction::triggered, this, [this](bool on) {
        // Writes the new checked state into the controller's settings through its update callback.
        m_autoOrganize.update([on](AutoOrganizeSettings &settings) { settings.setEnabled(on); });
    });
    m_organizeNow = m_menu->addAction(QString());
    connect(m_organizeNow, &QAction::triggered, this, [this] { m_autoOrganize.runNow(); });
    m_autoOrganizeStatus = m_menu->addAction(QString());
    m_autoOrganizeStatus->setFont(TextStyles::caption());
    m_autoOrganizeStatus->setEnabled(false);
    m_menu->addSeparator();
    m_scan = m_menu->addAction(QString());
    // This only changes the selection in AppState; it does not ask for the window itself.
    connect(m_scan, &QAction::triggered, this,
            [this] { m_appState.setSelectedNavigation(AppNavigationItem::cleanup); });
    QAction *openWindow = m_menu->addAction(QStringLiteral("Open Window"));
    connect(openWindow, &QAction::triggered, this, &MenuBarItem::windowRequested);
    QAction *quit = m_menu->addAction(QStringLiteral("Quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, [] { QCoreApplication::quit(); });

    m_trayIcon->setIcon(ApplicationIcons::program());
    // A click (or a double click, where the panel sends that) on the item itself.
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Context is left out, so a right click opens the context menu instead of the window.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick
            || reason == QSystemTrayIcon::MiddleClick)
            Q_EMIT windowRequested();
    });
    // The tooltip uses the fixed title constant, so it does not follow the interface language the
    // way the menu texts do.
    m_trayIcon->setToolTip(QString::fromLatin1(title));
    m_trayIcon->setContextMenu(m_menu);

    retitle();
    connect(&localization, &LocalizationManager::currentLanguageChanged, this, &MenuBarItem::retitle);
    connect(&m_appState, &AppState::storageSummaryChanged, this, &MenuBarItem::retitle);
    showAutoOrganize();
    connect(&m_autoOrganize, &AutoOrganizeController::settingsChanged, this, &MenuBarItem::showAutoOrganize);
    connect(&m_autoOrganize, &AutoOrganizeController::statusMessageChanged, this, &MenuBarItem::showAutoOrganize);
    connect(&m_autoOrganize, &AutoOrganizeController::runningChanged, this, &MenuBarItem::showAutoOrganize);
    connect(&m_appState, &AppState::showsMenuBarItemChanged, this, &MenuBarItem::followVisibility);
}

MenuBarItem::~MenuBarItem()
{
    delete m_menu; // a context menu is not owned by its tray icon
}

void MenuBarItem::show()
{
    m_shown = true;
    followVisibility();
}

bool MenuBarItem::isShown() const
{
    return m_shown && m_appState.showsMenuBarItem();
}

void MenuBarItem::followVisibility()
{
    // Before show() the window process is still being put together: nothing appears yet.
    m_trayIcon->setVisible(isShown() && QSystemTrayIcon::isSystemTrayAvailable());
}

void MenuBarItem::showAutoOrganize()
{
    // setChecked does not emit triggered, so mirroring the settings here never writes them back.
    m_autoOrganizeSwitch->setChecked(m_autoOrganize.settings().isEnabled());
    m_organizeNow->setText(m_autoOrganize.organizeButtonTitle());
    // Organize Now is disabled while a pass is running.
    m_organizeNow->setEnabled(!m_autoOrganize.isRunning());
    const std::optional<QString> &status = m_autoOrganize.statusMessage();
    m_autoOrganizeStatus->setText(status.value_or(QString()));
    // While the controller has no message, the status line is hidden rather than shown empty.
    m_autoOrganizeStatus->setVisible(status.has_value());
}

void MenuBarItem::retitle()
{
    m_name->setText(localized("app.name"));
    m_tagline->setText(localized("app.tagline"));
    m_reclaimable->setText(localized("dashboard.reclaimable_now") + QStringLiteral(": ")
                           + m_appState.storageSummary().formattedReclaimable());
    m_scan->setText(localized("action.scan"));
}

} // namespace halvane
