#include "HalvaneCore/Scheduling/ScheduleCoordinator.h"

#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/Foundation/CalendarDays.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/DirectoryEnumerator.h"
#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Platform/PreferencesStore.h"
#include "HalvaneCore/Platform/VolumeCapacity.h"
#include "HalvaneCore/Rules/RuleEngine.h"
#include "HalvaneCore/Rules/RuleRunner.h"
#include "HalvaneCore/Scanner/CategoryClassifier.h"
#include "HalvaneCore/Scanner/RiskEvaluator.h"
#include "HalvaneCore/Scheduling/ScheduleError.h"
#include "HalvaneCore/Scheduling/UserNotificationService.h"

namespace halvane {

namespace {

ScheduleSettings loadSettings(const PreferencesStore &preferences)
{
    const std::optional<QByteArray> data = preferences.data(ScheduleCoordinator::storageKey);
    if (!data)
        return ScheduleSettings();
    try {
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
    return m_settings;
}

ScheduleSettings ScheduleCoordinator::updateSettings(const ScheduleSettings &settings)
{
    const std::lock_guard lock(m_mutex);
    m_settings = settings;
    const std::optional<QDateTime> storedRun = loadSettings(m_preferences).lastRunDate();
    if (storedRun && (!settings.lastRunDate() || *storedRun > *settings.lastRunDate()))
        m_settings.setLastRunDate(storedRun);
    saveSettingsLocked();
    return m_settings;
}

bool ScheduleCoordinator::isRunDue(std::optional<qint64> currentFreeBytes)
{
    const ScheduleSettings settings = getSettings();
    if (!settings.isEnabled())
        return false;
    const ScheduleFrequency &frequency = settings.frequency();
    if (frequency.kind() == ScheduleFrequency::Kind::onLowDiskSpace && currentFreeBytes)
        return *currentFreeBytes < frequency.thresholdBytes();
    if (!settings.lastRunDate())
        return true;
    const std::optional<qint64> days = CalendarDays::wholeDays(*settings.lastRunDate(), m_clock.now());
    if (!days)
        return false;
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

    QList<CleanupRule> enabledRules = m_ruleEngine.getRules();
    enabledRules.removeIf([](const CleanupRule &rule) { return !rule.isEnabled(); });
    if (enabledRules.isEmpty())
        return emptySummary();

    const QStringList folders = m_fileAccessService.getManagedFolderURLs();
    const PlanExecutionSummary summary = ruleRunner.executeRules(enabledRules, collectCandidates(folders), folders);

    {
        const std::lock_guard lock(m_mutex);
        m_settings.setLastRunDate(m_clock.now());
        saveSettingsLocked();
    }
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
    return freeBytes && *freeBytes < settings.frequency().thresholdBytes();
}

QList<FileItem> ScheduleCoordinator::collectCandidates(const QStringList &folders) const
{
    const QDateTime now = m_clock.now();
    // Made once: the layout reads the environment and the user's folder settings.
    const HomeLayout layout = HomeLayout::current();
    QList<FileItem> candidates;
    for (const QString &folder : folders) {
        DirectoryEnumerator walk(folder);
        if (!walk.isOpen())
            continue;
        while (const std::optional<DirectoryEnumerator::Entry> entry = walk.next()) {
            // A folder has no size of its own (its contents are entries of their own).
            const qint64 size = entry->factsRead && !entry->isDirectory ? entry->size : 0;
            const QDateTime modified = entry->factsRead && entry->modified ? *entry->modified : now;
            const ScanCategory category =
                CategoryClassifier::classify(entry->path, size, modified, std::nullopt, layout);
            const RiskLabel risk =
                RiskEvaluator::evaluateRisk(category, entry->path, size, modified, std::nullopt, now);
            candidates.append(FileItem(Identifiers::makeRandom(), entry->path, entry->name, size, now, modified,
                                       std::nullopt, category, risk, std::nullopt, false));
        }
    }
    return candidates;
}

PlanExecutionSummary ScheduleCoordinator::emptySummary() const
{
    return PlanExecutionSummary(Identifiers::makeRandom(), 0, 0, m_clock.now());
}

void ScheduleCoordinator::saveSettingsLocked()
{
    m_preferences.setValue(storageKey, json::toBytes(m_settings.toJson()));
}

} // namespace halvane
