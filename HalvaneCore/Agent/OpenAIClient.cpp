/*
 * Makes one chat request per generatePlan call, carrying the fixed system prompt, the request's
 * user message and a JSON-only response format. The reply is handed to the shared exchange helpers
 * to walk, decode and validate.
 */
#include "HalvaneCore/Agent/OpenAIClient.h"

#include <QJsonArray>

#include "HalvaneCore/Platform/HttpsClient.h"

namespace halvane {

// The key is stored unchecked and checked on each call. The session and clock are held by
// reference, so they must outlive the client.
OpenAIClient::OpenAIClient(QString apiKey, HttpsClient &session, QString baseURL, std::chrono::milliseconds timeout,
                           const Clock &clock)
    : m_apiKey(std::move(apiKey))
    , m_session(session)
    , m_baseURL(std::move(baseURL))
    , m_timeout(timeout)
    , m_clock(clock)
{
}

const QString &OpenAIClient::systemPrompt()
{
    // An immediately called lambda builds the prompt once: the planner instruction line followed
    // by the shared schema sketch, joined by line feeds.
    static const QString prompt = [] {
        QStringList lines{QStringLiteral("You are Sorrelby Mac's cleanup planner. Analyze metadata and output valid "
                                         "JSON conforming to the CleaningPlan schema:")};
        lines.append(OnlinePlanExchange::schemaSketch());
        return lines.join(QLatin1Char('\n'));
    }();
    return prompt;
}

CleaningPlan OpenAIClient::generatePlan(const MetadataOnlyRequest &request) const
{
    // The key is checked first, so a key with a control character throws before it goes into the
    // Authorization header.
    OnlinePlanExchange::checkAPIKey(m_apiKey);
    const QList<HttpsClient::Header> headers{
        {"Content-Type", "application/json"},
        {"Authorization", "Bearer " + m_apiKey.toUtf8()},
    };
    const QJsonObject system{{QStringLiteral("role"), QStringLiteral("system")},
                             {QStringLiteral("content"), systemPrompt()}};
    const QJsonObject user{{QStringLiteral("role"), QStringLiteral("user")},
                           {QStringLiteral("content"), request.userMessage()}};
    // The json_object response format asks the API for message content that is a single JSON
    // object.
    const QJsonObject body{
        {QStringLiteral("model"), QString(model)},
        {QStringLiteral("messages"), QJsonArray{system, user}},
        {QStringLiteral("response_format"), QJsonObject{{QStringLiteral("type"), QStringLiteral("json_object")}}},
    };
    const QJsonObject reply = OnlinePlanExchange::send(
        m_session, OnlinePlanExchange::endpoint(m_baseURL, endpointPath), headers, body, m_timeout);
    const QJsonObject message = OnlinePlanExchange::objectOf(
        OnlinePlanExchange::firstObjectOf(reply, QStringLiteral("choices")), QStringLiteral("message"));
    return OnlinePlanExchange::planFromAnswer(OnlinePlanExchange::textOf(message, QStringLiteral("content")), m_clock);
}

} // namespace halvane
