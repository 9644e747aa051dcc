/*
 * Runs auto-organize passes in the window process. While the settings say on, a timer from the
 * injectable factory calls runNow every interval. Each pass runs on the thread pool with a
 * snapshot of the settings and the time, and its result is written into the settings store back on
 * the main thread. start() and update() leave the in-memory settings equal to what the store
 * returns after each write, re-arm the timer, and start a pass when auto-organize is on at launch
 * or has just been switched on. Login-item changes go through LoginItem, and the switch then shows
 * what LoginItem reports.
 */
#include "HalvaneApp/AutoOrganize/AutoOrganizeController.h"

#include <exception>

#include <QTimer>

#include "HalvaneApp/UI/BackgroundWork.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizeSettingsStore.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizer.h"
#include "HalvaneCore/AutoOrganize/TopicCategorizerFactory.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/LoginItem.h"

namespace halvane {

namespace {

// The default timer: a repeating QTimer with no parent, owned by the returned pointer, so
// destroying that pointer stops the firing. The timer is its own context object, so the connection
// dies with it.
std::unique_ptr<QObject> startMainLoopTimer(std::chrono::milliseconds interval, std::function<void()> onFire)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(interval);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(onFire));
    timer->start();
    return timer;
}

} // namespace

AutoOrganizeController::AutoOrganizeController(AutoOrganizeSettingsStore &settingsStore, AutoOrganizer &organizer,
                                               LoginItem &loginItem, Clock &clock, bool isAIAvailable,
                                               TimerFactory makeTimer, QObject *parent)
    : QObject(parent)
    , m_settingsStore(settingsStore)
    , m_organizer(organizer)
    , m_loginItem(loginItem)
    , m_clock(clock)
    , m_isAIAvailable(isAIAvailable)
    , m_makeTimer(makeTimer ? std::move(makeTimer) : TimerFactory(startMainLoopTimer))
    , m_settings(AutoOrganizeSettings::builtIn())
    , m_launchAtLoginEnabled(loginItem.isEnabled())
{
}

AutoOrganizeController::~AutoOrganizeController() = default;

std::unique_ptr<AutoOrganizeController> AutoOrganizeController::makeSystem()
{
    return std::make_unique<AutoOrganizeController>(AutoOrganizeSettingsStore::shared(), AutoOrganizer::shared(),
                                                    LoginItem::shared(), Clock::system(),
                                                    TopicCategorizerFactory::isOnDeviceModelAvailable());
}

QString AutoOrganizeController::organizeButtonTitle() const
{
    return QString::fromUtf8(m_isRunning ? organizingTitle : organizeNowTitle);
}

void AutoOrganizeController::start()
{
    // The stored settings replace the built-in ones first, so the timer and the first pass both
    // use what was saved.
    setSettings(m_settingsStore.get());
    rescheduleTimer();
    if (m_settings.isEnabled())
        runNow();
}

void AutoOrganizeController::runNow()
{
    // Checked and set with nothing in between: two callers never both start a pass.
    if (m_isRunning)
        return;
    setRunning(true);
    // The pass works on copies of the settings and the time, taken now, so edits made during the
    // pass do not affect it. The worker reaches no member of this controller.
    const AutoOrganizeSettings settings = m_settings;
    const QDateTime now = m_clock.now();
    // A pointer to the organizer, not to this; the organizer must outlive the pass, as the
    // constructor requires.
    AutoOrganizer *organizer = &m_organizer;
    BackgroundWork::run(
        this,
        [organizer, settings, now] {
            return organizer->run(settings.folderURLs(), settings.recentsDays(), settings.useAITopics(), now);
        },
        [this](const AutoOrganizeResult &result) { finishPass(result); },
        [this](const std::exception_ptr &failure) {
            // A pass reports its own failures in its counts; this is something else, and
            // must not leave auto-organize stuck as running.
            FailureReport::printLine(QStringLiteral("Auto-organize stopped: ") + FailureReport::describe(failure));
            setRunning(false);
            Q_EMIT passFinished();
        });
}

