#include "HalvaneApp/MainWindow.h"

#include <QMenuBar>

#include "HalvaneApp/LanguageMenu.h"
#include "HalvaneApp/MainContentView.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

MainWindow::MainWindow(AppState &appState, LocalizationManager &localization, PreferencesStore &preferences,
                       QWidget *parent)
    : QMainWindow(parent)
    , m_contentView(new MainContentView(appState, localization, preferences, this))
    , m_languageMenu(new LanguageMenu(localization, this))
{
    setWindowTitle(localized("app.name"));
    setCentralWidget(m_contentView);
    menuBar()->addMenu(m_languageMenu);
    setMinimumSize(minimumContentSize);
    resize(1100, 720);
}

} // namespace halvane
