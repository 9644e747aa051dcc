#include "HalvaneApp/Rules/RulesViewModel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QLocale>

#include "HalvaneApp/UI/BackgroundWork.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/FailureReport.h"

namespace halvane {

RulesViewModel::RulesViewModel(const AppServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_schedule(services)
{
}

int RulesViewModel::activeRuleCount() const
{
    return int(std::ranges::count_if(m_rules, [](const CleanupRule &rule) { return rule.isEnabled(); }));
}

QString RulesViewModel::listHeaderText() const
{
    const QLocale locale;
    return QStringLiteral("Cleanup Rules (%1 active of %2)")
        .arg(locale.toString(activeRuleCount()), locale.toString(m_rules.size()));
}

QString RulesViewModel::executionDetailText(const PlanExecutionSummary &summary)
{
    return QStringLiteral("Processed %1 files \u2022 Reclaimed %2 \u2022 Recorded in History for Undo")
        .arg(QLocale().toString(summary.itemsProcessed()), formattedByteCount(summary.bytesReclaimed()));
}

void RulesViewModel::loadData()
{
    const AppServices services = m_services;
    const quint64 reading = ++m_rulesReading;
    const quint64 scheduleChanges = m_schedule.changeCount();
    BackgroundWork::run(
        this,
        [services] {
            // One read after the other, never both at once.
            QList<CleanupRule> rules = services.rules();
            return std::pair(std::move(rules), services.scheduleSettings());
        },
        [this, reading, scheduleChanges](const std::pair<QList<CleanupRule>, ScheduleSettings> &loaded) {
            m_schedule.setLoaded(loaded.second, scheduleChanges);
            showRules(reading, loaded.first);
        },
        // Neither read reports a failure.
        [](const std::exception_ptr &) {});
}

void RulesViewModel::loadRules()
{
    const AppServices services = m_services;
    const quint64 reading = ++m_rulesReading;
    BackgroundWork::run(
        this, [services] { return services.rules(); },
        [this, reading](const QList<CleanupRule> &rules) { showRules(reading, rules); },
        [](const std::exception_ptr &) {});
}

void RulesViewModel::showRules(quint64 reading, const QList<CleanupRule> &rules)
{
    if (reading != m_rulesReading)
        return;
    m_rules = rules;
    Q_EMIT rulesChanged();
}

void RulesViewModel::runSingleRule(const CleanupRule &rule)
{
    setRunningRule(true);
    m_errorMessage.reset();
    m_executionSummary.reset();
    Q_EMIT outcomeChanged();
    const AppServices services = m_services;
    BackgroundWork::run(
        this,
        [services, rule] {
            // The same folders are walked and allowed; none walks nothing and allows nothing.
            const QStringList folders = services.managedFolders();
            return services.executeRules({rule}, services.ruleCandidates(folders), folders);
        },
        [this](const PlanExecutionSummary &summary) {
            m_executionSummary = summary;
            Q_EMIT outcomeChanged();
            setRunningRule(false);
        },
        [this](const std::exception_ptr &failure) {
            m_errorMessage = FailureReport::describe(failure);
            Q_EMIT outcomeChanged();
            setRunningRule(false);
        });
}

void RulesViewModel::toggleRule(const CleanupRule &rule, bool isEnabled)
{
    const AppServices services = m_services;
    const QUuid id = rule.id();
    BackgroundWork::run(
        this, [services, id, isEnabled] { services.toggleRule(id, isEnabled); }, [this] { loadRules(); },
        [](const std::exception_ptr &) {});
}

void RulesViewModel::resetToDefaults()
{
    const AppServices services = m_services;
    BackgroundWork::run(
        this, [services] { services.resetRules(); }, [this] { loadRules(); }, [](const std::exception_ptr &) {});
}

void RulesViewModel::setRunningRule(bool running)
{
    if (m_isRunningRule == running)
        return;
    m_isRunningRule = running;
    Q_EMIT runningRuleChanged(running);
}

} // namespace halvane
