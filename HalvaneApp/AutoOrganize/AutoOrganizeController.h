#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include "HalvaneCore/AutoOrganize/AutoOrganizeResult.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizeSettings.h"

namespace halvane {

class AutoOrganizeSettingsStore;
class AutoOrganizer;
class Clock;
class LoginItem;

// Drives auto-organize while the program runs with its window: holds the settings the
// menu bar item and the settings screen show and edit, keeps a repeating timer while
// auto-organize is on, runs one pass at a time through the auto-organizer, records the time
// and size of the last pass with a one-line status, and registers the program as a login
// item. The headless scheduled run does not use it.
//
// Lives on the main thread and is called there; a pass runs on the thread pool and its
// bookkeeping comes back to the main thread. Settings and login-item changes are small
// writes and happen on the main thread.
class AutoOrganizeController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AutoOrganizeController)

public:
    static constexpr std::chrono::milliseconds timerInterval{120'000};
    // The menu bar item's switch, and its button while idle and while a pass runs.
    static constexpr const char *switchTitle = "Keep Folders Tidy Automatically";
    static constexpr const char *organizeNowTitle = "Organize Now";
    static constexpr const char *organizingTitle = "Organizing\u2026";

    // Starts a timer that calls onFire on this thread every interval until what it returns
    // is destroyed. The default is a QTimer.
    using TimerFactory =
        std::function<std::unique_ptr<QObject>(std::chrono::milliseconds interval, std::function<void()> onFire)>;
    // A change to the settings, made in place.
    using SettingsChange = std::function<void(AutoOrganizeSettings &)>;

    // isAIAvailable: whether topic folders can be named on this machine, as shown by the
    // settings screen. The references must outlive the controller and every pass it starts.
    AutoOrganizeController(AutoOrganizeSettingsStore &settingsStore, AutoOrganizer &organizer, LoginItem &loginItem,
                           Clock &clock, bool isAIAvailable, TimerFactory makeTimer = {}, QObject *parent = nullptr);
    ~AutoOrganizeController() override;

    // Over the shared settings store, auto-organizer and login item, with the system clock and
    // timers; one per window process, made on the main thread.
    static std::unique_ptr<AutoOrganizeController> makeSystem();

    // The built-in settings until start() has loaded the stored ones.
    const AutoOrganizeSettings &settings() const { return m_settings; }
    bool isRunning() const { return m_isRunning; }
    // The outcome of the last pass, or of a failed launch-at-login change; never cleared.
    const std::optional<QString> &statusMessage() const { return m_statusMessage; }
    bool launchAtLoginEnabled() const { return m_launchAtLoginEnabled; }
    bool isAIAvailable() const { return m_isAIAvailable; }
    // The repeating timer exists exactly while auto-organize is on.
    bool hasTimer() const { return m_timer != nullptr; }
    // The menu bar item's button: organizingTitle while a pass runs, else organizeNowTitle.
    QString organizeButtonTitle() const;

    // Loads the stored settings, arms the timer when auto-organize is on and then runs one
    // pass at once. Called once, at a normal launch.
    void start();
    // Starts one pass over the kept folders; does nothing while a pass runs.
    void runNow();
    // Applies the change, shows it at once, stores it (the days brought into range) and
    // shows the stored value, re-arms or removes the timer. Switching auto-organize on
    // registers the login item unless it is one already, and runs one pass.
    void update(const SettingsChange &change);
    // Registers or unregisters the login item; a failure becomes the status message. The
    // switch then shows what the login item service reports.
    void setLaunchAtLogin(bool enabled);

    // "Everything is tidy." for nothing moved, else how many went to Recents and were sorted.
    static QString statusMessageFor(const AutoOrganizeResult &result);

Q_SIGNALS:
    void settingsChanged();
    void runningChanged(bool running);
    void statusMessageChanged();
    void launchAtLoginEnabledChanged(bool enabled);
    // A pass and its bookkeeping are over.
    void passFinished();

private:
    void rescheduleTimer();
    void finishPass(const AutoOrganizeResult &result);
    void setSettings(const AutoOrganizeSettings &settings);
    void setRunning(bool running);
    void setStatusMessage(const QString &message);
    void setLaunchAtLoginEnabled(bool enabled);

    AutoOrganizeSettingsStore &m_settingsStore;
    AutoOrganizer &m_organizer;
    LoginItem &m_loginItem;
    Clock &m_clock;
    const bool m_isAIAvailable;
    TimerFactory m_makeTimer;
    AutoOrganizeSettings m_settings;
    bool m_isRunning = false;
    std::optional<QString> m_statusMessage;
    bool m_launchAtLoginEnabled = false;
    std::unique_ptr<QObject> m_timer;
};

} // namespace halvane
