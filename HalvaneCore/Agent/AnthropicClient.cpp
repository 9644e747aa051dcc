/*
 * Sends one Messages API request built from the prompt's metadata and turns the text of the
 * reply's first content item into a cleaning plan. Building the endpoint, the transport, the
 * lookup in the reply and the decoding are all left to OnlinePlanExchange. This file supplies the
 * headers, the body fields and the endpoint path.
 */
#include "HalvaneCore/Agent/AnthropicClient.h"

#include <QJsonArray>

#include "HalvaneCore/Platform/HttpsClient.h"

namespace halvane {

AnthropicClient::AnthropicClient(QString apiKey, HttpsClient &session, QString baseURL,
                                 std::chrono::milliseconds timeout, const Clock &clock)
    : m_apiKey(std::move(apiKey))
    , m_session(session)
    , m_baseURL(std::move(baseURL))
    , m_timeout(timeout)
    , m_clock(clock)
{
}

const QString &AnthropicClient::systemPrompt()
{
    // Built once, on first use: the instruction line, then the shared schema sketch, then the
    // closing line, joined with newlines.
    static const QString prompt = [] {
        QStringList lines{QStringLiteral("You are Sorrelby Mac's cleanup planner. Analyze the metadata and produce a "
                                         "JSON response adhering to this schema:")};
        lines.append(OnlinePlanExchange::schemaSketch());
        lines.append(QStringLiteral("Return ONLY valid JSON."));
        return lines.join(QLatin1Char('\n'));
    }();
    return prompt;
}

CleaningPlan AnthropicClient::generatePlan(const MetadataOnlyRequest &request) const
{
    // The key is checked before any header is built, so a key that fails the check stops the call
    // before anything is sent.
    OnlinePlanExchange::checkAPIKey(m_apiKey);
    // Three headers go out: the JSON content type, the key, and the API version taken from the
    // constant.
    const QList<HttpsClient::Header> headers{
        {"Content-Type", "application/json"},
        {"x-api-key", m_apiKey.toUtf8()},
        {"anthropic-version", QByteArray(apiVersion.data(), apiVersion.size())},
    };
    // The prompt goes in as one user message, while the system prompt goes in the body's top-level
    // "system" field.
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("user")},
                              {QStringLiteral("content"), request.userMessage()}};
    const QJsonObject body{
        {QStringLiteral("model"), QString(model)},
        {QStringLiteral("max_tokens"), maxTokens},
        {QStringLiteral("system"), systemPrompt()},
        {QStringLiteral("messages"), QJsonArray{message}},
    };
    // The endpoint joins the base address and the path. The timeout applies to this single send,
    // with no retry.
    const QJsonObject reply = OnlinePlanExchange::send(
        m_session, OnlinePlanExchange::endpoint(m_baseURL, endpointPath), headers, body, m_timeout);
    // The answer is the "text" field of the first element in the reply's "content" array.
    const QString answer =
        OnlinePlanExchange::textOf(OnlinePlanExchange::firstObjectOf(reply, QStringLiteral("content")),
                                   QStringLiteral("text"));
    // The clock is handed to the decoder along with the answer text.
    return OnlinePlanExchange::planFromAnswer(answer, m_clock);
}

} // namespace halvane
