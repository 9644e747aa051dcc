#include "HalvaneApp/AppServices.h"

#include <QDir>
#include <QStorageInfo>

#include "HalvaneCore/Agent/AgentCoordinator.h"
#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"
#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/FileAccess/PermissionsManager.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/PreferencesStore.h"
#include "HalvaneCore/Scanner/ScanEventStream.h"
#include "HalvaneCore/Scanner/StorageScanner.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "HalvaneCore/Uninstaller/AppUninstallerEngine.h"

namespace halvane {

AppServices::DiskCapacity AppServices::systemHomeVolumeCapacity()
{
    QStorageInfo volume(QDir::homePath());
    if (!volume.isValid() || !volume.isReady())
        return {};
    DiskCapacity capacity;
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
        [](const QString &prompt, AIProvider provider, const QList<FileMetadataEntry> &sampleFiles) {
            return AgentCoordinator::shared().requestPlan(prompt, provider, sampleFiles);
        },
        [](const CleaningPlan &plan, const QList<FileItem> &candidates) {
            return PlanExecutor::shared().dryRun(plan, candidates);
        },
        [](const QList<PlanMatchResult> &rows, UndoJournal &journal, const QStringList &allowedRoots) {
            return PlanExecutor::shared().executeWithReport(rows, journal, allowedRoots);
        },
    };
}

} // namespace halvane
