/*
 * Holds the first-run sheet's state and carries out its actions. Step moves are kept within 0 to
 * stepCount - 1. Folder toggles and custom-folder picks change the selection and emit change
 * signals. finish() works out the folder list on the main thread, saves bookmarks on a background
 * worker, and then records completion in the preferences. Every standard folder type starts
 * selected, so a user who changes nothing gets all the default folders. The saving flag blocks a
 * second finish() until completeFinishing() clears it.
 */
#include "HalvaneApp/Onboarding/OnboardingViewModel.h"

#include <exception>

#include <QDir>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/UI/BackgroundWork.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Platform/PreferencesStore.h"

namespace halvane {

OnboardingViewModel::OnboardingViewModel(const AppServices &services, FolderChooser chooseFolder, QObject *parent)
    : QObject(parent)
    , m_appState(services.appState)
    , m_saveBookmark(services.saveBookmark)
    , m_preferences(services.preferences)
    , m_checkAccess(services.checkFullDiskAccess)
    , m_openSettings(services.openSystemSettings)
    , m_chooseFolder(std::move(chooseFolder))
{
    for (const ManagedFolderType type : ManagedFolderTypes::allCases())
        m_selectedFolders.insert(type);
}

void OnboardingViewModel::setFolderChooser(FolderChooser chooseFolder)
{
    m_chooseFolder = std::move(chooseFolder);
}

void OnboardingViewModel::checkAccess()
{
    m_hasFullDiskAccess = m_checkAccess();
    Q_EMIT hasFullDiskAccessChanged(m_hasFullDiskAccess);
    m_appState.setHasFullDiskAccess(m_hasFullDiskAccess);
}

void OnboardingViewModel::openSettings()
{
    m_openSettings();
}

void OnboardingViewModel::next()
{
    setCurrentStep(m_currentStep + 1);
}

void OnboardingViewModel::back()
{
    setCurrentStep(m_currentStep - 1);
}

void OnboardingViewModel::setCurrentStep(int step)
{
    // Out-of-range and unchanged steps are dropped with no signal. For example, back() on step 0
    // asks for -1 and next() on step 2 asks for 3, and both return here.
    if (step < 0 || step >= stepCount || step == m_currentStep)
        return;
    m_currentStep = step;
    Q_EMIT currentStepChanged(step);
}

void OnboardingViewModel::toggleFolder(ManagedFolderType type, bool on)
{
    // Setting a folder to the state it already has emits nothing, so repeated calls with the same
    // value are harmless.
    if (on == m_selectedFolders.contains(type))
        return;
    if (on)
        m_selectedFolders.insert(type);
    else
        m_selectedFolders.remove(type);
    Q_EMIT selectedFoldersChanged();
}

void OnboardingViewModel::pickCustomFolder()
{
    if (!m_chooseFolder)
        return;
    const std::optional<QString> chosen = m_chooseFolder();
    if (!chosen || chosen->isEmpty())
        return;
    // Only the added folders are compared: a standard folder may be added once more.
    const QString folder = QDir::cleanPath(*chosen);
    if (m_customFolderPaths.contains(folder))
        return;
    m_customFolderPaths.append(folder);
    Q_EMIT customFolderPathsChanged();
}

void OnboardingViewModel::removeCustomFolder(const QString &path)
{
    // removeAll compares exact strings, and the stored paths are cleaned, so callers must pass the
    // stored form.
    if (m_customFolderPaths.removeAll(path) > 0)
        Q_EMIT customFolderPathsChanged();
}

void OnboardingViewModel::finish()
{
    if (m_isSaving)
        return;
    m_isSaving = true;
    Q_EMIT savingChanged(true);

    // The folders are worked out now, on the main thread, so later ticks do not change
    // what this save covers.
    QList<QString> folders;
    for (const ManagedFolderType type : ManagedFolderTypes::allCases()) {
        if (m_selectedFolders.contains(type))
            folders.append(ManagedFolderTypes::defaultURL(type));
    }
    folders.append(m_customFolderPaths);

    BackgroundWork::run(
        this,
        [saveBookmark = m_saveBookmark, folders] {
            for (const QString &folder : folders) {
                try {
                    saveBookmark(folder);
                } catch (const Error &) {
                    // A folder that cannot be granted is left out; the others still count.
                }
            }
        },
        [this] { completeFinishing(); },
        // Even an unexpected failure must not leave the sheet stuck on its spinner.
        [this](const std::exception_ptr &) { completeFinishing(); });
}

void OnboardingViewModel::completeFinishing()
{
    // The flag is written even when every bookmark save threw.
    m_preferences.setValue(completedOnboardingKey, true);
    // The saving flag is cleared before finished() is emitted, so its handlers see isSaving() as
    // false.
    m_isSaving = false;
    Q_EMIT savingChanged(false);
    Q_EMIT finished();
}

} // namespace halvane
