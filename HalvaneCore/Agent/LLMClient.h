#pragma once

#include "HalvaneCore/Agent/AIProvider.h"
#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Agent/MetadataOnlyRequest.h"

namespace halvane {

// A planner: turns one request into one validated cleaning plan. Clients are small values
// made per request and dropped after it; an online client's call blocks for the exchange,
// so it runs on a worker thread.
class LLMClient
{
public:
    virtual ~LLMClient() = default;

    virtual AIProvider provider() const = 0;
    // Throws: the validation error, and for the online clients the exchange's errors
    // (HttpsError, PlanClientError, JsonError for a reply or answer that does not read).
    virtual CleaningPlan generatePlan(const MetadataOnlyRequest &request) const = 0;
};

} // namespace halvane
