/*
 * Keeps the user's cleanup schedule as one JSON value in the preferences store and performs one
 * scheduled run against it. The constructor loads the settings once. getSettings and
 * updateSettings then work on that held copy under m_mutex, and each pulls in a newer run time
 * that another process stored. executeScheduledRun reads the settings through getSettings and lets
 * scheduleAllowsRun decide whether to go on. It then runs the enabled rules with no lock held, and
 * takes the lock again only to merge the stored settings, stamp the run time and write them back.
 * Every write goes through saveSettingsLocked, which callers reach only while holding m_mutex.
 */
#include "HalvaneCore/Scheduling/ScheduleCoordinator.h"

#include <limits>

#include "HalvaneCore/Agent/CandidateFileCollector.h"
#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/Foundation/CalendarDays.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Platform/PreferencesStore.h"
#include "HalvaneCore/Platform/VolumeCapacity.h"
#include "HalvaneCore/Rules/RuleEngine.h"
#include "HalvaneCore/Rules/RuleRunner.h"
#include "HalvaneCore/Scheduling/ScheduleError.h"
#include "HalvaneCore/Scheduling/UserNotificationService.h"

namespace halvane {

namespace {

// Falls back to the default settings (off, weekly, never run) both when the key holds nothing and
// when its bytes fail to parse as ScheduleSettings JSON. Callers therefore always get a usable
// value.
ScheduleSettings loadSettings(const PreferencesStore &preferences)
{
    const std::optional<QByteArray> data = preferences.data(ScheduleCoordinator::storageKey);
    if (!data)
        return ScheduleSettings();
    try {
        // Only halvane Error exceptions are caught here; anything else thrown while parsing passes
        // on to the caller.
        return ScheduleSettings::fromJson(json::objectFromBytes(*data));
    } catch (const Error &) {
        return ScheduleSettings();
    }
}

} // namespace

ScheduleCoordinator::ScheduleCoordinator(PreferencesStore &preferences, RuleEngine &ruleEngine,
                                         FileAccessService &fileAccessService,
                                         UserNotificationService &notificationService, const Clock &clock,
                                         FreeSpaceQuery homeVolumeFreeBytes)
    : m_preferences(preferences)
    , m_ruleEngine(ruleEngine)
    , m_fileAccessService(fileAccessService)
    , m_notificationService(notificationService)
    , m_clock(clock)
    , m_homeVolumeFreeBytes(std::move(homeVolumeFreeBytes))
    , m_settings(loadSettings(preferences))
{
}

// The function-local static is built on the first call, and C++ makes that first construction
// thread-safe. The lambda asks for the home folder's path at each query, not once.
ScheduleCoordinator &ScheduleCoordinator::shared()
{
    static ScheduleCoordinator coordinator(PreferencesStore::shared(), RuleEngine::shared(),
                                           FileAccessService::shared(), UserNotificationService::shared(),
                                           Clock::system(),
                                           [] { return VolumeCapacity::availableBytes(HomeFolder::path()); });
    return coordinator;
}

ScheduleSettings ScheduleCoordinator::getSettings()
{
    const std::lock_guard lock(m_mutex);
    // Merging here means a window also sees the time a scheduled run recorded in the store after
    // this coordinator was made.
    takeNewerStoredRunLocked();
    return m_settings;
}

ScheduleSettings ScheduleCoordinator::updateSettings(const ScheduleSettings &settings)
{
    const std::lock_guard lock(m_mutex);
    // The caller's copy is taken whole first, and the merge afterwards can only move lastRunDate
    // later. For example, a screen that loaded a run time of 09:00 and hands it back after a
    // scheduled run stored 10:00 keeps 10:00.
    m_settings = settings;
    takeNewerStoredRunLocked();
    saveSettingsLocked();
    return m_settings;
}

void ScheduleCoordinator::takeNewerStoredRunLocked()
{
    // A scheduled run is another process: it records its time in the store only.
    const std::optional<QDateTime> storedRun = loadSettings(m_preferences).lastRunDate();
    // A stored time replaces the held one only when the held one is absent or older. An absent
    // stored time never clears a held one.
    if (storedRun && (!m_settings.lastRunDate() || *storedRun > *m_settings.lastRunDate()))
        m_settings.setLastRunDate(storedRun);
}

bool ScheduleCoordinator::isRunDue(std::optional<qint64> currentFreeBytes)
{
    const ScheduleSettings settings = getSettings();
    if (!settings.isEnabled())
        return false;
    const ScheduleFrequency &frequency = settings.frequency();
    // A free-byte figure decides the low-space case alone, without looking at the last run. With a
    // 15 GB threshold (16106127360 bytes), 10 GB free is due and 20 GB is not.
    if (frequency.kind() == ScheduleFrequency::Kind::onLowDiskSpace && currentFreeBytes)
        return *currentFreeBytes < frequency.thresholdBytes();
    if (!settings.lastRunDate())
        return true;
    // When no whole-day count comes back, the run is reported as not due.
    const std::optional<qint64> days = CalendarDays::wholeDays(*settings.lastRunDate(), m_clock.now());
    if (!days)
        return false;
    // Each case compares whole days with a fixed count. Weekly with six days gives false and with
    // seven gives true. The low-space case reaches the final false.
    switch (frequency.kind()) {
    case ScheduleFrequency::Kind::daily:
        return *days >= 1;
    case ScheduleFrequency::Kind::weekly:
        return *days >= 7;
    case ScheduleFrequency::Kind::monthly:
        return *days >= 30;
    case ScheduleFrequency::Kind::onLowDiskSpace:
        break;
    }
    return false;
}

PlanExecutionSummary ScheduleCoordinator::executeScheduledRun(RuleRunner &ruleRunner)
{
    // The agent may outlive the schedule (an unload that failed), and for the low-space
    // frequency it starts the program every 15 minutes: the settings decide here.
    if (!scheduleAllowsRun(getSettings()))
        return emptySummary();
    // The templates shown in place of an unreadable list are not rules the user chose.
    if (m_ruleEngine.storedRulesAreUnreadable())
        throw ScheduleError(ScheduleError::Kind::storedRulesUnreadable);

    // Disabled rules are dropped from this copy; removeIf keeps the stored order of the rest.
    QList<CleanupRule> enabledRules = m_ruleEngine.getRules();
    enabledRules.removeIf([](const CleanupRule &rule) { return !rule.isEnabled(); });
    if (enabledRules.isEmpty())
        return emptySummary();

    // The same folder list serves both as the source of candidates and as the allowed roots passed
    // to ruleRunner. The largest qsizetype is passed as the collector's limit.
    const QStringList folders = m_fileAccessService.getManagedFolderURLs();
    const PlanExecutionSummary summary = ruleRunner.executeRules(
        enabledRules, CandidateFileCollector::collect(folders, std::numeric_limits<qsizetype>::max(), m_clock), folders);

    {
        // The run time is this run's to record; the rest may have been changed on a screen,
        // in another process, while the rules ran.
        const std::lock_guard lock(m_mutex);
        // Re-reads the stored settings only when something is stored, so changes saved elsewhere
        // during the run are kept. With nothing stored, the held copy is used.
        if (m_preferences.data(storageKey))
            m_settings = loadSettings(m_preferences);
        // The time is taken after the rules have finished, so it marks the end of the run.
        m_settings.setLastRunDate(m_clock.now());
        saveSettingsLocked();
    }
    // Called after the lock is released. The service itself skips the post when no item was
    // processed.
    m_notificationService.postCleanupSummary(summary.itemsProcessed(), summary.bytesReclaimed());
    return summary;
}

bool ScheduleCoordinator::scheduleAllowsRun(const ScheduleSettings &settings) const
{
    if (!settings.isEnabled())
        return false;
    if (settings.frequency().kind() != ScheduleFrequency::Kind::onLowDiskSpace)
        return true;
    const std::optional<qint64> freeBytes = m_homeVolumeFreeBytes();
    // An unknown free space counts as not below the threshold, so nothing runs.
    return freeBytes && *freeBytes < settings.frequency().thresholdBytes();
}

PlanExecutionSummary ScheduleCoordinator::emptySummary() const
{
    // Uses a fresh random identifier, two zeros and the current time, so every skipped run still
    // yields its own summary.
    return PlanExecutionSummary(Identifiers::makeRandom(), 0, 0, m_clock.now());
}

void ScheduleCoordinator::saveSettingsLocked()
{
    // Writes the whole settings object under storageKey, replacing what was stored.
    m_preferences.setValue(storageKey, json::toBytes(m_settings.toJson()));
}

} // namespace halvane
