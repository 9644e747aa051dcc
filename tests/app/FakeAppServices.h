/*
 * Test doubles for the app's services. FakeDesktop records the screens' requests and answers the
 * file manager through the event loop. FakeAppServices owns a mix of fakes and real core objects
 * and builds AppServices from them. The lambdas it hands out capture this and read the replaceable
 * function members at each call. They fall back to fixed answers or real helpers when a member is
 * empty. Because of that capture, a FakeAppServices has to outlive every AppServices taken from
 * it.
 */
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <QList>
#include <QMetaObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/AppState.h"
#include "HalvaneApp/AutoOrganize/AutoOrganizeController.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizeSettingsStore.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizer.h"
#include "HalvaneCore/Organizer/CategoryPreferencesStore.h"
#include "HalvaneCore/Organizer/FolderOrganizerEngine.h"
#include "HalvaneApp/Desktop/DesktopServices.h"
#include "HalvaneCore/Agent/OfflineHeuristicParser.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Rules/BuiltInRuleTemplates.h"
#include "HalvaneCore/Scanner/ScanEventStream.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/FakeTopicCategorizer.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/ManualClock.h"
#include "support/RecordingLoginItem.h"
#include "support/RecordingTrash.h"

namespace halvane::testing {

// A desktop that records what the screens ask of it and answers as the test says: the file
// manager answers later, as a bus reply would.
class FakeDesktop final : public DesktopServices
{
public:
    // Records the request, then queues the callback on the context's thread. The answer is copied
    // at call time, so changing fileManagerAnswers later does not alter a pending answer, and done
    // never runs before control returns to the event loop.
    void showItems(const QList<QUrl> &items, QObject *context, std::function<void(bool)> done) override
    {
        shown.append(items);
        QMetaObject::invokeMethod(
            context, [done = std::move(done), answer = fileManagerAnswers] { done(answer); }, Qt::QueuedConnection);
    }
    // Unlike showItems, this answers at once.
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
// moves nothing, a stand-still clock, preferences in memory, the fake desktop, an
// auto-organize controller over those (its passes walk the home's Desktop and Downloads: a
// test that runs one sets a temporary home), and core calls the test may replace. Plans come
// from the offline parser unless the test says otherwise, never from a service. Each call of
// services() hands out the same objects.
struct FakeAppServices
{
    // Defaults to the shared localization manager, but a test may pass its own.
    explicit FakeAppServices(LocalizationManager &language = LocalizationManager::shared())
        : localization(language)
    {
    }

    // Every reference points at a member, and the journal and clock are taken through
    // serviceJournal and serviceClock as they stand when this is called. Replacing those pointers
    // afterwards does not affect an AppServices already built.
    AppServices services()
    {
        return AppServices{
            appState,
            localization,
            preferences,
            *serviceJournal,
            *serviceClock,
            desktop,
            autoOrganize,
            [this] {
                // Copied under the lock because the managed-folder add and remove calls change
                // this list under the same lock, possibly from another thread.
                const std::lock_guard lock(mutex);
                return managedFolders;
            },
            [this](const QStringList &folders, bool includeDeveloperCaches) {
                // With no scan set, the stream reports completion at once with zero counts,
                // ignoring its stop token.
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
                // With no mover set, the given path is returned and nothing is moved.
                return moveToTrash ? moveToTrash(path, roots) : path;
            },
            [this](const QString &folder) {
                // Saved folders are only recorded when no saver is set.
                if (bookmarkSaver)
                    bookmarkSaver(folder);
                else
                    savedBookmarks.append(folder);
            },
            [this](const QString &path) { return !gone.contains(path); },
            [this] { return capacity; },
            [this] {
                // Counts every access check, then answers with hasAccess.
                ++accessChecks;
                return hasAccess;
            },
            [this] { ++settingsOpened; },
            // The folder organizer's: nothing to find until the test says.
            [this](const QString &folder, int maxDepth) {
                // The organizer defaults find nothing, echo the groups back unchanged, or report
                // an empty run stamped by the manual clock.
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
            // The agent's.
            [this](const QString &prompt, AIProvider provider, const QList<FileMetadataEntry> &sampleFiles) {
                // With no plan given, the offline parser answers, using whichever clock the
                // services hand out.
                return requestPlan ? requestPlan(prompt, provider, sampleFiles)
                                   : OfflineHeuristicParser(*serviceClock).parse(prompt);
            },
            [this](const CleaningPlan &plan, const QList<FileItem> &candidates) {
                // A fresh executor is built per call over trashMover, so a real dry run happens
                // against the Trash that moves nothing.
                return dryRunPlan ? dryRunPlan(plan, candidates)
                                  : PlanExecutor(trashMover, *serviceClock).dryRun(plan, candidates);
            },
            [this](const QList<PlanMatchResult> &rows, UndoJournal &runJournal, const QStringList &allowedRoots) {
                return executePlan ? executePlan(rows, runJournal, allowedRoots)
                                   : PlanExecutor(trashMover, *serviceClock).executeWithReport(rows, runJournal,
                                                                                               allowedRoots);
            },
            [this] {
                const std::lock_guard lock(mutex);
                calls.append(QStringLiteral("rules"));
                return storedRules;
            },
            [this](const QUuid &id, bool isEnabled) {
                const std::lock_guard lock(mutex);
                calls.append(QStringLiteral("toggleRule"));
                // Only the first rule with the id is changed; an unknown id changes nothing.
                for (CleanupRule &rule : storedRules) {
                    if (rule.id() == id) {
                        rule.setEnabled(isEnabled);
                        break;
                    }
                }
            },
            [this] {
                const std::lock_guard lock(mutex);
                calls.append(QStringLiteral("resetRules"));
                // Resets to the built-in defaults, built with the manual clock.
                storedRules = BuiltInRuleTemplates::defaultRules(clock);
            },
            [this](const QStringList &folders) {
                // note takes the lock itself, so it is called without holding it; std::mutex is
                // not recursive. The candidate function then runs outside the lock.
                note(QStringLiteral("ruleCandidates"));
                return ruleCandidates ? ruleCandidates(folders) : QList<FileItem>();
            },
            [this](const QList<CleanupRule> &rules, const QList<FileItem> &candidates, const QStringList &roots) {
                note(QStringLiteral("executeRules"));
                return executeRules ? executeRules(rules, candidates, roots)
                                    : PlanExecutionSummary(QUuid::createUuid(), 0, 0, clock.now());
            },
            [this] {
                const std::lock_guard lock(mutex);
                calls.append(QStringLiteral("scheduleSettings"));
                return storedSchedule;
            },
            [this](const ScheduleSettings &settings) {
                const std::lock_guard lock(mutex);
                calls.append(QStringLiteral("updateScheduleSettings"));
                storedSchedule = settings;
                return settings;
            },
            [this](const ScheduleFrequency &frequency) {
                // The call is noted before the installer runs, so an install that throws is still
                // recorded.
                note(QStringLiteral("install ") + frequency.displayName());
                if (installAgent)
                    installAgent(frequency);
            },
            [this] { note(QStringLiteral("uninstall")); },
            [this](const QString &account) -> std::optional<QString> {
                const std::lock_guard lock(mutex);
                calls.append(QStringLiteral("serviceKey ") + account);
                const auto found = keys.constFind(account);
                // An account with no stored key answers nullopt.
                return found == keys.cend() ? std::nullopt : std::optional(*found);
            },
            [this](const QString &key, const QString &account) {
                const std::lock_guard lock(mutex);
                calls.append(QStringLiteral("saveServiceKey ") + account);
                // When keys are refused, nothing is stored and false is returned, though the call
                // is still noted.
                if (keyringTakesKeys)
                    keys.insert(account, key);
                return keyringTakesKeys;
            },
            [this](const QString &folder) {
                // Noted before the adder runs, since the adder may throw. The default appends
                // without checking for duplicates.
                note(QStringLiteral("addManagedFolder"));
                if (folderAdder) {
                    folderAdder(folder);
                } else {
                    const std::lock_guard lock(mutex);
                    managedFolders.append(folder);
                }
            },
            [this](const QString &folder) {
                note(QStringLiteral("removeManagedFolder"));
                if (folderRemover) {
                    folderRemover(folder);
                } else {
                    const std::lock_guard lock(mutex);
                    // removeAll drops every occurrence of the folder.
                    managedFolders.removeAll(folder);
                }
            },
        };
    }

    void note(const QString &call)
    {
        const std::lock_guard lock(mutex);
        calls.append(call);
    }
    // Returns and clears the log in one locked step, so the next take sees only later calls.
    QStringList takeCalls()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }

