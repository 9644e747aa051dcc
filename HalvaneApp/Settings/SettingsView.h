#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QPointer>
#include <QWidget>

#include "HalvaneApp/Settings/SettingsViewModel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace halvane {

class OnboardingView;
class ScheduleSectionView;

// The settings screen: its header, then the general section (language, the panel item,
// launch at login, the onboarding wizard), auto-organize, the schedule, the planner
// services' keys and the managed folders, where folders are added and removed. Loads the
// folders, keys and schedule each time it is shown.
class SettingsView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsView)

public:
    // Asks the user for a folder; absent when they chose none.
    using FolderChooser = std::function<std::optional<QString>(QWidget *parent)>;

    explicit SettingsView(const AppServices &services, QWidget *parent = nullptr);
    ~SettingsView() override;

    SettingsViewModel &viewModel() { return m_viewModel; }
    // A test stands in for the folder dialog.
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    QString title() const;
    QComboBox *languagePicker() const { return m_languagePicker; }
    QCheckBox *menuBarSwitch() const { return m_menuBarSwitch; }
    QCheckBox *launchAtLoginSwitch() const { return m_launchAtLoginSwitch; }
    QPushButton *reviewPermissionsButton() const { return m_reviewPermissions; }
    // Null while no onboarding sheet is open.
    OnboardingView *onboardingSheet() const { return m_onboarding; }

    QCheckBox *autoOrganizeSwitch() const { return m_autoOrganizeSwitch; }
    QCheckBox *folderCheckbox(const QString &path) const { return m_folderChecks.value(path); }
    QSpinBox *recentsDaysStepper() const { return m_recentsDays; }
    QLabel *recentsDaysLabel() const { return m_recentsDaysLabel; }
    QCheckBox *topicSwitch() const { return m_topicSwitch; }
    QLabel *topicExplanation() const { return m_topicExplanation; }
    QLabel *lastCheckedLabel() const { return m_lastChecked; }
    QPushButton *organizeNowButton() const { return m_organizeNow; }
    QLabel *autoOrganizeStatus() const { return m_autoOrganizeStatus; }

    ScheduleSectionView *scheduleSection() const { return m_schedule; }

    QComboBox *providerPicker() const { return m_providerPicker; }
    // The block of an online service's key, or the offline planner's note.
    QWidget *providerBlock(AIProvider provider) const { return m_providerBlocks.value(provider); }
    QLineEdit *keyField(AIProvider provider) const { return m_keyFields.value(provider); }
    QPushButton *saveKeyButton(AIProvider provider) const { return m_saveKeyButtons.value(provider); }
    QLabel *keySaveLabel(AIProvider provider) const { return m_keySaveLabels.value(provider); }

    QPushButton *addFolderButton() const { return m_addFolder; }
    // One row per managed folder, in list order: the folder's name and full path.
    QList<std::pair<QString, QString>> managedFolderRows() const;
    QPushButton *removeFolderButton(const QString &folder) const;
    QLabel *folderErrorLabel() const { return m_folderError; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader(QWidget *parent);
    QWidget *makeGeneralSection(QWidget *parent);
    QWidget *makeAutoOrganizeSection(QWidget *parent);
    QWidget *makeAIProviderSection(QWidget *parent);
    QWidget *makeKeyBlock(AIProvider provider, QWidget *parent);
    QWidget *makeManagedFoldersSection(QWidget *parent);
    void showGeneral();
    void showAutoOrganize();
    void showProvider();
    void showKeys();
    void showKeySave(AIProvider provider);
    void showManagedFolders();
    void showFolderError();
    void chooseFolderToAdd();
    void retitle();

    SettingsViewModel m_viewModel;
    AppServices m_services;
    FolderChooser m_chooseFolder;
    QPointer<OnboardingView> m_onboarding;

    QLabel *m_title = nullptr;
    QComboBox *m_languagePicker = nullptr;
    QCheckBox *m_menuBarSwitch = nullptr;
    QCheckBox *m_launchAtLoginSwitch = nullptr;
    QPushButton *m_reviewPermissions = nullptr;

    QCheckBox *m_autoOrganizeSwitch = nullptr;
    QHash<QString, QCheckBox *> m_folderChecks;
    QSpinBox *m_recentsDays = nullptr;
    QLabel *m_recentsDaysLabel = nullptr;
    QCheckBox *m_topicSwitch = nullptr;
    QLabel *m_topicExplanation = nullptr;
    QLabel *m_lastChecked = nullptr;
    QPushButton *m_organizeNow = nullptr;
    QLabel *m_autoOrganizeStatus = nullptr;

    ScheduleSectionView *m_schedule = nullptr;

    QComboBox *m_providerPicker = nullptr;
    QHash<AIProvider, QWidget *> m_providerBlocks;
    QHash<AIProvider, QLineEdit *> m_keyFields;
    QHash<AIProvider, QPushButton *> m_saveKeyButtons;
    QHash<AIProvider, QLabel *> m_keySaveLabels;

    QPushButton *m_addFolder = nullptr;
    QVBoxLayout *m_folderRows = nullptr;
    QLabel *m_folderError = nullptr;
};

} // namespace halvane
