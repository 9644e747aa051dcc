#pragma once

#include <optional>

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include "HalvaneCore/Agent/CleaningFilter.h"
#include "HalvaneCore/Agent/PlannedAction.h"

namespace halvane {

// One step of a cleaning plan: a folder, the filter that picks files in it, what is done
// to them and the sentence shown with each. A plain value, fixed at construction.
class CleaningPlanStep final
{
public:
    explicit CleaningPlanStep(QUuid id, QString targetFolder, CleaningFilter filter, PlannedAction action,
                              std::optional<QString> destinationFolder, QString explanation);

    const QUuid &id() const { return m_id; }
    // As the planner wrote it: the offline parser writes absolute paths, a service anything.
    const QString &targetFolder() const { return m_targetFolder; }
    const CleaningFilter &filter() const { return m_filter; }
    PlannedAction action() const { return m_action; }
    // Where a move step moves files; absent for trash and review steps.
    const std::optional<QString> &destinationFolder() const { return m_destinationFolder; }
    const QString &explanation() const { return m_explanation; }

    // Keys are the field names, the identifier upper-case; an absent destination is left out.
    QJsonObject toJson() const;
    // A missing or null "id" gets a new random identifier; "destinationFolder" may be
    // missing or null. Throws JsonError for anything else missing, null or mistyped.
    static CleaningPlanStep fromJson(const QJsonObject &object);

    friend bool operator==(const CleaningPlanStep &, const CleaningPlanStep &) = default;

private:
    QUuid m_id;
    QString m_targetFolder;
    CleaningFilter m_filter;
    PlannedAction m_action;
    std::optional<QString> m_destinationFolder;
    QString m_explanation;
};

} // namespace halvane
