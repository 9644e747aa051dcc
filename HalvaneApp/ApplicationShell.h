#pragma once

#include <QObject>

#include "HalvaneApp/MainWindow.h"
#include "HalvaneApp/MenuBarItem.h"

namespace halvane {

class SingleInstance;
struct AppServices;

// What a window process shows: the main window and the panel item, wired so that the
// window comes back (shown, raised, active) from the panel item, from its menu, and from a
// second start of the program. Whether the panel item shows is the user's choice, kept in
// the preferences; while it is hidden, closing the window ends the program, which could
// otherwise go on with nothing of it in sight.
class ApplicationShell final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApplicationShell)

public:
    // instance may be null (no session bus).
    explicit ApplicationShell(const AppServices &services, SingleInstance *instance, QObject *parent = nullptr);

    // The preference that keeps whether the panel item shows; absent means shown.
    static constexpr const char *showMenuBarItemKey = "HalvaneShowMenuBarItem";

    MainWindow &window() { return m_window; }
    MenuBarItem &menuBarItem() { return m_menuBarItem; }

    void show();

private:
    MainWindow m_window;
    MenuBarItem m_menuBarItem;
};

} // namespace halvane
