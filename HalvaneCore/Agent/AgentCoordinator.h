#pragma once

#include <chrono>
#include <memory>

#include <QLatin1StringView>
#include <QList>
#include <QString>

#include "HalvaneCore/Agent/AIProvider.h"
#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Agent/FileMetadataEntry.h"
#include "HalvaneCore/Agent/HeuristicFallbackClient.h"
#include "HalvaneCore/Agent/KeychainService.h"
#include "HalvaneCore/Agent/OnlinePlanExchange.h"

namespace halvane {

class HttpsClient;
class LLMClient;
class PreferencesStore;

// The one way a request typed in plain words becomes a cleaning plan. It picks the client
// of the planner the user chose and answers with the offline parser's plan whenever no key
// is stored or that client fails in any way: the caller never sees an error.
//
// The key is read from the keyring and the service addresses from the settings on every
// request, so a change applies from the next request on. The coordinator holds nothing
// that changes, so it needs no lock: requests run side by side, each blocking its own
// worker thread while the service answers (never call it on the main thread).
class AgentCoordinator final
{
public:
    // The keyring accounts of the two services' keys.
    static constexpr QLatin1StringView anthropicAccount{"anthropic_api_key"};
    static constexpr QLatin1StringView openAIAccount{"openai_api_key"};
    // Settings holding the services' base addresses; the public hosts when absent or empty.
    static constexpr QLatin1StringView anthropicBaseURLKey{"HalvaneAnthropicBaseURL"};
    static constexpr QLatin1StringView openAIBaseURLKey{"HalvaneOpenAIBaseURL"};

    explicit AgentCoordinator(KeychainService keychain, HttpsClient &session, PreferencesStore &settings,
                              std::chrono::milliseconds requestTimeout = OnlinePlanExchange::requestTimeout,
                              const Clock &clock = Clock::system());
    AgentCoordinator(const AgentCoordinator &) = delete;
    AgentCoordinator &operator=(const AgentCoordinator &) = delete;

    // Over the shared keychain service, HTTPS client and preferences; created on first use.
    static AgentCoordinator &shared();

    // The offline client for heuristic, and for an online service whose key is missing or
    // empty (a key of blanks counts as present).
    std::unique_ptr<LLMClient> resolveClient(AIProvider provider) const;

    // The chosen planner's plan, else the offline parser's plan for the same prompt, also
    // when that plan does not pass validation. Never throws.
    CleaningPlan requestPlan(const QString &prompt, AIProvider provider,
                             const QList<FileMetadataEntry> &sampleFiles) const;

private:
    QString baseURL(QLatin1StringView key, QLatin1StringView fallback) const;

    KeychainService m_keychain;
    HeuristicFallbackClient m_fallback;
    HttpsClient &m_session;
    PreferencesStore &m_settings;
    std::chrono::milliseconds m_requestTimeout;
    const Clock &m_clock;
};

} // namespace halvane
