#pragma once

#include <QWidget>

#include "HalvaneApp/Rules/RulesViewModel.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace halvane {

class ErrorBanner;
class LocalizationManager;
class RuleListView;
class RulesListModel;
class ScheduleSectionView;
class SuccessBanner;

// The rules screen: a header with "Reset Defaults", then a scrolling column with the
// schedule section, the outcome of the last rule run (a success or an error banner) and the
// list of rules painted from a model, each with its switch and "Run Now". Loads the rules
// and the schedule each time it is shown.
class RulesManagementView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RulesManagementView)

public:
    explicit RulesManagementView(const AppServices &services, QWidget *parent = nullptr);
    ~RulesManagementView() override;

    RulesViewModel &viewModel() { return m_viewModel; }
    RulesListModel *rulesModel() const { return m_model; }
    RuleListView *list() const { return m_list; }
    ScheduleSectionView *scheduleSection() const { return m_schedule; }
    QString title() const;
    QPushButton *resetButton() const { return m_resetButton; }
    QLabel *listHeader() const { return m_listHeader; }
    SuccessBanner *executionBanner() const { return m_executionBanner; }
    ErrorBanner *errorBanner() const { return m_errorBanner; }
    QScrollArea *scrollArea() const { return m_scrollArea; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader();
    void showRules();
    void showOutcome();
    void retitle();

    RulesViewModel m_viewModel;
    LocalizationManager &m_localization;
    RulesListModel *m_model = nullptr;
    RuleListView *m_list = nullptr;
    ScheduleSectionView *m_schedule = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_resetButton = nullptr;
    QLabel *m_listHeader = nullptr;
    SuccessBanner *m_executionBanner = nullptr;
    ErrorBanner *m_errorBanner = nullptr;
    QScrollArea *m_scrollArea = nullptr;
};

} // namespace halvane
