#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/Rules/ScheduleSectionModel.h"
#include "HalvaneCore/Agent/AIProvider.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizeSettings.h"
#include "HalvaneCore/Localization/AppLanguage.h"

namespace halvane {

class AutoOrganizeController;

// The settings screen's state and actions: the managed folders (added and removed here),
// the two service keys and which one the provider picker shows, the schedule section's
// copy of the schedule, and the general and auto-organize settings, which belong to the
// localization manager, the application state and the auto-organize controller and are
// changed through them.
//
// Keyring, folder and schedule calls run on the thread pool; their answers come back on the
// main thread and are dropped when the view-model is gone. Keys are held only in memory
// and in the keyring: never logged, never written elsewhere.
class SettingsViewModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsViewModel)

public:
    // What became of the last press of a key's "Save".
    enum class KeySave { none, saved, refused };

    // One of the auto-organize section's offered folders.
    struct FolderChoice
    {
        QString path; // absolute, no trailing slash: the form kept in the settings
        QString name;
    };

    explicit SettingsViewModel(const AppServices &services, QObject *parent = nullptr);

    // The keyring account of an online service's key; empty for the offline planner.
    static QString account(AIProvider provider);

    const QStringList &managedFolders() const { return m_managedFolders; }
    AIProvider selectedAIProvider() const { return m_selectedAIProvider; }
    // The key typed or loaded for an online service.
    const QString &key(AIProvider provider) const;
    KeySave keySave(AIProvider provider) const;
    // What the section says about the last save of the service's key; empty before one.
    QString keySaveText(AIProvider provider) const;
    // Why a folder could not be added or removed; absent when nothing went wrong.
    const std::optional<QString> &folderError() const { return m_folderError; }
    ScheduleSectionModel &schedule() { return m_schedule; }
    AutoOrganizeController &autoOrganize() { return m_autoOrganize; }

    // Reads the managed folders, the two keys and the schedule, one after the other, and
    // shows them in one step.
    void loadData();
    void setSelectedAIProvider(AIProvider provider);
    void setKey(AIProvider provider, const QString &key);
    // Stores the key as typed (nothing trimmed) in the keyring, replacing the one there.
    void saveKey(AIProvider provider);
    void addManagedFolder(const QString &folder);
    void removeManagedFolder(const QString &folder);

    // General.
    AppLanguage currentLanguage() const;
    void setLanguage(AppLanguage language);
    bool showsMenuBarItem() const;
    void setShowsMenuBarItem(bool shown);
    bool launchAtLoginEnabled() const;
    void setLaunchAtLogin(bool enabled);

    // Auto-organize: the home's Desktop, Downloads and Documents, each a change of one field.
    static QList<FolderChoice> autoOrganizeFolderChoices();
    bool isWatched(const QString &folderPath) const;
    void setWatched(const QString &folderPath, bool watched);
    void setAutoOrganizeEnabled(bool enabled);
    void setRecentsDays(int days);
    void setUseAITopics(bool useAITopics);
    void organizeNow();
    bool canOrganizeNow() const;
    // "Keep new files in Recents for N day(s)".
    QString recentsDaysText() const;
    // "Last checked: " and the short date and time, or "Never".
    QString lastCheckedText() const;

    // The edit a folder checkbox hands the controller: every entry equal to the path goes,
    // the others keep their order, and a checked folder comes back at the end.
    static void applyWatched(AutoOrganizeSettings &settings, const QString &folderPath, bool watched);

Q_SIGNALS:
    void managedFoldersChanged();
    void keysChanged();
    void selectedAIProviderChanged(AIProvider provider);
    void keySaveChanged(AIProvider provider);
    void folderErrorChanged();

private:
    struct FolderChange
    {
        std::function<void()> change;
        QString failure; // the prefix of its failure's wording
    };

    // Adds or removes on the thread pool, one change after the other in the order asked,
    // then shows the folders as they now are.
    void changeFolders(std::function<void()> change, const QString &failure);
    void startNextFolderChange();
    // Only the newest reading of the folders is shown.
    void reloadFolders();
    void showFolders(quint64 reading, const QStringList &folders);
    void setFolderError(std::optional<QString> error);

    AppServices m_services;
    AutoOrganizeController &m_autoOrganize;
    ScheduleSectionModel m_schedule;
    AIProvider m_selectedAIProvider = AIProvider::heuristic;
    QString m_anthropicKey;
    QString m_openAIKey;
    KeySave m_anthropicSave = KeySave::none;
    KeySave m_openAISave = KeySave::none;
    QStringList m_managedFolders;
    quint64 m_folderReading = 0; // the newest reading asked for
    QList<FolderChange> m_folderChanges; // the first is on its way
    std::optional<QString> m_folderError;
};

} // namespace halvane
