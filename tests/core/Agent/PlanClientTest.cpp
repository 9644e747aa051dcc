#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include "HalvaneCore/Agent/AnthropicClient.h"
#include "HalvaneCore/Agent/CleaningPlanValidationError.h"
#include "HalvaneCore/Agent/HeuristicFallbackClient.h"
#include "HalvaneCore/Agent/OpenAIClient.h"
#include "HalvaneCore/Agent/PlanClientError.h"
#include "HalvaneCore/Foundation/JsonError.h"
#include "HalvaneCore/Platform/CurlHttpsClient.h"
#include "HalvaneCore/Platform/HttpsError.h"
#include "support/LocalHttpsServer.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

using namespace std::chrono_literals;

const char *const schemaSketch = R"({
  "userGoal": string,
  "summary": string,
  "steps": [
    {
      "targetFolder": string,
      "filter": {
        "categories": ["caches", "logs", "oldDownloads", "screenshots", "largeFiles", "trash", "appLeftovers"],
        "extensions": ["string"],
        "minimumAgeDays": int,
        "minimumSizeBytes": int,
        "nameContains": string
      },
      "action": "trash" | "review" | "move",
      "destinationFolder": string | null,
      "explanation": string
    }
  ]
})";

const QString anthropicPrompt = QStringLiteral("You are Sorrelby Mac's cleanup planner. Analyze the metadata and "
                                               "produce a JSON response adhering to this schema:\n")
                                + QString::fromUtf8(schemaSketch) + QStringLiteral("\nReturn ONLY valid JSON.");
const QString openAIPrompt = QStringLiteral("You are Sorrelby Mac's cleanup planner. Analyze metadata and output "
                                            "valid JSON conforming to the CleaningPlan schema:\n")
                             + QString::fromUtf8(schemaSketch);

const QString planAnswer = QStringLiteral(
    R"({"userGoal": "free space", "summary": "Trash old logs.", "steps": [{"targetFolder": "/home/u/.cache",
        "filter": {"categories": ["logs"], "minimumAgeDays": 7}, "action": "trash", "explanation": "Old logs."}]})");

QByteArray anthropicReply(const QJsonValue &text)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("content"),
                                      QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                                                             {QStringLiteral("text"), text}}}}})
        .toJson();
}

QByteArray openAIReply(const QJsonValue &content)
{
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("assistant")}, {QStringLiteral("content"), content}};
    return QJsonDocument(QJsonObject{{QStringLiteral("choices"),
                                      QJsonArray{QJsonObject{{QStringLiteral("index"), 0},
                                                             {QStringLiteral("message"), message}}}}})
        .toJson();
}

QJsonObject jsonObject(const QByteArray &bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

struct Provider
{
    const char *name;
    std::function<QByteArray(const QJsonValue &)> wrap; // an answer text in the service's reply
    std::function<CleaningPlan(const QString &key, HttpsClient &, const QString &baseUrl,
                               std::chrono::milliseconds timeout)>
        ask;
};

const testing::ManualClock replyClock;

const Provider providers[] = {
    {"anthropic", anthropicReply,
     [](const QString &key, HttpsClient &session, const QString &base, std::chrono::milliseconds timeout) {
         return AnthropicClient(key, session, base, timeout, replyClock)
             .generatePlan(MetadataOnlyRequest(QStringLiteral("free space"), {}, {}));
     }},
    {"openai", openAIReply,
     [](const QString &key, HttpsClient &session, const QString &base, std::chrono::milliseconds timeout) {
         return OpenAIClient(key, session, base, timeout, replyClock)
             .generatePlan(MetadataOnlyRequest(QStringLiteral("free space"), {}, {}));
     }},
};

class PlanClientTest : public ::testing::Test
{
protected:
    testing::LocalHttpsServer m_server;
    CurlHttpsClient m_session{m_server.certificateFile()};
};

TEST_F(PlanClientTest, AnthropicSendsTheDesignedRequestAndReadsContentText)
{
    m_server.setReply({200, anthropicReply(planAnswer)});
    // A base address with a slash at its end names the same endpoint.
    const CleaningPlan plan = AnthropicClient(QStringLiteral("sk-ant-1"), m_session, m_server.baseUrl() + u'/')
                                  .generatePlan(MetadataOnlyRequest(QStringLiteral("free space"), {}, {}));

    ASSERT_EQ(m_server.received().size(), 1);
    const testing::LocalHttpsServer::Received request = m_server.received().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v1/messages");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("x-api-key"), "sk-ant-1");
    EXPECT_EQ(request.header("anthropic-version"), "2023-06-01");
    for (const QByteArray &name : request.headerNames()) {
        EXPECT_TRUE(QList<QByteArray>({"host", "accept", "content-length", "content-type", "x-api-key",
                                       "anthropic-version"})
                        .contains(name))
            << name.constData();
    }

    const QJsonObject body = jsonObject(request.body);
    EXPECT_EQ(body.keys(), (QStringList{QStringLiteral("max_tokens"), QStringLiteral("messages"),
                                        QStringLiteral("model"), QStringLiteral("system")}));
    EXPECT_EQ(body.value(QStringLiteral("model")), QStringLiteral("claude-3-5-sonnet-20241022"));
    EXPECT_EQ(body.value(QStringLiteral("max_tokens")), 1024);
    EXPECT_EQ(body.value(QStringLiteral("system")).toString(), anthropicPrompt);
    EXPECT_EQ(anthropicPrompt.size(), 626);
    EXPECT_EQ(AnthropicClient::systemPrompt(), anthropicPrompt);
    EXPECT_EQ(body.value(QStringLiteral("messages")),
              (QJsonArray{QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                                      {QStringLiteral("content"),
                                       QStringLiteral("User goal: free space\nCandidate sample files:\n")}}}));

    EXPECT_EQ(plan.summary(), QStringLiteral("Trash old logs."));
    ASSERT_EQ(plan.steps().size(), 1);
    EXPECT_EQ(plan.steps()[0].filter(), CleaningFilter(QList{ScanCategory::logs}, std::nullopt, 7));
}

