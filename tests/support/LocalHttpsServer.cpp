/*
 * Runs an HTTPS server on the loopback interface for tests, using OpenSSL and a background thread.
 * The constructor makes a self-signed certificate and TLS context (Tls), writes the certificate as
 * PEM into a temporary folder, binds to a port the kernel picks, and starts serve(). serve()
 * accepts one connection at a time and hands it to handle(), which reads the whole request,
 * records it and answers with the reply current at that moment. m_mutex guards the reply, the
 * received list and the handshake count, which the test thread and the server thread share. The
 * destructor writes to a stop pipe that both poll loops watch, then joins the thread.
 */
#include "support/LocalHttpsServer.h"

#include <csignal>
#include <cstdlib>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <QFile>

namespace halvane::testing {

namespace {

// Prints the message and OpenSSL's error queue, then ends the process. It is used only where the
// server could not work at all.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "LocalHttpsServer: %s\n", what);
    ERR_print_errors_fp(stderr);
    std::abort();
}

// The certificate is passed as both issuer and subject, as a self-signed certificate needs; for
// example, the "hash" subject key identifier is computed from its own key.
void addExtension(X509 *certificate, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension || !X509_add_ext(certificate, extension, -1))
        fail("cannot add a certificate extension");
    X509_EXTENSION_free(extension);
}

// Covers the statuses the tests use. Any other status, for example 404, gets the generic phrase
// "Status" so the status line stays well formed.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 401:
        return "Unauthorized";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Reads until the whole request (head and Content-Length bytes of body) is in.
std::optional<QByteArray> readRequest(SSL *ssl, qsizetype &headEnd)
{
    // expected stays -1 until the blank line ending the head has arrived. After that it holds the
    // full request length.
    QByteArray data;
    char buffer[16384];
    qsizetype expected = -1;
    while (expected < 0 || data.size() < expected) {
        const int count = SSL_read(ssl, buffer, sizeof buffer);
        // A read failure, or a client that hangs up before the request is complete, gives nullopt.
        // This includes the receive timeout set in handle().
        if (count <= 0)
            return std::nullopt;
        data.append(buffer, count);
        if (expected < 0) {
            headEnd = data.indexOf("\r\n\r\n");
            if (headEnd < 0)
                continue;
            qsizetype length = 0;
            // Header names are matched regardless of letter case. The '\r' left by splitting on
            // '\n' is removed by trimmed(). A later Content-Length overrides an earlier one, and
            // without one the body length is 0.
            for (const QByteArray &line : data.left(headEnd).split('\n')) {
                const qsizetype colon = line.indexOf(':');
                if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                    length = line.mid(colon + 1).trimmed().toLongLong();
            }
            // The head, plus 4 for "\r\n\r\n", plus the body. For example, a head ending at index
            // 100 with Content-Length 20 gives 124 bytes.
            expected = headEnd + 4 + length;
        }
    }
    return data;
}

} // namespace

class LocalHttpsServer::Tls final
{
public:
    // Makes a P-256 key and a certificate issued by itself for 127.0.0.1. Any failure aborts,
    // because no connection could succeed without them.
    Tls()
    {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        if (!key || !certificate)
            fail("cannot make a key");
        // The version is zero-based, so 2 means an X.509 v3 certificate, which the extensions
        // below require.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from an hour before creation to a day after it.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
        X509_set_pubkey(certificate, key);
        X509_NAME *name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"),
                                   -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        // CA:TRUE lets a client that loads this file as its trust anchor accept the certificate as
        // a root.
        addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate, NID_subject_key_identifier, "hash");
        // The alternative names cover the address used by baseUrl() as well as localhost.
        addExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        if (!X509_sign(certificate, key, EVP_sha256()))
            fail("cannot sign the certificate");

        // Every connection's SSL object is made from this one context, which holds the certificate
        // and key.
        context = SSL_CTX_new(TLS_server_method());
        if (!context || SSL_CTX_use_certificate(context, certificate) != 1
            || SSL_CTX_use_PrivateKey(context, key) != 1)
            fail("cannot set up TLS");
    }

    ~Tls()
    {
        SSL_CTX_free(context);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }

    // BIO_get_mem_data points into the BIO's own buffer, so the bytes are copied into pem before
    // the BIO is freed.
    QByteArray certificatePem() const
    {
        BIO *memory = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(memory, certificate);
        char *data = nullptr;
        const long length = BIO_get_mem_data(memory, &data);
        QByteArray pem(data, length);
        BIO_free(memory);
        return pem;
    }

    EVP_PKEY *key = nullptr;
    X509 *certificate = nullptr;
    SSL_CTX *context = nullptr;
};

// A linear search; with repeated headers the first one sent wins.
std::optional<QByteArray> LocalHttpsServer::Received::header(const QByteArray &name) const
{
    for (const auto &[headerName, value] : headers) {
        if (headerName.toLower() == name.toLower())
            return value;
    }
    return std::nullopt;
}

