#pragma once

#include <chrono>

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Platform/HttpsClient.h"

namespace halvane {

class Clock;

// The steps both online plan clients share: the key check, the exchange with its status
// and JSON checks, the walk to the answer and the answer's decoding and validation.
class OnlinePlanExchange final
{
public:
    OnlinePlanExchange() = delete;

    static constexpr std::chrono::milliseconds requestTimeout{60000};

    // The lines of the plan schema sketch both system prompts carry.
    static const QStringList &schemaSketch();

    // Throws PlanClientError::invalidAPIKey when the key holds a line break or another
    // control character: it goes into a header, where such a character would end the line
    // and let the rest of the key add headers of its own.
    static void checkAPIKey(const QString &apiKey);
    // The base address (without slashes at its end) followed by the path.
    static QString endpoint(const QString &baseURL, QLatin1StringView path);

    // Posts the body as JSON with the headers. Throws HttpsError when no reply arrives,
    // PlanClientError::badServerResponse for a status outside 200 to 299 (the body is not
    // read), JsonError when the body is not JSON and cannotParseResponse when it is not an
    // object.
    static QJsonObject send(HttpsClient &session, const QString &url, const QList<HttpsClient::Header> &headers,
                            const QJsonObject &body, std::chrono::milliseconds timeout);

    // Steps of the walk to the answer; anything missing or of another kind, and an empty
    // array, throw PlanClientError::cannotParseResponse.
    static QJsonObject firstObjectOf(const QJsonObject &object, const QString &key);
    static QJsonObject objectOf(const QJsonObject &object, const QString &key);
    static QString textOf(const QJsonObject &object, const QString &key);

    // The answer must be the plan document alone; the identities, the dry-run flag and the
    // creation time the prompts do not ask for are filled in. Throws JsonError when it is
    // not a plan, CleaningPlanValidationError when the plan does not pass.
    static CleaningPlan planFromAnswer(const QString &answer, const Clock &clock);
};

} // namespace halvane