TEST_F(PlanClientTest, OpenAISendsTheDesignedRequestAndReadsTheMessageContent)
{
    m_server.setReply({200, openAIReply(planAnswer)});
    const CleaningPlan plan = OpenAIClient(QStringLiteral("sk-2"), m_session, m_server.baseUrl(),
                                           OnlinePlanExchange::requestTimeout, replyClock)
                                  .generatePlan(MetadataOnlyRequest(QStringLiteral("free space"), {}, {}));

    ASSERT_EQ(m_server.received().size(), 1);
    const testing::LocalHttpsServer::Received request = m_server.received().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/v1/chat/completions");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("Authorization"), "Bearer sk-2");
    for (const QByteArray &name : request.headerNames()) {
        EXPECT_TRUE(QList<QByteArray>({"host", "accept", "content-length", "content-type", "authorization"})
                        .contains(name))
            << name.constData();
    }

    const QJsonObject body = jsonObject(request.body);
    EXPECT_EQ(body.keys(), (QStringList{QStringLiteral("messages"), QStringLiteral("model"),
                                        QStringLiteral("response_format")}));
    EXPECT_EQ(body.value(QStringLiteral("model")), QStringLiteral("gpt-4o"));
    EXPECT_EQ(openAIPrompt.size(), 606);
    EXPECT_EQ(body.value(QStringLiteral("messages")),
              (QJsonArray{QJsonObject{{QStringLiteral("role"), QStringLiteral("system")},
                                      {QStringLiteral("content"), openAIPrompt}},
                          QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                                      {QStringLiteral("content"),
                                       QStringLiteral("User goal: free space\nCandidate sample files:\n")}}}));
    EXPECT_EQ(body.value(QStringLiteral("response_format")),
              (QJsonObject{{QStringLiteral("type"), QStringLiteral("json_object")}}));

    EXPECT_EQ(plan.userGoal(), QStringLiteral("free space"));
    // What the prompt does not ask for is filled in.
    EXPECT_EQ(plan.createdAt(), replyClock.now());
    EXPECT_TRUE(plan.isDryRun());
    EXPECT_FALSE(plan.id().isNull());
}

enum class Expected { badServerResponse, jsonError, cannotParseResponse, emptyGoal };

struct ReplyCase
{
    const char *label;
    testing::LocalHttpsServer::Reply reply; // the same for both services unless wrap is used
    bool wrapAnswer;                        // reply.body is an answer text to put in the service's reply
    Expected expected;
    int status = 0;
};

void expectError(const std::function<void()> &call, Expected expected, int status)
{
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const PlanClientError &error) {
        if (expected == Expected::badServerResponse)
            EXPECT_EQ(error, PlanClientError::badServerResponse(status));
        else
            EXPECT_EQ(error, PlanClientError::cannotParseResponse()) << error.description().toStdString();
    } catch (const JsonError &error) {
        EXPECT_EQ(expected, Expected::jsonError) << error.description().toStdString();
    } catch (const CleaningPlanValidationError &error) {
        EXPECT_EQ(expected, Expected::emptyGoal);
        EXPECT_EQ(error, CleaningPlanValidationError::emptyGoal());
    }
}

