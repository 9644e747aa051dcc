/*
 * Builds the main window around the content view, adds the language menu and a window-wide Quit
 * action, and brings the window back to the front when asked.
 */
#include "HalvaneApp/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>

#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/Desktop/ApplicationIcons.h"
#include "HalvaneApp/LanguageMenu.h"
#include "HalvaneApp/MainContentView.h"
#include "HalvaneCore/Localization/Localized.h"

namespace halvane {

MainWindow::MainWindow(const AppServices &services, QWidget *parent)
    : QMainWindow(parent)
    , m_contentView(new MainContentView(services, this))
    , m_languageMenu(new LanguageMenu(services.localization, this))
    , m_quitAction(new QAction(QStringLiteral("Quit"), this))
{
    setWindowTitle(localized("app.name"));
    setWindowIcon(ApplicationIcons::program());
    setCentralWidget(m_contentView);
    menuBar()->addMenu(m_languageMenu);
    setMinimumSize(minimumContentSize);
    resize(1100, 720);

    // Quit is the window's as well as the panel item's: Ctrl+Q anywhere in the window.
    m_quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // WindowShortcut lets Ctrl+Q fire while any widget in this window has focus. The action
    // appears in no menu here, so addAction on the window is what makes the shortcut live.
    m_quitAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_quitAction);
    connect(m_quitAction, &QAction::triggered, this, [] { QCoreApplication::quit(); });
}

void MainWindow::bringForward()
{
    // showNormal restores a minimized window. A hidden or closed one only needs show().
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

} // namespace halvane
