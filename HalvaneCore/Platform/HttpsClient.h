#pragma once

#include <chrono>

#include <QByteArray>
#include <QList>
#include <QString>

namespace halvane {

// One HTTPS exchange, blocking: call it from a worker thread, never from the main thread.
// Certificates are always verified. Tests hand in a client that trusts their own local
// server's certificate.
class HttpsClient
{
public:
    struct Header
    {
        QByteArray name;
        QByteArray value;
    };

    struct Request
    {
        QString url; // https only
        QList<Header> headers;
        QByteArray body;
        std::chrono::milliseconds timeout; // for the whole exchange, connecting included
    };

    struct Response
    {
        int statusCode = 0;
        QByteArray body;
    };

    virtual ~HttpsClient() = default;

    // Over libcurl and the system's certificate store; created on first use.
    static HttpsClient &shared();

    // Sends a POST and returns whatever status the server answered with; redirects are
    // not followed (a redirect would carry the request's headers elsewhere). Throws
    // HttpsError when no reply arrives: no connection, a certificate that does not verify,
    // the timeout, a reply too large, or a request that cannot be sent as given (not an
    // https address, a header holding a line break or other control character).
    virtual Response post(const Request &request) = 0;
};

} // namespace halvane
