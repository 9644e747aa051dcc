#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QMetaObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Desktop/DesktopServices.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Scanner/ScanEventStream.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/ManualClock.h"
#include "support/RecordingTrash.h"

namespace halvane::testing {

// A desktop that records what the screens ask of it and answers as the test says: the file
// manager answers later, as a bus reply would.
class FakeDesktop final : public DesktopServices
{
public:
    void showItems(const QList<QUrl> &items, QObject *context, std::function<void(bool)> done) override
    {
        shown.append(items);
        QMetaObject::invokeMethod(
            context, [done = std::move(done), answer = fileManagerAnswers] { done(answer); }, Qt::QueuedConnection);
    }
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return opensUrls;
    }

    bool fileManagerAnswers = true;
    bool opensUrls = true;
    QList<QList<QUrl>> shown;
    QList<QUrl> opened;
};

// The services of the window made of fakes: the shared state, a journal over a Trash that
// moves nothing, a stand-still clock, preferences in memory, the fake desktop, and core
// calls the test may replace. Each call of services() hands out the same objects.
struct FakeAppServices
{
    explicit FakeAppServices(LocalizationManager &language = LocalizationManager::shared())
        : localization(language)
    {
    }

    AppServices services()
    {
        return AppServices{
            appState,
            localization,
            preferences,
            *serviceJournal,
            *serviceClock,
            desktop,
            [this] { return managedFolders; },
            [this](const QStringList &folders, bool includeDeveloperCaches) {
                return scan ? scan(folders, includeDeveloperCaches)
                            : std::make_unique<ScanEventStream>([](std::stop_token, const ScanEventStream::Sink &sink) {
                                  sink(ScanEvent::completed(0, 0));
                              });
            },
            [this](const QStringList &folders, DuplicateKeepStrategy strategy) {
                return findDuplicates ? findDuplicates(folders, strategy) : QList<DuplicateGroup>();
            },
            [this] { return listInstalledApps ? listInstalledApps() : QList<InstalledApp>(); },
            [this](const InstalledApp &app) { return findLeftovers ? findLeftovers(app) : AppUninstallBundle(QUuid::createUuid(), app, {}); },
            [this](const QString &path, const std::optional<QStringList> &roots) {
                return moveToTrash ? moveToTrash(path, roots) : path;
            },
            [this](const QString &folder) {
                if (bookmarkSaver)
                    bookmarkSaver(folder);
                else
                    savedBookmarks.append(folder);
            },
            [this](const QString &path) { return !gone.contains(path); },
            [this] { return capacity; },
            [this] {
                ++accessChecks;
                return hasAccess;
            },
            [this] { ++settingsOpened; },
            // The folder organizer's: nothing to find until the test says.
            [this](const QString &folder, int maxDepth) {
                return discoverSubfolders ? discoverSubfolders(folder, maxDepth) : QList<QString>();
            },
            [this](const QString &target, bool includeSubfolders, OrganizationStrategy strategy) {
                return analyzeFolder ? analyzeFolder(target, includeSubfolders, strategy)
                                     : QList<OrganizationCategoryGroup>();
            },
            [this](qsizetype index, const QString &name, const QList<OrganizationCategoryGroup> &groups,
                   const QString &root) { return updateCategory ? updateCategory(index, name, groups, root) : groups; },
            [this](const QList<OrganizationCategoryGroup> &groups, UndoJournal &into, const QStringList &roots) {
                return applyMoves ? applyMoves(groups, into, roots)
                                  : PlanExecutionSummary(QUuid::createUuid(), 0, 0, clock.now());
            },
        };
    }

    QTemporaryDir storage;
    AppState appState;
    LocalizationManager &localization;
    InMemoryPreferencesStore preferences;
    ManualClock clock;
    RecordingTrash trash;
    UndoJournal journal{trash, clock, storage.path()};
    FakeDesktop desktop;
    // The clock and the journal the services hand out; a test may give others.
    Clock *serviceClock = &clock;
    UndoJournal *serviceJournal = &journal;

    QStringList managedFolders;
    std::function<std::unique_ptr<ScanEventStream>(const QStringList &, bool)> scan;
    std::function<QList<DuplicateGroup>(const QStringList &, DuplicateKeepStrategy)> findDuplicates;
    std::function<QList<InstalledApp>()> listInstalledApps;
    std::function<AppUninstallBundle(const InstalledApp &)> findLeftovers;
    RemovalRun::MoveToTrash moveToTrash;
    std::function<void(const QString &)> bookmarkSaver;
    QStringList savedBookmarks;
    QStringList gone; // paths the exists check says are no longer there
    AppServices::DiskCapacity capacity{500'000'000'000, 120'000'000'000};
    bool hasAccess = false;
    int accessChecks = 0;
    int settingsOpened = 0;

    // The folder organizer's.
    std::function<QList<QString>(const QString &, int)> discoverSubfolders;
    std::function<QList<OrganizationCategoryGroup>(const QString &, bool, OrganizationStrategy)> analyzeFolder;
    std::function<QList<OrganizationCategoryGroup>(qsizetype, const QString &, const QList<OrganizationCategoryGroup> &,
                                                   const QString &)>
        updateCategory;
    std::function<PlanExecutionSummary(const QList<OrganizationCategoryGroup> &, UndoJournal &, const QStringList &)>
        applyMoves;
};

} // namespace halvane::testing
