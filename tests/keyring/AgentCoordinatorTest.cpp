/*
 * These tests run AgentCoordinator over a real CurlHttpsClient against a local HTTPS server that
 * answers for both the Anthropic and the OpenAI base URL. Keys go into a keyring under a service
 * name unique to each test, so a test controls which provider can be resolved. Every test compares
 * requestPlan's result with a fresh OfflineHeuristicParser plan for the same prompt whenever the
 * service cannot be used or fails. The server's list of received requests is counted before and
 * after each call to show whether anything went out.
 */
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

#include "HalvaneCore/Agent/AgentCoordinator.h"
#include "HalvaneCore/Agent/LLMClient.h"
#include "HalvaneCore/Agent/OfflineHeuristicParser.h"
#include "HalvaneCore/Platform/CurlHttpsClient.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/LocalHttpsServer.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

using namespace std::chrono_literals;

// The answer text a service is made to return: a plan with one trash step, wrapped by
// anthropicReply or openAIReply into that service's response body.
const QString onlineAnswer = QStringLiteral(
    R"({"userGoal": "free space", "summary": "Trash old logs.", "steps": [{"targetFolder": "/var/tmp/logs",
        "filter": {"categories": ["logs"]}, "action": "trash", "explanation": "Old logs."}]})");

// Anthropic's response shape, with the answer as the text of the first element of "content".
QByteArray anthropicReply(const QString &text)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("content"),
                                      QJsonArray{QJsonObject{{QStringLiteral("text"), text}}}}})
        .toJson();
}

// OpenAI's response shape, with the answer as choices[0].message.content.
QByteArray openAIReply(const QString &text)
{
    return QJsonDocument(
               QJsonObject{{QStringLiteral("choices"),
                            QJsonArray{QJsonObject{{QStringLiteral("message"),
                                                    QJsonObject{{QStringLiteral("content"), text}}}}}}})
        .toJson();
}

// Pairs a provider with the keychain account its key is saved under and the wrapper for its
// response body, so each test can loop over both services.
struct Service
{
    AIProvider provider;
    QString account;
    QByteArray (*reply)(const QString &);
};

const Service services[] = {
    {AIProvider::anthropic, QString(AgentCoordinator::anthropicAccount), anthropicReply},
    {AIProvider::openAI, QString(AgentCoordinator::openAIAccount), openAIReply},
};

// The plans' content: everything but the identities and the creation time.
void expectSameContent(const CleaningPlan &actual, const CleaningPlan &expected)
{
    EXPECT_EQ(actual.userGoal(), expected.userGoal());
    EXPECT_EQ(actual.summary(), expected.summary());
    // ASSERT rather than EXPECT, so a size mismatch returns before the loop can index past the
    // shorter list.
    ASSERT_EQ(actual.steps().size(), expected.steps().size());
    for (qsizetype index = 0; index < actual.steps().size(); ++index) {
        const CleaningPlanStep &a = actual.steps().at(index);
        const CleaningPlanStep &b = expected.steps().at(index);
        EXPECT_EQ(a.targetFolder(), b.targetFolder());
        EXPECT_EQ(a.filter(), b.filter());
        EXPECT_EQ(a.action(), b.action());
        EXPECT_EQ(a.destinationFolder(), b.destinationFolder());
        EXPECT_EQ(a.explanation(), b.explanation());
    }
}

// A coordinator over a keyring of its own (a service name per test), the local server in
// place of both services, and a Linux home.
class AgentCoordinatorTest : public ::testing::Test
{
protected:
    // Three folders exist in the home, and both base URL settings point at the local server, so
    // any request the coordinator makes lands there.
    AgentCoordinatorTest()
    {
        for (const char *folder : {"Downloads", "Desktop", ".cache"})
            m_home.makeFolder(QLatin1String(folder));
        m_settings.setValue(QString(AgentCoordinator::anthropicBaseURLKey), m_server.baseUrl());
        m_settings.setValue(QString(AgentCoordinator::openAIBaseURLKey), m_server.baseUrl());
    }

    // The session is a parameter so that one test can pass a client that does not trust the
    // server's certificate; the keychain, settings and clock always come from the fixture.
    std::unique_ptr<AgentCoordinator> coordinator(HttpsClient &session, std::chrono::milliseconds timeout = 10s)
    {
        return std::make_unique<AgentCoordinator>(m_keychain, session, m_settings, timeout, m_clock);
    }

    // The expected plan, built on the same clock as the coordinator's own parser.
    CleaningPlan offlinePlan(const QString &prompt) const { return OfflineHeuristicParser(m_clock).parse(prompt); }

