#include <QApplication>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/MainWindow.h"
#include "HalvaneCore/Localization/LocalizationManager.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvane"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    halvane::MainWindow window(halvane::AppState::shared(), halvane::LocalizationManager::shared());
    window.show();
    return QApplication::exec();
}