TEST_F(PlanClientTest, RepliesThatGiveNoValidPlanThrowWhatTheirFaultIs)
{
    const ReplyCase cases[] = {
        {"401 with a plan in it", {401, anthropicReply(planAnswer)}, false, Expected::badServerResponse, 401},
        {"500", {500, "{}"}, false, Expected::badServerResponse, 500},
        {"a redirect is not followed", {302, {}}, false, Expected::badServerResponse, 302},
        {"204 and no body", {204, {}}, false, Expected::jsonError},
        {"a body that is not JSON", {200, "<html>busy</html>"}, false, Expected::jsonError},
        {"a list at the top", {200, "[]"}, false, Expected::cannotParseResponse},
        {"an object without the answer", {200, R"({"id": "msg_1"})"}, false, Expected::cannotParseResponse},
        {"an answer in a fenced block", {200, "```json\n" + planAnswer.toUtf8() + "\n```"}, true,
         Expected::jsonError},
        {"an answer after a sentence", {200, "Here is your plan: " + planAnswer.toUtf8()}, true, Expected::jsonError},
        {"an empty answer", {200, ""}, true, Expected::jsonError},
        {"a plan with an empty goal",
         {200, R"({"userGoal": " ", "summary": "s", "steps": [{"targetFolder": "/t", "filter": {"minimumAgeDays": 1},
                 "action": "trash", "explanation": "e"}]})"},
         true, Expected::emptyGoal},
    };
    for (const Provider &provider : providers) {
        for (const ReplyCase &testCase : cases) {
            SCOPED_TRACE(std::string(provider.name) + ": " + testCase.label);
            testing::LocalHttpsServer::Reply reply = testCase.reply;
            if (testCase.wrapAnswer)
                reply.body = provider.wrap(QString::fromUtf8(reply.body));
            m_server.setReply(reply);
            expectError([&] { provider.ask(QStringLiteral("k"), m_session, m_server.baseUrl(), 10s); },
                        testCase.expected, testCase.status);
        }
    }
}

TEST_F(PlanClientTest, AnswerPathsThatAreMissingOrOfAnotherKind)
{
    const struct
    {
        const char *label;
        const char *body;
    } anthropic[] = {
        {"empty content", R"({"content": []})"},
        {"no text", R"({"content": [{"type": "text"}]})"},
        {"text that is a number", R"({"content": [{"text": 5}]})"},
        {"content that is an object", R"({"content": {"text": "{}"}})"},
    }, openAI[] = {
        {"empty choices", R"({"choices": []})"},
        {"no message", R"({"choices": [{"index": 0}]})"},
        {"content that is null", R"({"choices": [{"message": {"content": null}}]})"},
        {"a choice that is text", R"({"choices": ["{}"]})"},
    };
    for (const auto &testCase : anthropic) {
        SCOPED_TRACE(testCase.label);
        m_server.setReply({200, testCase.body});
        expectError([&] { providers[0].ask(QStringLiteral("k"), m_session, m_server.baseUrl(), 10s); },
                    Expected::cannotParseResponse, 0);
    }
    for (const auto &testCase : openAI) {
        SCOPED_TRACE(testCase.label);
        m_server.setReply({200, testCase.body});
        expectError([&] { providers[1].ask(QStringLiteral("k"), m_session, m_server.baseUrl(), 10s); },
                    Expected::cannotParseResponse, 0);
    }
}

TEST_F(PlanClientTest, AKeyThatWouldEndItsHeaderIsNeverSent)
{
    m_server.setReply({200, anthropicReply(planAnswer)});
    const QString keys[] = {
        QStringLiteral("sk-1\r\nX-Injected: yes"), QStringLiteral("sk-1\n"), QStringLiteral("sk\t1"),
        QStringLiteral("sk\x7f"),                  QStringLiteral("sk\u0085"), QStringLiteral("sk\u2028"),
        QString(QChar(u'\0')) + QStringLiteral("sk"),
    };
    for (const Provider &provider : providers) {
        for (const QString &key : keys) {
            SCOPED_TRACE(std::string(provider.name) + ": " + key.toUtf8().toHex().toStdString());
            try {
                provider.ask(key, m_session, m_server.baseUrl(), 10s);
                ADD_FAILURE() << "sent";
            } catch (const PlanClientError &error) {
                EXPECT_EQ(error, PlanClientError::invalidAPIKey());
            }
        }
    }
    EXPECT_TRUE(m_server.received().isEmpty());
}

TEST_F(PlanClientTest, AKeyOfBlanksIsSentAsItIs)
{
    m_server.setReply({401, {}});
    for (const Provider &provider : providers) {
        SCOPED_TRACE(provider.name);
        expectError([&] { provider.ask(QStringLiteral(" "), m_session, m_server.baseUrl(), 10s); },
                    Expected::badServerResponse, 401);
    }
    ASSERT_EQ(m_server.received().size(), 2);
    EXPECT_EQ(m_server.received()[0].header("x-api-key"), QByteArray());
    EXPECT_EQ(m_server.received()[1].header("Authorization"), "Bearer");
}

