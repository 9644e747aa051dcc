#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace halvane::testing {

// An HTTPS server on 127.0.0.1 for one test, with a self-signed certificate it makes
// itself (for 127.0.0.1 and localhost). Clients trust it through certificateFile(); a client
// that does not is refused by its own verification. It answers every request with the
// reply set last and remembers what it received. One connection at a time.
class LocalHttpsServer final
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        // False: read the request, then answer nothing until the client gives up.
        bool answers = true;
    };

    struct Received
    {
        QByteArray method;
        QByteArray target;
        QList<std::pair<QByteArray, QByteArray>> headers; // in order, as sent
        QByteArray body;

        // The value of the header named so (letter case ignored); absent when not sent.
        std::optional<QByteArray> header(const QByteArray &name) const;
        // The header names, lower-cased, in order.
        QList<QByteArray> headerNames() const;
    };

    LocalHttpsServer();
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer &) = delete;
    LocalHttpsServer &operator=(const LocalHttpsServer &) = delete;

    // "https://127.0.0.1:<port>"
    QString baseUrl() const;
    // A PEM file holding the server's certificate, to trust.
    QString certificateFile() const;

    void setReply(Reply reply);
    QList<Received> received() const;
    // Connections whose TLS handshake failed (a client that did not trust the certificate).
    int failedHandshakes() const;

private:
    class Tls;

    void serve();
    void handle(int client);

    std::unique_ptr<Tls> m_tls;
    QTemporaryDir m_folder;
    int m_listener = -1;
    int m_stopPipe[2] = {-1, -1};
    quint16 m_port = 0;
    mutable std::mutex m_mutex;
    Reply m_reply;
    QList<Received> m_received;
    int m_failedHandshakes = 0;
    std::thread m_thread;
};

} // namespace halvane::testing
