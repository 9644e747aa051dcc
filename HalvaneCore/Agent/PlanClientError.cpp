/*
 * Builds the three error kinds through named factories over a private constructor, and turns each
 * kind into one sentence.
 */
#include "HalvaneCore/Agent/PlanClientError.h"

namespace halvane {

// The status defaults to 0 for the kinds that carry none, so equality between such errors compares
// kind alone.
PlanClientError::PlanClientError(Kind kind, int statusCode)
    : m_kind(kind)
    , m_statusCode(statusCode)
{
}

PlanClientError PlanClientError::invalidAPIKey()
{
    return PlanClientError(Kind::invalidAPIKey);
}

PlanClientError PlanClientError::badServerResponse(int statusCode)
{
    return PlanClientError(Kind::badServerResponse, statusCode);
}

PlanClientError PlanClientError::cannotParseResponse()
{
    return PlanClientError(Kind::cannotParseResponse);
}

QString PlanClientError::description() const
{
    switch (m_kind) {
    case Kind::invalidAPIKey:
        return QStringLiteral("The API key holds a line break or another control character.");
    case Kind::badServerResponse:
        // Example: badServerResponse(503) reads "(status 503)".
        return QStringLiteral("The server returned a bad response (status %1).").arg(m_statusCode);
    case Kind::cannotParseResponse:
        return QStringLiteral("The server’s response could not be parsed.");
    }
    return {};
}

} // namespace halvane
