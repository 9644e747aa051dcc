#pragma once

#include <functional>
#include <optional>

#include <QLatin1StringView>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "HalvaneApp/AppServices.h"
#include "HalvaneCore/FileAccess/ManagedFolderType.h"

namespace halvane {

class AppState;
class PreferencesStore;

// The state and actions of the first-run sheet: the step shown, the Full Disk Access
// answer, the folders to manage and the finishing save. Every sheet starts from the
// defaults; nothing saved by an earlier onboarding is read back. Main thread only.
class OnboardingViewModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OnboardingViewModel)

public:
    static constexpr int stepCount = 3;
    static constexpr QLatin1StringView completedOnboardingKey{"hasCompletedOnboarding"};

    using AccessCheck = std::function<bool()>;
    using SettingsOpener = std::function<void()>;
    // Asks the user for a folder; absent when the user cancels.
    using FolderChooser = std::function<std::optional<QString>()>;

    // Of the services: the shared state, the preferences, the permission check, the
    // settings page and the bookmark store. The folder chooser is the widget layer's
    // business: without one, picking does nothing until setFolderChooser() supplies it.
    explicit OnboardingViewModel(const AppServices &services, FolderChooser chooseFolder = {},
                                 QObject *parent = nullptr);

    int currentStep() const { return m_currentStep; }
    bool isLastStep() const { return m_currentStep == stepCount - 1; }
    bool hasFullDiskAccess() const { return m_hasFullDiskAccess; }
    const QSet<ManagedFolderType> &selectedFolders() const { return m_selectedFolders; }
    bool isSelected(ManagedFolderType type) const { return m_selectedFolders.contains(type); }
    const QList<QString> &customFolderPaths() const { return m_customFolderPaths; }
    bool isSaving() const { return m_isSaving; }

    bool hasFolderChooser() const { return bool(m_chooseFolder); }
    void setFolderChooser(FolderChooser chooseFolder);

    // Runs the permission check (synchronously) and keeps its answer here and in AppState.
    void checkAccess();
    void openSettings();
    // Move one step on or back; neither checks anything, and both stop at the ends.
    void next();
    void back();
    void toggleFolder(ManagedFolderType type, bool on);
    // Appends the chosen folder unless the user cancelled or it is listed already. No
    // bookmark is made yet.
    void pickCustomFolder();
    void removeCustomFolder(const QString &path);
    // Saves a bookmark for every ticked standard folder, then for every added folder in
    // list order, off the main thread; a folder that cannot be saved is skipped. Then
    // marks onboarding as done and emits finished(). Ignored while a save runs.
    void finish();

Q_SIGNALS:
    void currentStepChanged(int step);
    void hasFullDiskAccessChanged(bool hasAccess);
    void selectedFoldersChanged();
    void customFolderPathsChanged();
    void savingChanged(bool saving);
    void finished();

private:
    void setCurrentStep(int step);
    void completeFinishing();

    AppState &m_appState;
    std::function<void(const QString &)> m_saveBookmark;
    PreferencesStore &m_preferences;
    AccessCheck m_checkAccess;
    SettingsOpener m_openSettings;
    FolderChooser m_chooseFolder;

    int m_currentStep = 0;
    bool m_hasFullDiskAccess = false;
    QSet<ManagedFolderType> m_selectedFolders;
    QList<QString> m_customFolderPaths;
    bool m_isSaving = false;
};

} // namespace halvane
