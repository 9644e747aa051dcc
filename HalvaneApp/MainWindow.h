#pragma once

#include <QMainWindow>

class QAction;

namespace halvane {

class LanguageMenu;
class MainContentView;
struct AppServices;

// The main window: the content view, at least 960 by 640, the "Language" menu, and Quit
// (Ctrl+Q) as a window-level action.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    static constexpr QSize minimumContentSize{960, 640};

    explicit MainWindow(const AppServices &services, QWidget *parent = nullptr);

    MainContentView *contentView() const { return m_contentView; }
    LanguageMenu *languageMenu() const { return m_languageMenu; }
    QAction *quitAction() const { return m_quitAction; }

    // Shows the window again, also when it was closed or minimized, raised and active.
    void bringForward();

private:
    MainContentView *m_contentView = nullptr;
    LanguageMenu *m_languageMenu = nullptr;
    QAction *m_quitAction = nullptr;
};

} // namespace halvane
