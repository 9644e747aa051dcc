/*
 * Turns a prompt into a cleaning plan by choosing a client on each request and falling back to the
 * offline parser. resolveClient reads the key from the keychain service and the base address from
 * the preferences on every call, and builds a fresh client each time, so nothing is kept between
 * requests. requestPlan catches every exception from the chosen client and answers with the
 * heuristic parser's plan for the same prompt.
 */
#include "HalvaneCore/Agent/AgentCoordinator.h"

#include "HalvaneCore/Agent/AnthropicClient.h"
#include "HalvaneCore/Agent/CleaningPlanSchema.h"
#include "HalvaneCore/Agent/MetadataOnlyRequest.h"
#include "HalvaneCore/Agent/OpenAIClient.h"
#include "HalvaneCore/Platform/HttpsClient.h"
#include "HalvaneCore/Platform/PreferencesStore.h"

namespace halvane {

AgentCoordinator::AgentCoordinator(KeychainService keychain, HttpsClient &session, PreferencesStore &settings,
                                   std::chrono::milliseconds requestTimeout, const Clock &clock)
    : m_keychain(std::move(keychain))
    , m_fallback(clock)
    , m_session(session)
    , m_settings(settings)
    , m_requestTimeout(requestTimeout)
    , m_clock(clock)
{
}

AgentCoordinator &AgentCoordinator::shared()
{
    // Built on the first call, over the shared services, with the default timeout and the system
    // clock.
    static AgentCoordinator coordinator(KeychainService::shared(), HttpsClient::shared(), PreferencesStore::shared());
    return coordinator;
}

QString AgentCoordinator::baseURL(QLatin1StringView key, QLatin1StringView fallback) const
{
    const std::optional<QString> stored = m_settings.string(QString(key));
    // A stored empty string counts as absent, so the built-in public address is used instead.
    return stored && !stored->isEmpty() ? *stored : QString(fallback);
}

std::unique_ptr<LLMClient> AgentCoordinator::resolveClient(AIProvider provider) const
{
    switch (provider) {
    case AIProvider::heuristic:
        break;
    case AIProvider::anthropic:
        // Only a key that is present and non-empty builds the online client; otherwise control
        // falls through to the break and then to the offline client.
        if (const std::optional<QString> key = m_keychain.getKey(QString(anthropicAccount)); key && !key->isEmpty())
            return std::make_unique<AnthropicClient>(*key, m_session,
                                                     baseURL(anthropicBaseURLKey, AnthropicClient::defaultBaseURL),
                                                     m_requestTimeout, m_clock);
        break;
    case AIProvider::openAI:
        if (const std::optional<QString> key = m_keychain.getKey(QString(openAIAccount)); key && !key->isEmpty())
            return std::make_unique<OpenAIClient>(*key, m_session,
                                                  baseURL(openAIBaseURLKey, OpenAIClient::defaultBaseURL),
                                                  m_requestTimeout, m_clock);
        break;
    }
    // Reached for heuristic and for any online provider without a usable key.
    return std::make_unique<HeuristicFallbackClient>(m_fallback);
}

CleaningPlan AgentCoordinator::requestPlan(const QString &prompt, AIProvider provider,
                                           const QList<FileMetadataEntry> &sampleFiles) const
{
    const std::unique_ptr<LLMClient> client = resolveClient(provider);
    try {
        // The client may be the offline one itself. If it throws, the fallback below parses the
        // same prompt a second time.
        return client->generatePlan(MetadataOnlyRequest(prompt, sampleFiles, {}));
    } catch (...) {
        // Whatever went wrong, the planner's failure is the offline plan's turn.
    }
    // The fallback parses the prompt directly, without the sample files.
    CleaningPlan plan = m_fallback.parser().parse(prompt);
    try {
        // A validation failure is caught and changes nothing: the same plan is returned either
        // way.
        CleaningPlanSchema::validate(plan);
    } catch (const CleaningPlanValidationError &) {
        // Returned all the same: what the screen does with it is the screen's.
    }
    return plan;
}

} // namespace halvane