QList<QByteArray> LocalHttpsServer::Received::headerNames() const
{
    QList<QByteArray> names;
    for (const auto &header : headers)
        names.append(header.first.toLower());
    return names;
}

LocalHttpsServer::LocalHttpsServer()
    : m_tls(std::make_unique<Tls>())
{
    // A client that hangs up while the answer is written must not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // m_folder is declared after m_tls, so both exist by the time the certificate is written here.
    QFile pem(certificateFile());
    if (!m_folder.isValid() || !pem.open(QIODevice::WriteOnly) || pem.write(m_tls->certificatePem()) <= 0)
        fail("cannot write the certificate");
    pem.close();

    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port. getsockname then reads the chosen port back into
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 8) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || ::pipe2(m_stopPipe, O_CLOEXEC) != 0)
        fail("cannot listen");
    // The port arrives in network byte order.
    m_port = ntohs(address.sin_port);
    // The thread starts last, once the socket, pipe and certificate it uses are ready.
    m_thread = std::thread([this] { serve(); });
}

LocalHttpsServer::~LocalHttpsServer()
{
    // Any byte works, since the poll loops only check that the pipe is readable. The join comes
    // before the descriptors are closed, so the thread never polls a closed descriptor.
    const char stop = 's';
    (void)!::write(m_stopPipe[1], &stop, 1);
    m_thread.join();
    ::close(m_listener);
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
}

QString LocalHttpsServer::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

QString LocalHttpsServer::certificateFile() const
{
    return m_folder.filePath(QStringLiteral("server.pem"));
}

void LocalHttpsServer::setReply(Reply reply)
{
    const std::lock_guard lock(m_mutex);
    m_reply = std::move(reply);
}

QList<LocalHttpsServer::Received> LocalHttpsServer::received() const
{
    const std::lock_guard lock(m_mutex);
    return m_received;
}

int LocalHttpsServer::failedHandshakes() const
{
    const std::lock_guard lock(m_mutex);
    return m_failedHandshakes;
}

void LocalHttpsServer::serve()
{
    while (true) {
        pollfd waits[2] = {{m_listener, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        // An interrupted or failed poll just tries again, because it waits without a time limit.
        if (::poll(waits, 2, -1) < 0)
            continue;
        // Stopping is checked before accepting, so connections still waiting in the backlog are
        // dropped once the stop byte is written.
        if (waits[1].revents)
            return;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            handle(client);
            ::close(client);
        }
    }
}

void LocalHttpsServer::handle(int client)
{
    // A client that sends nothing must not hold the server up for long.
    const timeval limit{5, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    SSL *ssl = SSL_new(m_tls->context);
    SSL_set_fd(ssl, client);
    // A handshake fails when, for example, the client does not trust the certificate. The error
    // queue is cleared so it does not spill into the next connection.
    if (SSL_accept(ssl) != 1) {
        ERR_clear_error();
        SSL_free(ssl);
        const std::lock_guard lock(m_mutex);
        ++m_failedHandshakes;
        return;
    }

    qsizetype headEnd = 0;
    const std::optional<QByteArray> data = readRequest(ssl, headEnd);
    Reply reply;
    if (data) {
        Received request;
        // Only the head is split. The request line is split on single spaces, and value() gives
        // empty method or target when parts are missing. Lines without a colon, or starting with
        // one, are skipped.
        const QList<QByteArray> lines = data->left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (qsizetype index = 1; index < lines.size(); ++index) {
            const QByteArray line = lines.at(index);
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
        request.body = data->mid(headEnd + 4);
        // The lock is held only to record the request and copy the reply. A setReply during the
        // write below therefore does not change this answer.
        const std::lock_guard lock(m_mutex);
        m_received.append(request);
        reply = m_reply;
    }

    if (data && reply.answers) {
        // A 204 answer carries no body and Content-Length 0, whatever the reply's body is.
        const QByteArray body = reply.status == 204 ? QByteArray() : reply.body;
        // Connection: close plus SSL_shutdown ends the exchange; serve() closes the socket
        // afterwards.
        const QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status)
                                  + "\r\nContent-Type: application/json\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        SSL_write(ssl, answer.constData(), static_cast<int>(answer.size()));
        SSL_shutdown(ssl);
    } else if (data) {
        // Silent until the client hangs up or the server stops.
        pollfd waits[2] = {{client, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        while (::poll(waits, 2, -1) >= 0 && !waits[1].revents) {
            char byte;
            if (SSL_read(ssl, &byte, 1) <= 0)
                break;
        }
    }
    // Clears any errors from the write or read so they do not affect the next connection.
    ERR_clear_error();
    SSL_free(ssl);
}

} // namespace halvane::testing
