/*
 * Plans offline by running the keyword parser on the typed prompt and validating the plan before
 * returning it.
 */
#include "HalvaneCore/Agent/HeuristicFallbackClient.h"

#include "HalvaneCore/Agent/CleaningPlanSchema.h"

namespace halvane {

HeuristicFallbackClient::HeuristicFallbackClient(const Clock &clock)
    : m_parser(clock)
{
}

CleaningPlan HeuristicFallbackClient::generatePlan(const MetadataOnlyRequest &request) const
{
    CleaningPlan plan = m_parser.parse(request.userPrompt());
    CleaningPlanSchema::validate(plan);
    return plan;
}

} // namespace halvane
