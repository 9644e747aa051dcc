#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include "HalvaneCore/Agent/CleaningPlanStep.h"

namespace halvane {

class Clock;

// What the cleaning agent makes of a request typed in plain words: the goal, a summary and
// the steps in order (in a dry run the first step that takes a file wins). A plain value,
// fixed at construction, never stored; its JSON form exists to read a planner service's
// reply.
class CleaningPlan final
{
public:
    explicit CleaningPlan(QUuid id, QString userGoal, QList<CleaningPlanStep> steps, QString summary, bool isDryRun,
                          QDateTime createdAt);

    const QUuid &id() const { return m_id; }
    // The request as the user typed it.
    const QString &userGoal() const { return m_userGoal; }
    const QList<CleaningPlanStep> &steps() const { return m_steps; }
    const QString &summary() const { return m_summary; }
    // True on every plan the program makes; validation does not look at it.
    bool isDryRun() const { return m_isDryRun; }
    const QDateTime &createdAt() const { return m_createdAt; }

    // Keys are the field names; identifiers upper-case, the time in seconds since
    // 2001-01-01 00:00:00 UTC.
    QJsonObject toJson() const;
    // All or nothing: throws JsonError when a required key is missing or null, a value has
    // the wrong type, an identifier or action or category is unknown. A missing "id" gets
    // a new random identifier (each step its own), a missing "isDryRun" is true and a
    // missing "createdAt" is the clock's time, so a reply with only "userGoal", "summary"
    // and "steps" makes a whole plan. Unknown keys are ignored.
    static CleaningPlan fromJson(const QJsonObject &object, const Clock &clock);
    // The same for a whole document, which must be the JSON object alone: no text before or
    // after it, no fenced block.
    static CleaningPlan fromJsonDocument(const QByteArray &document, const Clock &clock);

    friend bool operator==(const CleaningPlan &, const CleaningPlan &) = default;

private:
    QUuid m_id;
    QString m_userGoal;
    QList<CleaningPlanStep> m_steps;
    QString m_summary;
    bool m_isDryRun;
    QDateTime m_createdAt;
};

} // namespace halvane
