#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Agent/AIProvider.h"
#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Agent/FileMetadataEntry.h"
#include "HalvaneCore/Agent/PlanExecutionSummary.h"
#include "HalvaneCore/Agent/PlanExecutor.h"
#include "HalvaneCore/Agent/PlanMatchResult.h"
#include "HalvaneCore/Duplicate/DuplicateGroup.h"
#include "HalvaneCore/Duplicate/DuplicateKeepStrategy.h"
#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Organizer/OrganizationCategoryGroup.h"
#include "HalvaneCore/Organizer/OrganizationStrategy.h"
#include "HalvaneCore/Rules/CleanupRule.h"
#include "HalvaneCore/Scheduling/ScheduleSettings.h"
#include "HalvaneCore/Storage/RemovalRun.h"
#include "HalvaneCore/Uninstaller/AppUninstallBundle.h"
#include "HalvaneCore/Uninstaller/InstalledApp.h"

namespace halvane {

class AppState;
class AutoOrganizeController;
class Clock;
class DesktopServices;
class LocalizationManager;
class PreferencesStore;
class ScanEventStream;
class UndoJournal;

// Everything the window's screens use of the core and the desktop, built once in main and
// handed down to every screen; a test builds one of fakes. Each screen takes what it needs
// from here and from nowhere else.
//
// The referenced objects outlive the window and every piece of work its screens start. The
// functions marked "thread pool" run off the main thread, possibly after the screen that
// started them is gone: they must not capture a screen.
struct AppServices
{
    // Capacity of the volume holding the home folder; each figure absent when unknown.
    struct DiskCapacity
    {
        std::optional<qint64> total;
        std::optional<qint64> available;
    };

    AppState &appState;
    LocalizationManager &localization;
    PreferencesStore &preferences;
    UndoJournal &journal;
    Clock &clock;
    DesktopServices &desktop;
    // Main thread: the auto-organize settings, passes and login item the panel item and the
    // settings screen show.
    AutoOrganizeController &autoOrganize;

    // Thread pool.
    std::function<QStringList()> managedFolders;
    std::function<std::unique_ptr<ScanEventStream>(const QStringList &folders, bool includeDeveloperCaches)> scan;
    std::function<QList<DuplicateGroup>(const QStringList &folders, DuplicateKeepStrategy strategy)> findDuplicates;
    std::function<QList<InstalledApp>()> listInstalledApps;
    std::function<AppUninstallBundle(const InstalledApp &app)> findLeftovers;
    RemovalRun::MoveToTrash moveToTrash;
    // Throws when the folder cannot be kept.
    std::function<void(const QString &folder)> saveBookmark;
    // Where the scan found an item and where a list shows it again: is it still there?
    std::function<bool(const QString &path)> exists;

    // Main thread.
    std::function<DiskCapacity()> homeVolumeCapacity;
    std::function<bool()> checkFullDiskAccess;
    std::function<void()> openSystemSettings;

    // The folder organizer's (thread pool): the sub-folders offered as scopes, a proposal for
    // a folder (its category folders placed directly inside it), a group renamed, and a
    // proposal carried out into the journal given.
    std::function<QList<QString>(const QString &folder, int maxDepth)> discoverSubfolders;
    std::function<QList<OrganizationCategoryGroup>(const QString &targetFolder, bool includeSubfolders,
                                                   OrganizationStrategy strategy)>
        analyzeFolder;
    std::function<QList<OrganizationCategoryGroup>(qsizetype groupIndex, const QString &newName,
                                                   const QList<OrganizationCategoryGroup> &groups,
                                                   const QString &destRoot)>
        updateCategory;
    std::function<PlanExecutionSummary(const QList<OrganizationCategoryGroup> &groups, UndoJournal &journal,
                                       const QStringList &allowedRoots)>
        applyMoves;

    // The agent screen's, all on the thread pool. The plan for a request never fails: the
    // offline parser answers when the chosen service cannot.
    std::function<CleaningPlan(const QString &prompt, AIProvider provider, const QList<FileMetadataEntry> &sampleFiles)>
        requestPlan;
    std::function<QList<PlanMatchResult>(const CleaningPlan &plan, const QList<FileItem> &candidates)> dryRunPlan;
    std::function<PlanExecutor::Execution(const QList<PlanMatchResult> &rows, UndoJournal &journal,
                                          const QStringList &allowedRoots)>
        executePlan;
    // The rules and settings screens'. Thread pool: the rule engine, the schedule and its
    // launch agent, the keyring, the managed folders.
    std::function<QList<CleanupRule>()> rules;
    std::function<void(const QUuid &id, bool isEnabled)> toggleRule;
    std::function<void()> resetRules;
    // Every entry of the folders, at any depth, as a rule run's candidates.
    std::function<QList<FileItem>(const QStringList &folders)> ruleCandidates;
    std::function<PlanExecutionSummary(const QList<CleanupRule> &rules, const QList<FileItem> &candidates,
                                       const QStringList &allowedRoots)>
        executeRules;
    std::function<ScheduleSettings()> scheduleSettings;
    // Returns what was stored: a run time a scheduled run stored meanwhile is kept.
    std::function<ScheduleSettings(const ScheduleSettings &settings)> updateScheduleSettings;
    // Writes and loads the launch agent for this program; throws when it is not running.
    std::function<void(const ScheduleFrequency &frequency)> installScheduleAgent;
    std::function<void()> uninstallScheduleAgent;
    std::function<std::optional<QString>(const QString &account)> serviceKey;
    // False when the keyring did not take the key; the earlier one is kept then.
    std::function<bool(const QString &key, const QString &account)> saveServiceKey;
    // Throws when the folder cannot be kept.
    std::function<void(const QString &folder)> addManagedFolder;
    std::function<void(const QString &folder)> removeManagedFolder;

    // The core's shared engines and stores, the home volume and the permissions manager.
    static AppServices system(AppState &appState, LocalizationManager &localization, DesktopServices &desktop,
                              AutoOrganizeController &autoOrganize);
    // The home volume's figures, as system() gives them.
    static DiskCapacity systemHomeVolumeCapacity();
};

} // namespace halvane
