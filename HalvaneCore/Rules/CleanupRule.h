#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include "HalvaneCore/Rules/RuleAction.h"
#include "HalvaneCore/Rules/RuleTrigger.h"

namespace halvane {

// One cleanup rule: which candidates it applies to (its trigger) and what is done to each
// (its action). A plain value identified by id; id, isBuiltIn and createdAt are fixed at
// creation, the rest can be edited. Only enabled rules act when rules are run.
class CleanupRule final
{
public:
    explicit CleanupRule(QUuid id, QString name, QString description, RuleTrigger trigger, RuleAction action,
                         bool isEnabled, bool isBuiltIn, QDateTime createdAt);

    const QUuid &id() const { return m_id; }
    const QString &name() const { return m_name; }
    // One sentence shown with the rule; it explains, the trigger decides.
    const QString &description() const { return m_description; }
    const RuleTrigger &trigger() const { return m_trigger; }
    const RuleAction &action() const { return m_action; }
    bool isEnabled() const { return m_isEnabled; }
    // True for the built-in set; the rule engine never deletes a built-in rule.
    bool isBuiltIn() const { return m_isBuiltIn; }
    const QDateTime &createdAt() const { return m_createdAt; }

    void setName(QString name) { m_name = std::move(name); }
    void setDescription(QString description) { m_description = std::move(description); }
    void setTrigger(RuleTrigger trigger) { m_trigger = std::move(trigger); }
    void setAction(RuleAction action) { m_action = std::move(action); }
    void setEnabled(bool isEnabled) { m_isEnabled = isEnabled; }

    // All eight keys, always; keys are the field names.
    QJsonObject toJson() const;
    // All eight keys are required; throws JsonError.
    static CleanupRule fromJson(const QJsonObject &object);

    // Every field, createdAt included.
    friend bool operator==(const CleanupRule &, const CleanupRule &) = default;

private:
    QUuid m_id;
    QString m_name;
    QString m_description;
    RuleTrigger m_trigger;
    RuleAction m_action;
    bool m_isEnabled;
    bool m_isBuiltIn;
    QDateTime m_createdAt;
};

} // namespace halvane