    testing::TemporaryHome m_home;
    testing::ManualClock m_clock;
    testing::LocalHttpsServer m_server;
    CurlHttpsClient m_session{m_server.certificateFile()};
    testing::InMemoryPreferencesStore m_settings;
    // A random service name per fixture keeps keys saved by one test out of every other test.
    const KeychainService m_keychain{QStringLiteral("halvane.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces)};
    const QString m_prompt = QStringLiteral("delete old screenshots on my desktop");
};

TEST_F(AgentCoordinatorTest, WithoutAUsableKeyNothingIsSentAndTheParserPlans)
{
    // A reply that would succeed is set, so the empty received list at the end shows that no
    // request was made at all rather than that one failed.
    m_server.setReply({200, anthropicReply(onlineAnswer)});
    const auto agent = coordinator(m_session);
    for (const Service &service : services) {
        SCOPED_TRACE(AIProviders::rawValue(service.provider).toStdString());
        EXPECT_EQ(agent->resolveClient(service.provider)->provider(), AIProvider::heuristic);
        expectSameContent(agent->requestPlan(m_prompt, service.provider, {}), offlinePlan(m_prompt));

        // An empty key is no key; the offline planner stays chosen even with keys stored.
        ASSERT_TRUE(m_keychain.saveKey(QString(), service.account));
        EXPECT_EQ(agent->resolveClient(service.provider)->provider(), AIProvider::heuristic);
        expectSameContent(agent->requestPlan(m_prompt, service.provider, {}), offlinePlan(m_prompt));
    }
    // Even with an Anthropic key stored, asking for the heuristic provider plans offline and sends
    // nothing.
    ASSERT_TRUE(m_keychain.saveKey(QStringLiteral("sk-1"), services[0].account));
    expectSameContent(agent->requestPlan(m_prompt, AIProvider::heuristic, {}), offlinePlan(m_prompt));
    EXPECT_TRUE(m_server.received().isEmpty());
}

// The same agent is used before and after the key is saved, so the key must be read when each
// request is made, not when the coordinator is built.
TEST_F(AgentCoordinatorTest, AStoredKeyAsksTheServiceFromTheNextRequestOn)
{
    const auto agent = coordinator(m_session);
    const FileMetadataEntry sample(QUuid::createUuid(), QStringLiteral("a.pdf"), QStringLiteral("pdf"), 2048,
                                   std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Downloads"));
    for (const Service &service : services) {
        SCOPED_TRACE(AIProviders::rawValue(service.provider).toStdString());
        m_server.setReply({200, service.reply(onlineAnswer)});
        // Counted per service, because the first service's request is already in the list when the
        // second one starts.
        const qsizetype sent = m_server.received().size();
        expectSameContent(agent->requestPlan(QStringLiteral("free space"), service.provider, {sample}),
                          offlinePlan(QStringLiteral("free space")));
        EXPECT_EQ(m_server.received().size(), sent);

        ASSERT_TRUE(m_keychain.saveKey(QStringLiteral("sk-") + service.account, service.account));
        EXPECT_EQ(agent->resolveClient(service.provider)->provider(), service.provider);
        const CleaningPlan plan = agent->requestPlan(QStringLiteral("free space"), service.provider, {sample});
        EXPECT_EQ(plan.summary(), QStringLiteral("Trash old logs."));
        EXPECT_EQ(plan.steps().at(0).targetFolder(), QStringLiteral("/var/tmp/logs"));

        ASSERT_EQ(m_server.received().size(), sent + 1);
        const testing::LocalHttpsServer::Received request = m_server.received().last();
        const QByteArray key = "sk-" + service.account.toUtf8();
        // Anthropic gets the key in x-api-key; OpenAI gets it as a Bearer token in Authorization.
        if (service.provider == AIProvider::anthropic)
            EXPECT_EQ(request.header("x-api-key"), key);
        else
            EXPECT_EQ(request.header("Authorization"), "Bearer " + key);
        // The file entry passed to requestPlan reaches the request body as "name (ext, size,
        // folder)".
        EXPECT_TRUE(request.body.contains(R"(a.pdf (ext: pdf, size: 2048, folder: Downloads))"));
    }
}

// One way the online path can fail, with the key to store and the server's reply.
struct FailureCase
{
    const char *label;
    QString key;
    testing::LocalHttpsServer::Reply reply;
    // When set, the body is wrapped into the service's response shape; for example, the empty body
    // becomes an envelope whose answer text is empty.
    bool wrapAnswer; // reply.body is the answer text
    // Whether a request is expected to arrive at the server at all.
    bool reachesTheServer;
};

TEST_F(AgentCoordinatorTest, EveryFailureOfTheServiceEndsInTheParsersPlan)
{
    const auto agent = coordinator(m_session);
    // A fenced plan and a plan with no steps both count as failures here, as does a blank key the
    // server answers with 401; the key holding CR LF must never be sent, so the server receives
    // nothing for it.
    const FailureCase cases[] = {
        {"401", QStringLiteral("sk-1"), {401, {}}, false, true},
        {"500", QStringLiteral("sk-1"), {500, "{\"error\": \"overloaded\"}"}, false, true},
        {"an empty answer", QStringLiteral("sk-1"), {200, ""}, true, true},
        {"no answer at all", QStringLiteral("sk-1"), {204, {}}, false, true},
        {"a fenced plan", QStringLiteral("sk-1"), {200, "```json\n" + onlineAnswer.toUtf8() + "\n```"}, true, true},
        {"a plan that does not validate", QStringLiteral("sk-1"),
         {200, R"({"userGoal": "g", "summary": "s", "steps": []})"}, true, true},
        {"a key of one blank, rejected", QStringLiteral(" "), {401, {}}, false, true},
        {"a key with a line break", QStringLiteral("sk-1\r\nX-Injected: 1"), {200, {}}, false, false},
    };
    for (const Service &service : services) {
        for (const FailureCase &testCase : cases) {
            SCOPED_TRACE(AIProviders::rawValue(service.provider).toStdString() + ": " + testCase.label);
            // Saving under the same account replaces the previous case's key.
            ASSERT_TRUE(m_keychain.saveKey(testCase.key, service.account));
            testing::LocalHttpsServer::Reply reply = testCase.reply;
            if (testCase.wrapAnswer)
                reply.body = service.reply(QString::fromUtf8(reply.body));
            m_server.setReply(reply);
            const qsizetype sent = m_server.received().size();

            expectSameContent(agent->requestPlan(m_prompt, service.provider, {}), offlinePlan(m_prompt));
            // Adds one only for cases expected to reach the server, so a request sent by mistake
            // shows up as a count mismatch.
            EXPECT_EQ(m_server.received().size(), sent + (testCase.reachesTheServer ? 1 : 0));
        }
    }
}

// A default-constructed CurlHttpsClient does not trust the local server's certificate, so the
// connection fails before any request is recorded.
TEST_F(AgentCoordinatorTest, AnUntrustedCertificateOrASilentServiceEndsInTheParsersPlan)
{
    ASSERT_TRUE(m_keychain.saveKey(QStringLiteral("sk-1"), services[1].account));
    m_server.setReply({200, openAIReply(onlineAnswer)});
    CurlHttpsClient trustsOnlyTheSystem;
    expectSameContent(coordinator(trustsOnlyTheSystem)->requestPlan(m_prompt, AIProvider::openAI, {}),
                      offlinePlan(m_prompt));
    EXPECT_TRUE(m_server.received().isEmpty());

    // A reply the test name calls silent; with a 300 ms timeout the call must give up and fall
    // back well within 5 seconds, while the server still records the one request.
    m_server.setReply({200, {}, false});
    QElapsedTimer timer;
    timer.start();
    expectSameContent(coordinator(m_session, 300ms)->requestPlan(m_prompt, AIProvider::openAI, {}),
                      offlinePlan(m_prompt));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(m_server.received().size(), 1);
}

// The parser's plan comes back even when it does not pass validation: the screen decides.
TEST_F(AgentCoordinatorTest, AParserPlanThatFailsValidationIsStillTheAnswer)
{
    // Only Anthropic has a key and the server answers 500, so across all providers every path ends
    // in the parser: no key, a failed request, or the heuristic provider itself.
    const auto agent = coordinator(m_session);
    ASSERT_TRUE(m_keychain.saveKey(QStringLiteral("sk-1"), services[0].account));
    m_server.setReply({500, {}});
    const QString prompt = QStringLiteral("organize my downloads");
    for (const AIProvider provider : AIProviders::allCases()) {
        SCOPED_TRACE(AIProviders::rawValue(provider).toStdString());
        const CleaningPlan plan = agent->requestPlan(prompt, provider, {});
        expectSameContent(plan, offlinePlan(prompt));
        // The parser's first step for this prompt has a default filter, the reason the plan fails
        // validation.
        EXPECT_EQ(plan.steps().at(0).filter(), CleaningFilter());
    }
}

} // namespace
} // namespace halvane
