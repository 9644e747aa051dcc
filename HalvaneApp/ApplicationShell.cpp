#include "HalvaneApp/ApplicationShell.h"

#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/Desktop/SingleInstance.h"

namespace halvane {

ApplicationShell::ApplicationShell(const AppServices &services, SingleInstance *instance, QObject *parent)
    : QObject(parent)
    , m_window(services)
    , m_menuBarItem(services.appState, services.localization, services.autoOrganize)
{
    connect(&m_menuBarItem, &MenuBarItem::windowRequested, &m_window, &MainWindow::bringForward);
    if (instance)
        connect(instance, &SingleInstance::activationRequested, &m_window, &MainWindow::bringForward);
}

void ApplicationShell::show()
{
    m_window.show();
    m_menuBarItem.show();
}

} // namespace halvane
