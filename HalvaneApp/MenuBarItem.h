#pragma once

#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace halvane {

class AppState;
class AutoOrganizeController;
class LocalizationManager;

// The item in the desktop's panel: the program's name and tagline, the space a scan found
// reclaimable, the auto-organize switch with its "Organize Now" entry and the last pass's
// status, a way to the cleanup screen, a way back to the window, and Quit. Its texts follow
// the interface language, the storage summary and the auto-organize controller, whoever
// started a pass. Clicking the item itself asks for the window too: a closed window comes
// back from here.
class MenuBarItem final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuBarItem)

public:
    static constexpr const char *title = "Sorrelby Mac";

    MenuBarItem(AppState &appState, LocalizationManager &localization, AutoOrganizeController &autoOrganize,
                QObject *parent = nullptr);
    ~MenuBarItem() override;

    QMenu *menu() const { return m_menu; }
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    // Shows the item where the desktop has a panel for it, unless the user hid it; from then
    // on it follows AppState's showsMenuBarItem.
    void show();
    // Whether the item is up, or would be where the desktop has a panel for it.
    bool isShown() const;

Q_SIGNALS:
    void windowRequested();

private:
    void retitle();
    void showAutoOrganize();
    void followVisibility();

    AppState &m_appState;
    AutoOrganizeController &m_autoOrganize;
    QMenu *m_menu = nullptr;
    QSystemTrayIcon *m_trayIcon = nullptr;
    QAction *m_name = nullptr;
    QAction *m_tagline = nullptr;
    QAction *m_reclaimable = nullptr;
    QAction *m_autoOrganizeSwitch = nullptr;
    QAction *m_organizeNow = nullptr;
    QAction *m_autoOrganizeStatus = nullptr;
    QAction *m_scan = nullptr;
    bool m_shown = false;
};

} // namespace halvane
