#include <QApplication>
#include <QThreadPool>

#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/ApplicationShell.h"
#include "HalvaneApp/AppState.h"
#include "HalvaneApp/AutoOrganize/AutoOrganizeController.h"
#include "HalvaneApp/Desktop/ApplicationIcons.h"
#include "HalvaneApp/Desktop/SessionDesktopServices.h"
#include "HalvaneApp/Desktop/SingleInstance.h"
#include "HalvaneApp/HeadlessScheduledRun.h"
#include "HalvaneCore/Localization/LocalizationManager.h"

int main(int argc, char *argv[])
{
    // Started by the launch agent: the scheduled cleanup alone, without a display.
    if (halvane::HeadlessScheduledRun::isRequested(argc, argv))
        return halvane::HeadlessScheduledRun::exec(argc, argv);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvane"));
    QApplication::setDesktopFileName(QStringLiteral("halvane"));
    QApplication::setWindowIcon(halvane::ApplicationIcons::program());
    QApplication::setStyle(QStringLiteral("Fusion"));

    // A second start brings the running window forward and leaves.
    halvane::SingleInstance instance;
    if (instance.claim() == halvane::SingleInstance::Role::another)
        return 0;

    halvane::AppState appState(halvane::AppState::volumeSummary(halvane::AppServices::systemHomeVolumeCapacity()));
    halvane::SessionDesktopServices desktop;
    // Made before the window and gone only after the passes it started have ended.
    const std::unique_ptr<halvane::AutoOrganizeController> autoOrganize = halvane::AutoOrganizeController::makeSystem();
    const halvane::AppServices services =
        halvane::AppServices::system(appState, halvane::LocalizationManager::shared(), desktop, *autoOrganize);

    int status = 0;
    {
        // The window may close while the panel item stays (the shell decides); Quit ends the
        // program.
        halvane::ApplicationShell shell(services, &instance);
        shell.show();
        autoOrganize->start();
        status = QApplication::exec();
    }
    // Work the screens started (a clean that journals every item it moves) ends before the
    // services it uses go.
    QThreadPool::globalInstance()->waitForDone();
    return status;
}
