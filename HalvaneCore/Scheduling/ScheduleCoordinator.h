#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include <QLatin1StringView>
#include <QList>
#include <QStringList>

#include "HalvaneCore/Agent/PlanExecutionSummary.h"
#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Scheduling/ScheduleSettings.h"

namespace halvane {

class Clock;
class FileAccessService;
class PreferencesStore;
class RuleEngine;
class RuleRunner;
class UserNotificationService;

// The user's schedule for automatic cleanups, and one scheduled run.
//
// The settings are kept as JSON (one data value) under storageKey in the preferences
// store, read once when the coordinator is made (absent or unreadable: the defaults, off)
// and written whole on every change. The window and a scheduled run each hold their own
// copy: a run time recorded by a scheduled run is seen by a window only after it starts
// again.
//
// Calls are serialized on the coordinator's lock, but a scheduled run holds it only to
// read and to record the settings: the settings screen is never kept waiting for the walk
// of the managed folders or the rule run.
class ScheduleCoordinator final
{
public:
    static constexpr QLatin1StringView storageKey{"HalvaneScheduleSettings"};

    // The bytes still free on the home volume; absent when they cannot be learnt.
    using FreeSpaceQuery = std::function<std::optional<qint64>()>;

    explicit ScheduleCoordinator(PreferencesStore &preferences, RuleEngine &ruleEngine,
                                 FileAccessService &fileAccessService, UserNotificationService &notificationService,
                                 const Clock &clock, FreeSpaceQuery homeVolumeFreeBytes);
    ScheduleCoordinator(const ScheduleCoordinator &) = delete;
    ScheduleCoordinator &operator=(const ScheduleCoordinator &) = delete;

    // Over the shared rule engine, folder-access service and notification service, the
    // user's preferences store, the system clock and the free space of the home folder's
    // volume; created on first use.
    static ScheduleCoordinator &shared();

    // A copy of the held settings, with the run time a scheduled run stored since when it is
    // newer; the rest of the preference is not read again.
    ScheduleSettings getSettings();
    // Replaces the held settings and writes them, and returns what was written. A scheduled
    // run records its time in the store from another process, and a screen hands back the
    // whole copy it loaded earlier: the stored run time wins when it is newer.
    ScheduleSettings updateSettings(const ScheduleSettings &settings);

    // Whether a run is due now: never while the schedule is off; for the low-space
    // frequency with a free-byte figure, when it is below the threshold; otherwise when
    // there was no run yet, or the whole days since the last one reach the frequency
    // (1, 7, 30; never for the low-space frequency without a figure).
    bool isRunDue(std::optional<qint64> currentFreeBytes);

    // One scheduled run, as the launch agent asks for it every interval.
    //
    // It runs nothing, and returns an empty summary, while the schedule is off, or for the
    // low-space frequency unless the home volume's free space is known to be below the
    // threshold (the agent starts the program every 15 minutes for that frequency). It
    // throws ScheduleError::storedRulesUnreadable, running nothing, when the stored rule list
    // could not be read. With no enabled rule it reads no folder and records nothing.
    //
    // Otherwise it collects every entry of the managed folders (files and folders; hidden
    // entries and the contents of packages left out) as classified, risk-labelled
    // candidates and hands them with the enabled rules, in stored order, and the managed
    // folders as allowed roots to ruleRunner. Its summary is the run's: the run time is
    // recorded in the settings held at that moment, and a notification tells the user when
    // at least one item was trashed or moved. An exception from ruleRunner is passed on,
    // with no run time recorded and no notification.
    PlanExecutionSummary executeScheduledRun(RuleRunner &ruleRunner);

private:
    bool scheduleAllowsRun(const ScheduleSettings &settings) const;
    PlanExecutionSummary emptySummary() const;
    void saveSettingsLocked();
    void takeNewerStoredRunLocked();

    PreferencesStore &m_preferences;
    RuleEngine &m_ruleEngine;
    FileAccessService &m_fileAccessService;
    UserNotificationService &m_notificationService;
    const Clock &m_clock;
    FreeSpaceQuery m_homeVolumeFreeBytes;
    std::mutex m_mutex;
    ScheduleSettings m_settings;
};

} // namespace halvane
