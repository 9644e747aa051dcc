/*
 * Static helpers the online plan clients call in a fixed order. checkAPIKey runs before any header
 * is built, endpoint and send make the one POST, and the three walk helpers descend to the answer
 * text. planFromAnswer then decodes and validates that text. Every helper throws rather than
 * returning a partial result, so a client either returns a validated plan or passes on the first
 * error.
 */
#include "HalvaneCore/Agent/OnlinePlanExchange.h"

#include <algorithm>

#include <QJsonDocument>

#include "HalvaneCore/Agent/CleaningPlanSchema.h"
#include "HalvaneCore/Agent/PlanClientError.h"
#include "HalvaneCore/Foundation/JsonError.h"

namespace halvane {

namespace {

bool isForbiddenInHeader(char32_t codePoint)
{
    // Other_Control covers line feed, carriage return, tab and the other C0 and C1 controls. The
    // two separator categories add the Unicode line and paragraph separator characters.
    const QChar::Category category = QChar::category(codePoint);
    return category == QChar::Other_Control || category == QChar::Separator_Line
           || category == QChar::Separator_Paragraph;
}

} // namespace

const QStringList &OnlinePlanExchange::schemaSketch()
{
    // As a function-local static, the list is built once on the first call, with initialization
    // the language makes thread-safe.
    static const QStringList lines{
        QStringLiteral("{"),
        QStringLiteral("  \"userGoal\": string,"),
        QStringLiteral("  \"summary\": string,"),
        QStringLiteral("  \"steps\": ["),
        QStringLiteral("    {"),
        QStringLiteral("      \"targetFolder\": string,"),
        QStringLiteral("      \"filter\": {"),
        QStringLiteral("        \"categories\": [\"caches\", \"logs\", \"oldDownloads\", \"screenshots\", "
                       "\"largeFiles\", \"trash\", \"appLeftovers\"],"),
        QStringLiteral("        \"extensions\": [\"string\"],"),
        QStringLiteral("        \"minimumAgeDays\": int,"),
        QStringLiteral("        \"minimumSizeBytes\": int,"),
        QStringLiteral("        \"nameContains\": string"),
        QStringLiteral("      },"),
        QStringLiteral("      \"action\": \"trash\" | \"review\" | \"move\","),
        QStringLiteral("      \"destinationFolder\": string | null,"),
        QStringLiteral("      \"explanation\": string"),
        QStringLiteral("    }"),
        QStringLiteral("  ]"),
        QStringLiteral("}"),
    };
    return lines;
}

void OnlinePlanExchange::checkAPIKey(const QString &apiKey)
{
    // The key is checked per code point after toUcs4, so a character outside the Basic
    // Multilingual Plane is judged whole rather than as two surrogate halves. An empty key passes.
    const QList<uint> codePoints = apiKey.toUcs4();
    if (std::any_of(codePoints.begin(), codePoints.end(), isForbiddenInHeader))
        throw PlanClientError::invalidAPIKey();
}

QString OnlinePlanExchange::endpoint(const QString &baseURL, QLatin1StringView path)
{
    QString base = baseURL;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

QJsonObject OnlinePlanExchange::send(HttpsClient &session, const QString &url,
                                     const QList<HttpsClient::Header> &headers, const QJsonObject &body,
                                     std::chrono::milliseconds timeout)
{
    const HttpsClient::Response response =
        session.post({url, headers, QJsonDocument(body).toJson(QJsonDocument::Compact), timeout});
    // The status is judged before the body is touched, so an error page never reaches the JSON
    // parser.
    if (response.statusCode < 200 || response.statusCode > 299)
        throw PlanClientError::badServerResponse(response.statusCode);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        throw JsonError(QStringLiteral("(reply)"), QStringLiteral("is not JSON: ") + parseError.errorString());
    // Valid JSON that is an array or a scalar is reported as cannotParseResponse, not as
    // JsonError.
    if (!document.isObject())
        throw PlanClientError::cannotParseResponse();
    return document.object();
}

QJsonObject OnlinePlanExchange::firstObjectOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // Example: {"choices": []} and {"choices": [1]} both throw. Only an array whose first element
    // is an object passes, and any later elements are ignored.
    if (!value.isArray() || value.toArray().isEmpty() || !value.toArray().first().isObject())
        throw PlanClientError::cannotParseResponse();
    return value.toArray().first().toObject();
}

QJsonObject OnlinePlanExchange::objectOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        throw PlanClientError::cannotParseResponse();
    return value.toObject();
}

QString OnlinePlanExchange::textOf(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        throw PlanClientError::cannotParseResponse();
    return value.toString();
}

CleaningPlan OnlinePlanExchange::planFromAnswer(const QString &answer, const Clock &clock)
{
    // Decoding comes first, so a malformed answer surfaces as JsonError before validation runs.
    CleaningPlan plan = CleaningPlan::fromJsonDocument(answer.toUtf8(), clock);
    CleaningPlanSchema::validate(plan);
    return plan;
}

} // namespace halvane
