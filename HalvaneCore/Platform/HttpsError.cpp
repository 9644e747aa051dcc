/*
 * Turns an HttpsError's kind into the sentence shown to the user. Only the other kind includes the
 * stored detail; every other kind ignores it.
 */
#include "HalvaneCore/Platform/HttpsError.h"

namespace halvane {

HttpsError::HttpsError(Kind kind, QString detail)
    : m_kind(kind)
    , m_detail(std::move(detail))
{
}

QString HttpsError::description() const
{
    switch (m_kind) {
    case Kind::badURL:
        return QStringLiteral("The address is not a supported HTTPS address.");
    case Kind::invalidHeader:
        return QStringLiteral("The request was not sent: a header holds a line break or another control character.");
    case Kind::timedOut:
        return QStringLiteral("The request timed out.");
    case Kind::cannotConnect:
        return QStringLiteral("Could not connect to the server.");
    case Kind::secureConnectionFailed:
        return QStringLiteral("A secure connection to the server could not be made.");
    case Kind::replyTooLarge:
        return QStringLiteral("The server’s reply was too large.");
    case Kind::other:
        return QStringLiteral("The request failed: %1").arg(m_detail);
    }
    // Reached only when m_kind holds a value outside the enumeration, as a cast from an integer
    // could give. The switch has no default, so a compiler can warn about a kind left unhandled.
    return {};
}

} // namespace halvane
