#pragma once

#include <QMainWindow>

namespace halvane {

class AppState;
class LanguageMenu;
class LocalizationManager;
class MainContentView;
class PreferencesStore;

// The main window: the content view, at least 960 by 640, and the "Language" menu.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    static constexpr QSize minimumContentSize{960, 640};

    MainWindow(AppState &appState, LocalizationManager &localization, PreferencesStore &preferences,
               QWidget *parent = nullptr);

    MainContentView *contentView() const { return m_contentView; }
    LanguageMenu *languageMenu() const { return m_languageMenu; }

private:
    MainContentView *m_contentView = nullptr;
    LanguageMenu *m_languageMenu = nullptr;
};

} // namespace halvane
