/*
 * Builds a cleaning plan and converts it to and from JSON. fromJson reads every key before it
 * constructs the plan and parses each step through CleaningPlanStep::fromJson. Any error from a
 * step or a key stops the whole plan. fromJsonDocument only turns the bytes into an object and
 * hands it to fromJson, so both entry points accept and reject the same input.
 */
#include "HalvaneCore/Agent/CleaningPlan.h"

#include <QJsonArray>

#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Platform/Clock.h"

namespace halvane {

namespace {

const QString idKey = QStringLiteral("id");
const QString userGoalKey = QStringLiteral("userGoal");
const QString stepsKey = QStringLiteral("steps");
const QString summaryKey = QStringLiteral("summary");
const QString isDryRunKey = QStringLiteral("isDryRun");
const QString createdAtKey = QStringLiteral("createdAt");

} // namespace

CleaningPlan::CleaningPlan(QUuid id, QString userGoal, QList<CleaningPlanStep> steps, QString summary,
                           bool isDryRun, QDateTime createdAt)
    : m_id(id)
    , m_userGoal(std::move(userGoal))
    , m_steps(std::move(steps))
    , m_summary(std::move(summary))
    , m_isDryRun(isDryRun)
    , m_createdAt(std::move(createdAt))
{
}

QJsonObject CleaningPlan::toJson() const
{
    // Steps are written in plan order, and that order matters because in a dry run the first step
    // that takes a file wins.
    QJsonArray steps;
    for (const CleaningPlanStep &step : m_steps)
        steps.append(step.toJson());
    QJsonObject object;
    object.insert(idKey, json::fromUuid(m_id));
    object.insert(userGoalKey, m_userGoal);
    object.insert(stepsKey, steps);
    object.insert(summaryKey, m_summary);
    object.insert(isDryRunKey, m_isDryRun);
    object.insert(createdAtKey, json::fromDate(m_createdAt));
    return object;
}

CleaningPlan CleaningPlan::fromJson(const QJsonObject &object, const Clock &clock)
{
    // A new identifier is made only when the key is absent; a present but malformed identifier
    // still throws.
    const QUuid id = json::isAbsent(object, idKey) ? Identifiers::makeRandom() : json::requireUuid(object, idKey);
    const QString userGoal = json::requireString(object, userGoalKey);
    QList<CleaningPlanStep> steps =
        json::readList<CleaningPlanStep>(json::requireArray(object, stepsKey), &CleaningPlanStep::fromJson);
    const QString summary = json::requireString(object, summaryKey);
    // An omitted flag becomes true, so a reply that says nothing about it yields a dry-run plan.
    const bool isDryRun = json::optionalBool(object, isDryRunKey).value_or(true);
    const std::optional<QDateTime> createdAt = json::optionalDate(object, createdAtKey);
    // The clock is read only when createdAt is missing, so a reply that carries its own time keeps
    // it unchanged.
    return CleaningPlan(id, userGoal, std::move(steps), summary, isDryRun, createdAt ? *createdAt : clock.now());
}

CleaningPlan CleaningPlan::fromJsonDocument(const QByteArray &document, const Clock &clock)
{
    return fromJson(json::objectFromBytes(document), clock);
}

} // namespace halvane
