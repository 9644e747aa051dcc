/*
 * Builds the main window and the panel item from the services. It sends the panel item's window
 * requests, and those of a second start, to MainWindow::bringForward. It ties the stored
 * panel-item preference to whether closing the window quits the program.
 */
#include "HalvaneApp/ApplicationShell.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Desktop/SingleInstance.h"
#include "HalvaneCore/Platform/PreferencesStore.h"

namespace halvane {

ApplicationShell::ApplicationShell(const AppServices &services, SingleInstance *instance, QObject *parent)
    : QObject(parent)
    , m_window(services)
    , m_menuBarItem(services.appState, services.localization, services.autoOrganize)
{
    connect(&m_menuBarItem, &MenuBarItem::windowRequested, &m_window, &MainWindow::bringForward);
    // With no single-instance object, only the panel item can bring the window back.
    if (instance)
        connect(instance, &SingleInstance::activationRequested, &m_window, &MainWindow::bringForward);

    PreferencesStore &preferences = services.preferences;
    AppState &appState = services.appState;
    const QString key = QString::fromLatin1(showMenuBarItemKey);
    appState.setShowsMenuBarItem(preferences.boolean(key).value_or(true));
    const auto quitWithTheWindowUnlessTheItemShows = [](bool shown) {
        // Even when the item is wanted, a missing system tray means it cannot appear, so the
        // program still quits with its last window.
        QApplication::setQuitOnLastWindowClosed(!(shown && QSystemTrayIcon::isSystemTrayAvailable()));
    };
    quitWithTheWindowUnlessTheItemShows(appState.showsMenuBarItem());
    // Connected after the initial load, so reading the stored value does not write it back. The
    // preferences object is captured by reference and must outlive this shell.
    connect(&appState, &AppState::showsMenuBarItemChanged, this,
            [&preferences, key, quitWithTheWindowUnlessTheItemShows](bool shown) {
                preferences.setValue(key, shown);
                quitWithTheWindowUnlessTheItemShows(shown);
            });
}

void ApplicationShell::show()
{
    m_window.show();
    m_menuBarItem.show();
}

} // namespace halvane
