#pragma once

#include <memory>

#include <QDialog>
#include <QHash>
#include <QSize>

#include "HalvaneCore/FileAccess/ManagedFolderType.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace halvane {

struct AppServices;
class LocalizationManager;
class OnboardingViewModel;
class Spinner;
class SymbolLabel;

// The first-run sheet: a fixed 620 × 500 panel of three steps (Full Disk Access, the
// folders to manage, the safety guarantees) drawn from an OnboardingViewModel. It closes
// itself only when the model has finished; Escape and the close button do nothing.
class OnboardingView final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OnboardingView)

public:
    static constexpr QSize sheetSize{620, 500};

    // Takes the model over. Unless the model has a folder chooser, the sheet gives it one
    // that asks with a folder dialog over the sheet. The app name, tagline and settings
    // button follow localization; every other text is English.
    explicit OnboardingView(std::unique_ptr<OnboardingViewModel> model, LocalizationManager &localization,
                   QWidget *parent = nullptr);

    // Opens a new sheet over the window (see Sheets) on the services given. The sheet
    // deletes itself when it closes.
    static OnboardingView *present(QWidget *over, const AppServices &services);

    OnboardingViewModel &model() const { return *m_model; }

    QLabel *stepCounter() const { return m_stepCounter; }
    QPushButton *backButton() const { return m_backButton; }
    QPushButton *continueButton() const { return m_continueButton; }
    QPushButton *finishButton() const { return m_finishButton; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeFooter();
    QWidget *makePermissionsStep();
    QWidget *makeFoldersStep();
    QWidget *makeSafetyStep();
    QWidget *makeCustomFolderRow(const QString &path);

    void showStep(int step);
    void showAccess(bool hasAccess);
    void showSelection();
    void rebuildCustomFolderRows();
    void showSaving(bool saving);
    void retranslate();
    // Tab goes through the sheet in reading order: the step shown, then the footer.
    void orderTabs();

    OnboardingViewModel *m_model = nullptr;
    LocalizationManager &m_localization;

    QLabel *m_appName = nullptr;
    QLabel *m_tagline = nullptr;
    QLabel *m_stepCounter = nullptr;
    QList<QWidget *> m_steps;
    QScrollArea *m_scroll = nullptr;

    SymbolLabel *m_statusSymbol = nullptr;
    QLabel *m_statusTitle = nullptr;
    QLabel *m_statusDescription = nullptr;
    QPushButton *m_openSettingsButton = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QPushButton *m_addFolderButton = nullptr;

    QHash<QObject *, QCheckBox *> m_folderRows;
    QHash<ManagedFolderType, QCheckBox *> m_folderChecks;
    QVBoxLayout *m_customRowsLayout = nullptr;

    QPushButton *m_backButton = nullptr;
    QPushButton *m_continueButton = nullptr;
    QPushButton *m_finishButton = nullptr;
    Spinner *m_finishSpinner = nullptr;
};

} // namespace halvane
