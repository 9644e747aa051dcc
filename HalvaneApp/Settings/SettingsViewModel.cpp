/*
 * Backs the settings screen: it reads the managed folders, the two service keys and the schedule
 * off the main thread, saves typed keys to the keyring, and passes language, panel-item, login and
 * auto-organize choices straight to the shared services. Folder adds and removes go into a queue
 * and run one at a time, with a single reload once the queue is empty. Every folder read takes a
 * new number from `m_folderReading`, and a result is shown only if its number is still the latest,
 * so a slow read cannot overwrite a newer list.
 */
#include "HalvaneApp/Settings/SettingsViewModel.h"

#include <exception>
#include <tuple>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/AutoOrganize/AutoOrganizeController.h"
#include "HalvaneApp/UI/BackgroundWork.h"
#include "HalvaneCore/Agent/AgentCoordinator.h"
#include "HalvaneCore/Foundation/DateFormatter.h"
#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Platform/HomeLayout.h"

namespace halvane {

namespace {

// What one background read hands back to the main thread; a key that is absent is later shown as
// an empty field.
struct Loaded
{
    QStringList folders;
    std::optional<QString> anthropicKey;
    std::optional<QString> openAIKey;
    ScheduleSettings schedule;
};

} // namespace

SettingsViewModel::SettingsViewModel(const AppServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_autoOrganize(services.autoOrganize)
    , m_schedule(services)
{
}

// Turns a provider into its keyring account name; the heuristic planner gets an empty name, which
// `saveKey` takes as "nothing to save".
QString SettingsViewModel::account(AIProvider provider)
{
    switch (provider) {
    case AIProvider::anthropic:
        return QString(AgentCoordinator::anthropicAccount);
    case AIProvider::openAI:
        return QString(AgentCoordinator::openAIAccount);
    case AIProvider::heuristic:
        break;
    }
    return {};
}

// Any provider other than openAI, the heuristic one included, reads the Anthropic key.
const QString &SettingsViewModel::key(AIProvider provider) const
{
    return provider == AIProvider::openAI ? m_openAIKey : m_anthropicKey;
}

SettingsViewModel::KeySave SettingsViewModel::keySave(AIProvider provider) const
{
    return provider == AIProvider::openAI ? m_openAISave : m_anthropicSave;
}

// `KeySave::none` gives an empty string, so nothing is shown before the first save.
QString SettingsViewModel::keySaveText(AIProvider provider) const
{
    switch (keySave(provider)) {
    case KeySave::saved:
        return QStringLiteral("Saved to the keyring.");
    case KeySave::refused:
        return QStringLiteral("Not saved: the keyring did not take the key. The key stored before, if any, is "
                              "still the one used.");
    case KeySave::none:
        break;
    }
    return {};
}

// The worker captures only copies of the services and account names, never `this`. The folder list
// is kept only if no reload began after this read: if this call takes reading 3 and a finished
// folder change then takes 4, this result's folders are dropped, but its keys and schedule are
// still applied.
void SettingsViewModel::loadData()
{
    const AppServices services = m_services;
    const QString anthropic = account(AIProvider::anthropic);
    const QString openAI = account(AIProvider::openAI);
    const quint64 reading = ++m_folderReading;
    const quint64 scheduleChanges = m_schedule.changeCount();
    BackgroundWork::run(
        this,
        [services, anthropic, openAI] {
            // One read after the other; the keyring is asked off the main thread.
            Loaded loaded;
            loaded.folders = services.managedFolders();
            loaded.anthropicKey = services.serviceKey(anthropic);
            loaded.openAIKey = services.serviceKey(openAI);
            loaded.schedule = services.scheduleSettings();
            return loaded;
        },
        [this, reading, scheduleChanges](const Loaded &loaded) {
            // The signal below fires even when the folders were skipped; the list then stays as
            // the newer read left it.
            if (reading == m_folderReading)
                m_managedFolders = loaded.folders;
            // A loaded key replaces whatever the user had typed but not saved.
            m_anthropicKey = loaded.anthropicKey.value_or(QString());
            m_openAIKey = loaded.openAIKey.value_or(QString());
            // The change count is taken before the read and travels with the result to the
            // schedule section.
            m_schedule.setLoaded(loaded.schedule, scheduleChanges);
            Q_EMIT managedFoldersChanged();
            Q_EMIT keysChanged();
        },
        // None of the reads reports a failure.
        [](const std::exception_ptr &) {});
}

// Emits only on a real change, so setting the same provider again is silent.
void SettingsViewModel::setSelectedAIProvider(AIProvider provider)
{
    if (m_selectedAIProvider == provider)
        return;
    m_selectedAIProvider = provider;
    Q_EMIT selectedAIProviderChanged(provider);
}

// Only stores the typed text; nothing reaches the keyring until `saveKey`.
void SettingsViewModel::setKey(AIProvider provider, const QString &key)
{
    if (provider == AIProvider::heuristic)
        return;
    (provider == AIProvider::openAI ? m_openAIKey : m_anthropicKey) = key;
}

// The key is copied now, so edits made while the save runs are not part of it. A false result and
// a thrown exception both end as `refused`.
void SettingsViewModel::saveKey(AIProvider provider)
{
    const QString accountName = account(provider);
    if (accountName.isEmpty())
        return;
    const AppServices services = m_services;
    const QString typed = key(provider);
    BackgroundWork::run(
        this, [services, typed, accountName] { return services.saveServiceKey(typed, accountName); },
        [this, provider](bool saved) {
            (provider == AIProvider::openAI ? m_openAISave : m_anthropicSave) = saved ? KeySave::saved : KeySave::refused;
            Q_EMIT keySaveChanged(provider);
        },
        [this, provider](const std::exception_ptr &) {
            (provider == AIProvider::openAI ? m_openAISave : m_anthropicSave) = KeySave::refused;
            Q_EMIT keySaveChanged(provider);
        });
}

// The service's add function is captured by value, so the queued change does not depend on
// `m_services` later.
void SettingsViewModel::addManagedFolder(const QString &folder)
{
    changeFolders([add = m_services.addManagedFolder, folder] { add(folder); },
                  QStringLiteral("The folder could not be added. "));
}

void SettingsViewModel::removeManagedFolder(const QString &folder)
{
    changeFolders([remove = m_services.removeManagedFolder, folder] { remove(folder); },
                  QStringLiteral("The folder could not be removed. "));
}

// A new change clears any earlier error. It is started only when it is alone in the queue;
// otherwise the change ahead of it will start it when it finishes.
void SettingsViewModel::changeFolders(std::function<void()> change, const QString &failure)
{
    setFolderError(std::nullopt);
    m_folderChanges.append({std::move(change), failure});
    if (m_folderChanges.size() == 1)
        startNextFolderChange();
}

// Adding A and then quickly removing B runs A, then B, and only after B does one reload happen. If
// a change fails, its error is set and the queue still moves on. The head stays in the queue until
// `finished` removes it, which is why the failure handler can still read its message.
void SettingsViewModel::startNextFolderChange()
{
    const auto finished = [this] {
        m_folderChanges.removeFirst();
        if (!m_folderChanges.isEmpty())
            startNextFolderChange();
        else
            reloadFolders();
    };
    BackgroundWork::run(
        this, m_folderChanges.first().change, finished,
        [this, finished](const std::exception_ptr &error) {
            setFolderError(m_folderChanges.first().failure + FailureReport::describe(error));
            finished();
        });
}

// A read that fails leaves the shown list as it was.
void SettingsViewModel::reloadFolders()
{
    const AppServices services = m_services;
    const quint64 reading = ++m_folderReading;
    BackgroundWork::run(
        this, [services] { return services.managedFolders(); },
        [this, reading](const QStringList &folders) { showFolders(reading, folders); },
        [](const std::exception_ptr &) {});
}

// Drops any result whose number is no longer the latest.
void SettingsViewModel::showFolders(quint64 reading, const QStringList &folders)
{
    if (reading != m_folderReading)
        return;
    m_managedFolders = folders;
    Q_EMIT managedFoldersChanged();
}

// Emits nothing when the error is unchanged, including when `std::nullopt` is set twice.
void SettingsViewModel::setFolderError(std::optional<QString> error)
{
    if (m_folderError == error)
        return;
    m_folderError = std::move(error);
    Q_EMIT folderErrorChanged();
}

AppLanguage SettingsViewModel::currentLanguage() const
{
    return m_services.localization.currentLanguage();
}

void SettingsViewModel::setLanguage(AppLanguage language)
{
    m_services.localization.setLanguage(language);
}

bool SettingsViewModel::showsMenuBarItem() const
{
    return m_services.appState.showsMenuBarItem();
}

void SettingsViewModel::setShowsMenuBarItem(bool shown)
{
    m_services.appState.setShowsMenuBarItem(shown);
}

bool SettingsViewModel::launchAtLoginEnabled() const
{
    return m_autoOrganize.launchAtLoginEnabled();
}

void SettingsViewModel::setLaunchAtLogin(bool enabled)
{
    m_autoOrganize.setLaunchAtLogin(enabled);
}

// Offers three fixed home folders, each resolved by the current home layout (for example
// "~/Downloads"), with the English folder name as its title.
QList<SettingsViewModel::FolderChoice> SettingsViewModel::autoOrganizeFolderChoices()
{
    const HomeLayout layout = HomeLayout::current();
    QList<FolderChoice> choices;
    for (const char *name : {"Desktop", "Downloads", "Documents"}) {
        const QString title = QString::fromLatin1(name);
        choices.append({layout.resolve(QStringLiteral("~/") + title), title});
    }
    return choices;
}

bool SettingsViewModel::isWatched(const QString &folderPath) const
{
    return m_autoOrganize.settings().folderPaths().contains(folderPath);
}

// Every copy of the path is removed first. Turning on a folder that is already watched therefore
// moves it to the end without making a duplicate, and turning it off removes all of its copies.
void SettingsViewModel::applyWatched(AutoOrganizeSettings &settings, const QString &folderPath, bool watched)
{
    QStringList paths = settings.folderPaths();
    paths.removeAll(folderPath);
    if (watched)
        paths.append(folderPath);
    settings.setFolderPaths(paths);
}

void SettingsViewModel::setWatched(const QString &folderPath, bool watched)
{
    m_autoOrganize.update(
        [folderPath, watched](AutoOrganizeSettings &settings) { applyWatched(settings, folderPath, watched); });
}

void SettingsViewModel::setAutoOrganizeEnabled(bool enabled)
{
    m_autoOrganize.update([enabled](AutoOrganizeSettings &settings) { settings.setEnabled(enabled); });
}

void SettingsViewModel::setRecentsDays(int days)
{
    m_autoOrganize.update([days](AutoOrganizeSettings &settings) { settings.setRecentsDays(days); });
}

void SettingsViewModel::setUseAITopics(bool useAITopics)
{
    m_autoOrganize.update([useAITopics](AutoOrganizeSettings &settings) { settings.setUseAITopics(useAITopics); });
}

void SettingsViewModel::organizeNow()
{
    m_autoOrganize.runNow();
}

// False while a run is going or while no folder is watched.
bool SettingsViewModel::canOrganizeNow() const
{
    return !m_autoOrganize.isRunning() && !m_autoOrganize.settings().folderPaths().isEmpty();
}

// For example, 1 gives "1 day", while 0 or 2 gives "days".
QString SettingsViewModel::recentsDaysText() const
{
    const int days = m_autoOrganize.settings().recentsDays();
    return QStringLiteral("Keep new files in Recents for %1 day%2").arg(days).arg(days == 1 ? QString() : QStringLiteral("s"));
}

// Shows "Never" until the first run date has been recorded.
QString SettingsViewModel::lastCheckedText() const
{
    const std::optional<QDateTime> &last = m_autoOrganize.settings().lastRunDate();
    return QStringLiteral("Last checked: ") + (last ? DateFormatter::shortDateShortTime(*last) : QStringLiteral("Never"));
}

} // namespace halvane
