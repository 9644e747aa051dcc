#pragma once

#include "HalvaneCore/Agent/LLMClient.h"
#include "HalvaneCore/Agent/OfflineHeuristicParser.h"

namespace halvane {

// The offline planner: the keyword parser's plan for the typed request, validated. Never
// touches the network; the request's sample files and folders are not read.
class HeuristicFallbackClient final : public LLMClient
{
public:
    explicit HeuristicFallbackClient(const Clock &clock = Clock::system());

    AIProvider provider() const override { return AIProvider::heuristic; }
    // Throws CleaningPlanValidationError when the parser's plan does not pass.
    CleaningPlan generatePlan(const MetadataOnlyRequest &request) const override;

    const OfflineHeuristicParser &parser() const { return m_parser; }

private:
    OfflineHeuristicParser m_parser;
};

} // namespace halvane
