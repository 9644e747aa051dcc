/*
 * Builds the production AppServices from the app's shared state objects and a long run of
 * callables. Each callable forwards to a process-wide core service: the scanner, duplicate finder,
 * uninstaller, folder organizer, agent, rule engine, scheduler, keychain or managed-folder store.
 * The arguments are positional, so their order must follow the order in which AppServices takes
 * them. The file also reads the home volume's size through QStorageInfo for the capacity callable.
 */
#include "HalvaneApp/AppServices.h"

#include <limits>

#include <QDir>
#include <QStorageInfo>

#include "HalvaneCore/Agent/AgentCoordinator.h"
#include "HalvaneCore/Agent/CandidateFileCollector.h"
#include "HalvaneCore/Agent/KeychainService.h"
#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"
#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/FileAccess/PermissionsManager.h"
#include "HalvaneCore/Organizer/FolderOrganizerEngine.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/PreferencesStore.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Platform/ProgramExecutable.h"
#include "HalvaneCore/Rules/RuleEngine.h"
#include "HalvaneCore/Scanner/ScanEventStream.h"
#include "HalvaneCore/Scanner/StorageScanner.h"
#include "HalvaneCore/Scheduling/LaunchAgentManager.h"
#include "HalvaneCore/Scheduling/ScheduleCoordinator.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "HalvaneCore/Uninstaller/AppUninstallerEngine.h"

namespace halvane {

// Each figure stays at DiskCapacity's default unless the volume is valid and ready and reports a
// non-negative value.
AppServices::DiskCapacity AppServices::systemHomeVolumeCapacity()
{
    // The volume measured is the one holding the home directory that QDir::homePath gives.
    QStorageInfo volume(QDir::homePath());
    if (!volume.isValid() || !volume.isReady())
        return {};
    DiskCapacity capacity;
    // The two figures are checked separately, so a readable total still comes back when the free
    // space cannot be read.
    if (const qint64 total = volume.bytesTotal(); total >= 0)
        capacity.total = total;
    if (const qint64 available = volume.bytesAvailable(); available >= 0)
        capacity.available = available;
    return capacity;
}

AppServices AppServices::system(AppState &appState, LocalizationManager &localization, DesktopServices &desktop,
                                AutoOrganizeController &autoOrganize)
{
    return AppServices{
        appState,
        localization,
        PreferencesStore::shared(),
        UndoJournal::shared(),
        Clock::system(),
        desktop,
        autoOrganize,
        [] { return QStringList(FileAccessService::shared().getManagedFolderURLs()); },
        [](const QStringList &folders, bool includeDeveloperCaches) {
            // Each shared() is called inside its lambda, so the service is reached when the
            // callable runs, not when AppServices is built. RemovalRun::trashMover() below is the
            // exception: it is called once, while this aggregate is built.
            return StorageScanner::shared().scan(folders, includeDeveloperCaches);
        },
        [](const QStringList &folders, DuplicateKeepStrategy strategy) {
            return DuplicateFinderEngine::shared().findDuplicates(folders, strategy);
        },
        [] { return AppUninstallerEngine::shared().listInstalledApps(); },
        [](const InstalledApp &app) { return AppUninstallerEngine::shared().findLeftovers(app); },
        RemovalRun::trashMover(),
        [](const QString &folder) { FileAccessService::shared().saveBookmark(folder); },
        // A link counts itself, also one whose target is gone: the scan found the link.
        [](const QString &path) { return FileSystem::isSymbolicLink(path) || FileSystem::exists(path); },
        &AppServices::systemHomeVolumeCapacity,
        [] { return PermissionsManager::shared().checkFullDiskAccess(); },
        [] { PermissionsManager::shared().openSystemSettings(); },
        // The folder organizer's.
        [](const QString &folder, int maxDepth) {
            return FolderOrganizerEngine::shared().discoverSubfolders(folder, maxDepth);
        },
        [](const QString &targetFolder, bool includeSubfolders, OrganizationStrategy strategy) {
            // Among the organizer calls, only analyzeFolder adds an argument of its own:
            // std::nullopt as the second.
            return FolderOrganizerEngine::shared().analyzeFolder(targetFolder, std::nullopt, includeSubfolders, strategy);
        },
        [](qsizetype groupIndex, const QString &newName, const QList<OrganizationCategoryGroup> &groups,
           const QString &destRoot) {
            return FolderOrganizerEngine::shared().updateCategory(groupIndex, newName, groups, destRoot);
        },
        [](const QList<OrganizationCategoryGroup> &groups, UndoJournal &journal, const QStringList &allowedRoots) {
            return FolderOrganizerEngine::shared().applyMoves(groups, journal, allowedRoots);
        },
        // The agent's.
        [](const QString &prompt, AIProvider provider, const QList<FileMetadataEntry> &sampleFiles) {
            return AgentCoordinator::shared().requestPlan(prompt, provider, sampleFiles);
        },
        [](const CleaningPlan &plan, const QList<FileItem> &candidates) {
            return PlanExecutor::shared().dryRun(plan, candidates);
        },
        [](const QList<PlanMatchResult> &rows, UndoJournal &journal, const QStringList &allowedRoots) {
            return PlanExecutor::shared().executeWithReport(rows, journal, allowedRoots);
        },
        [] { return RuleEngine::shared().getRules(); },
        [](const QUuid &id, bool isEnabled) { RuleEngine::shared().toggleRule(id, isEnabled); },
        [] { RuleEngine::shared().resetToDefaults(); },
        [](const QStringList &folders) {
            return CandidateFileCollector::collect(folders, std::numeric_limits<qsizetype>::max());
        },
        [](const QList<CleanupRule> &rules, const QList<FileItem> &candidates, const QStringList &allowedRoots) {
            return RuleEngine::shared().executeRules(rules, candidates, allowedRoots);
        },
        [] { return ScheduleCoordinator::shared().getSettings(); },
        [](const ScheduleSettings &settings) { return ScheduleCoordinator::shared().updateSettings(settings); },
        [](const ScheduleFrequency &frequency) {
            // A guessed path would install a schedule that never runs; the switch says it failed.
            const std::optional<QString> executable = ProgramExecutable::path();
            // The throw leaves the callable, so whoever calls it must be ready to catch
            // PlatformError. Without a path, install is never reached.
            if (!executable)
                throw PlatformError(QStringLiteral("The program's own location cannot be read"));
            LaunchAgentManager::shared().install(*executable, frequency);
        },
        [] { LaunchAgentManager::shared().uninstall(); },
        [](const QString &account) { return KeychainService::shared().getKey(account); },
        [](const QString &key, const QString &account) { return KeychainService::shared().saveKey(key, account); },
        [](const QString &folder) { FileAccessService::shared().addManagedFolder(folder); },
        [](const QString &folder) { FileAccessService::shared().removeManagedFolder(folder); },
    };
}

} // namespace halvane