void AutoOrganizeController::finishPass(const AutoOrganizeResult &result)
{
    setRunning(false);
    // From the stored settings, not the pass's copy: a change made during the pass stays.
    AutoOrganizeSettings stored = m_settingsStore.get();
    stored.setLastRunDate(m_clock.now());
    // A pass that moved nothing keeps the earlier moved count, so the figure shown is that of the
    // last pass that moved something.
    if (result.totalMoved() >= 1)
        stored.setLastRunMovedCount(result.totalMoved());
    m_settingsStore.update(stored);
    // Re-read after writing, since the store can change the value it keeps; the controller then
    // shows exactly what was stored.
    setSettings(m_settingsStore.get());
    setStatusMessage(statusMessageFor(result));
    Q_EMIT passFinished();
}

void AutoOrganizeController::update(const SettingsChange &change)
{
    AutoOrganizeSettings changed = m_settings;
    change(changed);
    // Taken before setSettings replaces m_settings, so the off-to-on switch can be detected below.
    const bool wasEnabled = m_settings.isEnabled();
    // The change shows at once and is then replaced by the stored value. Because setSettings
    // ignores equal values, the second call emits only when the store altered the change.
    setSettings(changed);
    m_settingsStore.update(changed);
    setSettings(m_settingsStore.get());
    rescheduleTimer();
    // Only the off-to-on switch registers the login item and starts a pass. Any other change made
    // while on only re-arms the timer, which restarts its full period.
    if (m_settings.isEnabled() && !wasEnabled) {
        if (!m_launchAtLoginEnabled)
            setLaunchAtLogin(true);
        runNow();
    }
}

void AutoOrganizeController::setLaunchAtLogin(bool enabled)
{
    try {
        if (enabled)
            m_loginItem.registerItem();
        else
            m_loginItem.unregisterItem();
    } catch (const Error &error) {
        // The failure is shown as the status message. The flag below is refreshed either way, so
        // the switch falls back to the login item's real state.
        setStatusMessage(QStringLiteral("Couldn't change Launch at Login: ") + error.description()
                         + QStringLiteral(". You can add Sorrelby Mac in System Settings \u2192 General \u2192 Login "
                                          "Items."));
    }
    setLaunchAtLoginEnabled(m_loginItem.isEnabled());
}

QString AutoOrganizeController::statusMessageFor(const AutoOrganizeResult &result)
{
    // Example: 3 items to Recents and 5 sorted gives "Moved 3 new items to Recents and sorted 5.";
    // exactly 1 to Recents drops the plural s.
    if (result.totalMoved() == 0)
        return QStringLiteral("Everything is tidy.");
    return QStringLiteral("Moved %1 new item%2 to Recents and sorted %3. Undo anytime in History.")
        .arg(QString::number(result.movedToRecents()),
             result.movedToRecents() == 1 ? QString() : QStringLiteral("s"), QString::number(result.sorted()));
}

void AutoOrganizeController::rescheduleTimer()
{
    // Every call restarts the period.
    m_timer.reset();
    // The old timer is destroyed before a new one is made, so at most one is live, and the
    // interval counts from this call.
    if (m_settings.isEnabled())
        m_timer = m_makeTimer(timerInterval, [this] { runNow(); });
}

void AutoOrganizeController::setSettings(const AutoOrganizeSettings &settings)
{
    // The equality check keeps settingsChanged from firing on no-op writes, such as re-reading an
    // unchanged store.
    if (m_settings == settings)
        return;
    m_settings = settings;
    Q_EMIT settingsChanged();
}

void AutoOrganizeController::setRunning(bool running)
{
    if (m_isRunning == running)
        return;
    m_isRunning = running;
    Q_EMIT runningChanged(running);
}

void AutoOrganizeController::setStatusMessage(const QString &message)
{
    // No equality check here: setting the same message again still emits, so a repeated outcome is
    // announced again.
    m_statusMessage = message;
    Q_EMIT statusMessageChanged();
}

void AutoOrganizeController::setLaunchAtLoginEnabled(bool enabled)
{
    if (m_launchAtLoginEnabled == enabled)
        return;
    m_launchAtLoginEnabled = enabled;
    Q_EMIT launchAtLoginEnabledChanged(enabled);
}

} // namespace halvane