    // Declared before the journal that stores its data in this directory, so it exists first and
    // is removed last.
    QTemporaryDir storage;
    AppState appState;
    LocalizationManager &localization;
    InMemoryPreferencesStore preferences;
    ManualClock clock;
    RecordingTrash trash;
    // Built over the recording Trash and the manual clock.
    UndoJournal journal{trash, clock, storage.path()};
    FakeDesktop desktop;
    AutoOrganizeSettingsStore autoOrganizeSettings{preferences};
    CategoryPreferencesStore categoryPreferences{preferences};
    FolderOrganizerEngine organizerEngine{categoryPreferences, clock};
    AutoOrganizer autoOrganizer{organizerEngine, std::make_shared<FakeTopicCategorizer>(), journal};
    RecordingLoginItem loginItem;
    AutoOrganizeController autoOrganize{autoOrganizeSettings, autoOrganizer, loginItem, clock, false};
    // The clock and the journal the services hand out; a test may give others.
    Clock *serviceClock = &clock;
    UndoJournal *serviceJournal = &journal;

    // The lambdas read and change this under the mutex; a test sets it directly before the
    // services are in use.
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
    // Access is denied until a test grants it.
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

    // The agent screen's: the real dry run and execution over the Trash that moves nothing,
    // unless the test gives its own.
    TrashMover trashMover{trash};
    std::function<CleaningPlan(const QString &, AIProvider, const QList<FileMetadataEntry> &)> requestPlan;
    std::function<QList<PlanMatchResult>(const CleaningPlan &, const QList<FileItem> &)> dryRunPlan;
    std::function<PlanExecutor::Execution(const QList<PlanMatchResult> &, UndoJournal &, const QStringList &)>
        executePlan;
    // The rules and settings screens'. Every call below is noted in calls, in order, from
    // whichever thread made it; the stored values are read and written under the mutex.
    std::mutex mutex;
    QStringList calls;
    QList<CleanupRule> storedRules;
    std::function<QList<FileItem>(const QStringList &)> ruleCandidates;
    std::function<PlanExecutionSummary(const QList<CleanupRule> &, const QList<FileItem> &, const QStringList &)>
        executeRules;
    ScheduleSettings storedSchedule;
    std::function<void(const ScheduleFrequency &)> installAgent; // may throw
    QHash<QString, QString> keys;
    // Lets a test make every key save fail.
    bool keyringTakesKeys = true;
    std::function<void(const QString &)> folderAdder; // may throw
    std::function<void(const QString &)> folderRemover;
};

} // namespace halvane::testing