TEST_F(PlanClientTest, CertificatesAreVerifiedAndTheTimeoutHolds)
{
    m_server.setReply({200, openAIReply(planAnswer)});
    CurlHttpsClient trustsOnlyTheSystem;
    try {
        providers[1].ask(QStringLiteral("k"), trustsOnlyTheSystem, m_server.baseUrl(), 10s);
        ADD_FAILURE() << "an unknown certificate was accepted";
    } catch (const HttpsError &error) {
        EXPECT_EQ(error.kind(), HttpsError::Kind::secureConnectionFailed) << error.description().toStdString();
    }
    EXPECT_TRUE(m_server.received().isEmpty());
    // The server may still be finishing the refused handshake.
    QElapsedTimer wait;
    wait.start();
    while (m_server.failedHandshakes() == 0 && !wait.hasExpired(5000))
        QThread::msleep(5);
    EXPECT_EQ(m_server.failedHandshakes(), 1);

    m_server.setReply({200, {}, false});
    QElapsedTimer timer;
    timer.start();
    try {
        providers[0].ask(QStringLiteral("k"), m_session, m_server.baseUrl(), 300ms);
        ADD_FAILURE() << "no timeout";
    } catch (const HttpsError &error) {
        EXPECT_EQ(error.kind(), HttpsError::Kind::timedOut) << error.description().toStdString();
    }
    EXPECT_GE(timer.elapsed(), 250);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(m_server.received().size(), 1);
}

TEST_F(PlanClientTest, TheHttpsClientRefusesWhatWouldChangeItsRequest)
{
    const struct
    {
        const char *label;
        HttpsClient::Request request;
        HttpsError::Kind expected;
    } cases[] = {
        {"plain http", {QStringLiteral("http://127.0.0.1:1/v1/messages"), {}, "{}", 1s}, HttpsError::Kind::badURL},
        {"another scheme", {QStringLiteral("ftp://127.0.0.1/v1/messages"), {}, {}, 1s}, HttpsError::Kind::badURL},
        {"a line feed in a value",
         {m_server.baseUrl(), {{"x-api-key", "a\r\nHost: elsewhere"}}, "{}", 1s}, HttpsError::Kind::invalidHeader},
        {"a colon in a name", {m_server.baseUrl(), {{"x-api-key: a\r\nX", "b"}}, "{}", 1s},
         HttpsError::Kind::invalidHeader},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        try {
            m_session.post(testCase.request);
            ADD_FAILURE() << "sent";
        } catch (const HttpsError &error) {
            EXPECT_EQ(error.kind(), testCase.expected);
        }
    }
    EXPECT_TRUE(m_server.received().isEmpty());
}

TEST(HeuristicFallbackClientTest, PlansFromTheTypedRequestAloneAndValidates)
{
    testing::TemporaryHome home;
    home.makeFolder(QStringLiteral("Desktop"));
    const testing::ManualClock clock;
    const HeuristicFallbackClient client(clock);
    EXPECT_EQ(client.provider(), AIProvider::heuristic);

    const FileMetadataEntry sample(QUuid::createUuid(), QStringLiteral("huge.iso"), QStringLiteral("iso"),
                                   5'000'000'000, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Downloads"));
    const CleaningPlan bare =
        client.generatePlan(MetadataOnlyRequest(QStringLiteral("find big files on my desktop"), {}, {}));
    const CleaningPlan withSamples = client.generatePlan(MetadataOnlyRequest(
        QStringLiteral("find big files on my desktop"), {sample}, {QStringLiteral("/elsewhere")}));
    ASSERT_EQ(withSamples.steps().size(), 1);
    EXPECT_EQ(withSamples.steps()[0].targetFolder(), home.filePath(QStringLiteral("Desktop")));
    EXPECT_EQ(withSamples.steps()[0].filter(), bare.steps()[0].filter());
    EXPECT_EQ(withSamples.summary(), bare.summary());

    const struct
    {
        const char *prompt;
        CleaningPlanValidationError expected;
    } rejected[] = {
        {"organize my downloads", CleaningPlanValidationError::invalidFilterCriteria()},
        {"   ", CleaningPlanValidationError::emptyGoal()},
    };
    for (const auto &testCase : rejected) {
        SCOPED_TRACE(testCase.prompt);
        try {
            client.generatePlan(MetadataOnlyRequest(QLatin1String(testCase.prompt), {}, {}));
            ADD_FAILURE() << "passed";
        } catch (const CleaningPlanValidationError &error) {
            EXPECT_EQ(error, testCase.expected);
        }
    }
}

} // namespace
} // namespace halvane
