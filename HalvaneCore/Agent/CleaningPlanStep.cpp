/*
 * Builds one plan step and converts it to and from JSON. toJson nests the filter's own object
 * under "filter" and writes the action as its raw value. fromJson reverses this by handing the
 * filter to CleaningFilter::fromJson and the action to PlannedActions::fromRawValue. A JsonError
 * from any nested part therefore aborts the whole step.
 */
#include "HalvaneCore/Agent/CleaningPlanStep.h"

#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

namespace {

const QString idKey = QStringLiteral("id");
const QString targetFolderKey = QStringLiteral("targetFolder");
const QString filterKey = QStringLiteral("filter");
const QString actionKey = QStringLiteral("action");
const QString destinationFolderKey = QStringLiteral("destinationFolder");
const QString explanationKey = QStringLiteral("explanation");

} // namespace

CleaningPlanStep::CleaningPlanStep(QUuid id, QString targetFolder, CleaningFilter filter, PlannedAction action,
                                   std::optional<QString> destinationFolder, QString explanation)
    : m_id(id)
    , m_targetFolder(std::move(targetFolder))
    , m_filter(std::move(filter))
    , m_action(action)
    , m_destinationFolder(std::move(destinationFolder))
    , m_explanation(std::move(explanation))
{
}

QJsonObject CleaningPlanStep::toJson() const
{
    QJsonObject object;
    object.insert(idKey, json::fromUuid(m_id));
    object.insert(targetFolderKey, m_targetFolder);
    object.insert(filterKey, m_filter.toJson());
    object.insert(actionKey, PlannedActions::rawValue(m_action));
    json::insertOptional(object, destinationFolderKey, m_destinationFolder);
    object.insert(explanationKey, m_explanation);
    return object;
}

CleaningPlanStep CleaningPlanStep::fromJson(const QJsonObject &object)
{
    // An identifier is generated only when the key is absent, so each step of a reply without
    // identifiers gets its own random one.
    const QUuid id = json::isAbsent(object, idKey) ? Identifiers::makeRandom() : json::requireUuid(object, idKey);
    // C++ does not fix the order in which these arguments are evaluated. When several keys are
    // bad, which JsonError gets reported first is therefore not fixed either.
    return CleaningPlanStep(id, json::requireString(object, targetFolderKey),
                            CleaningFilter::fromJson(json::requireObject(object, filterKey)),
                            json::requireEnum(object, actionKey, PlannedActions::fromRawValue),
                            json::optionalString(object, destinationFolderKey),
                            json::requireString(object, explanationKey));
}

} // namespace halvane
