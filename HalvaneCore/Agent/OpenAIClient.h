#pragma once

#include <chrono>

#include <QLatin1StringView>
#include <QString>

#include "HalvaneCore/Agent/LLMClient.h"
#include "HalvaneCore/Agent/OnlinePlanExchange.h"
#include "HalvaneCore/Platform/Clock.h"

namespace halvane {

class HttpsClient;

// Asks the OpenAI chat-completions API for a plan, with the user's own key: one POST to
// "/v1/chat/completions" below the base address, the answer read from
// choices[0].message.content, decoded and validated. No retry, no fallback: the
// coordinator falls back.
class OpenAIClient final : public LLMClient
{
public:
    static constexpr QLatin1StringView defaultBaseURL{"https://api.openai.com"};
    static constexpr QLatin1StringView endpointPath{"/v1/chat/completions"};
    static constexpr QLatin1StringView model{"gpt-4o"};

    explicit OpenAIClient(QString apiKey, HttpsClient &session, QString baseURL = QString(defaultBaseURL),
                          std::chrono::milliseconds timeout = OnlinePlanExchange::requestTimeout,
                          const Clock &clock = Clock::system());

    static const QString &systemPrompt();

    AIProvider provider() const override { return AIProvider::openAI; }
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
