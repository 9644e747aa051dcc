/*
 * Builds cleanup rules and converts them to and from JSON objects. toJson writes each field under
 * its own name. The trigger and the action go through their own serializers, and the id and the
 * date go through the json helpers. fromJson reads the same keys back with the json require
 * helpers, so a rule is built only when every key is present and of the right type.
 */
#include "HalvaneCore/Rules/CleanupRule.h"

#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

// Text, trigger, action and date arrive by value and are moved into the fields, so callers may
// pass temporaries without extra copies.
CleanupRule::CleanupRule(QUuid id, QString name, QString description, RuleTrigger trigger, RuleAction action,
                         bool isEnabled, bool isBuiltIn, QDateTime createdAt)
    : m_id(id)
    , m_name(std::move(name))
    , m_description(std::move(description))
    , m_trigger(std::move(trigger))
    , m_action(std::move(action))
    , m_isEnabled(isEnabled)
    , m_isBuiltIn(isBuiltIn)
    , m_createdAt(std::move(createdAt))
{
}

QJsonObject CleanupRule::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), json::fromUuid(m_id)},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("description"), m_description},
        {QStringLiteral("trigger"), m_trigger.toJson()},
        {QStringLiteral("action"), m_action.toJson()},
        {QStringLiteral("isEnabled"), m_isEnabled},
        {QStringLiteral("isBuiltIn"), m_isBuiltIn},
        {QStringLiteral("createdAt"), json::fromDate(m_createdAt)},
    };
}

CleanupRule CleanupRule::fromJson(const QJsonObject &object)
{
    // Arguments are read in constructor order. The nested trigger and action objects are parsed by
    // their own fromJson, so their failures end this call as well.
    return CleanupRule(json::requireUuid(object, QStringLiteral("id")),
                       json::requireString(object, QStringLiteral("name")),
                       json::requireString(object, QStringLiteral("description")),
                       RuleTrigger::fromJson(json::requireObject(object, QStringLiteral("trigger"))),
                       RuleAction::fromJson(json::requireObject(object, QStringLiteral("action"))),
                       json::requireBool(object, QStringLiteral("isEnabled")),
                       json::requireBool(object, QStringLiteral("isBuiltIn")),
                       json::requireDate(object, QStringLiteral("createdAt")));
}

} // namespace halvane
