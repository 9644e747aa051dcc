#pragma once

#include <chrono>

#include <QLatin1StringView>
#include <QString>

#include "HalvaneCore/Agent/LLMClient.h"
#include "HalvaneCore/Agent/OnlinePlanExchange.h"
#include "HalvaneCore/Platform/Clock.h"

namespace halvane {

class HttpsClient;

// Asks the Anthropic Messages API for a plan, with the user's own key: one POST to
// "/v1/messages" below the base address, the answer read from content[0].text, decoded
// and validated. No retry, no fallback: the coordinator falls back.
class AnthropicClient final : public LLMClient
{
public:
    static constexpr QLatin1StringView defaultBaseURL{"https://api.anthropic.com"};
    static constexpr QLatin1StringView endpointPath{"/v1/messages"};
    static constexpr QLatin1StringView model{"claude-3-5-sonnet-20241022"};
    static constexpr QLatin1StringView apiVersion{"2023-06-01"};
    static constexpr int maxTokens = 1024;

    explicit AnthropicClient(QString apiKey, HttpsClient &session, QString baseURL = QString(defaultBaseURL),
                             std::chrono::milliseconds timeout = OnlinePlanExchange::requestTimeout,
                             const Clock &clock = Clock::system());

    static const QString &systemPrompt();

    AIProvider provider() const override { return AIProvider::anthropic; }
    // Blocking. Throws PlanClientError (also for a key that cannot go into a header,
    // before anything is sent), HttpsError, JsonError or CleaningPlanValidationError.
    CleaningPlan generatePlan(const MetadataOnlyRequest &request) const override;

    const QString &apiKey() const { return m_apiKey; }
    const QString &baseURL() const { return m_baseURL; }

private:
    QString m_apiKey;
    HttpsClient &m_session;
    QString m_baseURL;
    std::chrono::milliseconds m_timeout;
    const Clock &m_clock;
};

} // namespace halvane
