#include <QApplication>
#include <QSystemTrayIcon>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/HeadlessScheduledRun.h"
#include "HalvaneApp/MainWindow.h"
#include "HalvaneApp/MenuBarItem.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Platform/PreferencesStore.h"

int main(int argc, char *argv[])
{
    // Started by the launch agent: the scheduled cleanup alone, without a display.
    if (halvane::HeadlessScheduledRun::isRequested(argc, argv))
        return halvane::HeadlessScheduledRun::exec(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvane"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The window may close while the panel item stays; Quit ends the program.
    QApplication::setQuitOnLastWindowClosed(!QSystemTrayIcon::isSystemTrayAvailable());

    halvane::MainWindow window(halvane::AppState::shared(), halvane::LocalizationManager::shared(),
                              halvane::PreferencesStore::shared());
    halvane::MenuBarItem menuBarItem(halvane::AppState::shared(), halvane::LocalizationManager::shared());
    window.show();
    menuBarItem.show();
    return QApplication::exec();
}
