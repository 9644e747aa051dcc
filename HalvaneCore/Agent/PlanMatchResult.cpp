/*
 * Builds one dry-run row and works out from the action and the item's risk label whether the row
 * may ever be executed.
 */
#include "HalvaneCore/Agent/PlanMatchResult.h"

namespace halvane {

PlanMatchResult::PlanMatchResult(QUuid id, FileItem item, PlannedAction action,
                                 std::optional<QString> destinationFolder, QString explanation, bool isSelected)
    : m_id(id)
    , m_item(std::move(item))
    , m_action(action)
    , m_destinationFolder(std::move(destinationFolder))
    , m_explanation(std::move(explanation))
    , m_isSelected(isSelected)
    , m_canExecute(action == PlannedAction::move || m_item.riskLabel() != RiskLabel::manual)
{
    // A manual trash or review row is forced unselected, so a new row starts selected only when it
    // can execute.
    m_isSelected = m_isSelected && m_canExecute;
}

} // namespace halvane
