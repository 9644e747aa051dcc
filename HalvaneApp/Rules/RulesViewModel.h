#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/Rules/ScheduleSectionModel.h"
#include "HalvaneCore/Agent/PlanExecutionSummary.h"
#include "HalvaneCore/Rules/CleanupRule.h"

namespace halvane {

// The rules screen's state and actions: the stored rules, the schedule section's copy of
// the schedule, a rule run at once over the managed folders with its busy flag and its
// outcome (a summary or an error, at most one of them), the rule switches and the reset to
// the built-in rules.
//
// State lives on the main thread and belongs to one display of the screen. Every core call
// runs on the thread pool, the walk of the managed folders included; a run goes on when the
// screen is left, and its outcome is then dropped with the view-model.
class RulesViewModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RulesViewModel)

public:
    // Of the services: the rule engine, the managed folders, the schedule and its agent.
    explicit RulesViewModel(const AppServices &services, QObject *parent = nullptr);

    // As the last load returned them; empty before the first load answers.
    const QList<CleanupRule> &rules() const { return m_rules; }
    bool isRunningRule() const { return m_isRunningRule; }
    const std::optional<PlanExecutionSummary> &executionSummary() const { return m_executionSummary; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    ScheduleSectionModel &schedule() { return m_schedule; }

    int activeRuleCount() const;
    // "Cleanup Rules (8 active of 12)", the counts in the user's locale.
    QString listHeaderText() const;
    // "Processed N files • Reclaimed S • Recorded in History for Undo".
    static QString executionDetailText(const PlanExecutionSummary &summary);

    // Reads the rules, then the schedule settings, and shows both in one step.
    void loadData();
    // Runs the rule as it is now over every entry of the managed folders.
    void runSingleRule(const CleanupRule &rule);
    // Stores the rule switched on or off, then reads the rules again.
    void toggleRule(const CleanupRule &rule, bool isEnabled);
    // The built-in rules replace the list, then the rules are read again.
    void resetToDefaults();

Q_SIGNALS:
    void rulesChanged();
    void runningRuleChanged(bool running);
    // The summary or the error message changed.
    void outcomeChanged();

private:
    void setRunningRule(bool running);
    // Only the newest reading of the rules is shown.
    void loadRules();
    void showRules(quint64 reading, const QList<CleanupRule> &rules);

    AppServices m_services;
    ScheduleSectionModel m_schedule;
    QList<CleanupRule> m_rules;
    quint64 m_rulesReading = 0; // the newest reading asked for
    bool m_isRunningRule = false;
    std::optional<PlanExecutionSummary> m_executionSummary;
    std::optional<QString> m_errorMessage;
};

} // namespace halvane
