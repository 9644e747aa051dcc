/*
 * Sends one HTTPS POST through libcurl per call. post checks the URL and every header, builds
 * curl's header list, and sets up a fresh easy handle with verification on and redirects off. It
 * then runs the transfer synchronously and returns the status and body. appendReply gathers the
 * reply into a ReplySink capped at maximumReplyBytes, and errorFor maps a failed transfer to an
 * HttpsError kind. Global curl setup runs once before the first handle is made.
 */
#include "HalvaneCore/Platform/CurlHttpsClient.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <curl/curl.h>

#include <QFile>

#include "HalvaneCore/Platform/HttpsError.h"

namespace halvane {

namespace {

void initializeCurlOnce()
{
    // curl_global_init is not thread-safe; the first exchange of the process does it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter
{
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};

struct ListDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

bool isTokenCharacter(char c)
{
    // The token characters of HTTP field names: letters, digits and these symbols; a space, a
    // colon or any other byte rejects the header.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// A header whose name or value could end the line early would let its text add headers or
// a body of its own; such a request is never sent.
void checkHeader(const HttpsClient::Header &header)
{
    const bool nameIsToken =
        !header.name.isEmpty() && std::all_of(header.name.begin(), header.name.end(), isTokenCharacter);
    const bool valueIsText = std::none_of(header.value.begin(), header.value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes other than tab, and DEL, are refused. For example, a value holding
        // "\r\nX-Other: 1" fails on its 0x0D byte.
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
    if (!nameIsToken || !valueIsText)
        throw HttpsError(HttpsError::Kind::invalidHeader);
}

QByteArray headerLine(const HttpsClient::Header &header)
{
    // curl drops "Name: " with nothing after the colon; "Name;" sends it with an empty value.
    if (header.value.trimmed().isEmpty())
        return header.name + ';';
    return header.name + ": " + header.value;
}

struct ReplySink
{
    QByteArray body;
    bool tooLarge = false;
};

size_t appendReply(char *data, size_t size, size_t count, void *context)
{
    auto *sink = static_cast<ReplySink *>(context);
    const size_t length = size * count;
    // Checked before appending, so the body never exceeds the cap. With 16 MiB already held, any
    // further chunk sets tooLarge.
    if (static_cast<size_t>(sink->body.size()) + length > static_cast<size_t>(CurlHttpsClient::maximumReplyBytes)) {
        sink->tooLarge = true;
        return 0; // ends the transfer with CURLE_WRITE_ERROR
    }
    sink->body.append(data, static_cast<qsizetype>(length));
    return length;
}

HttpsError errorFor(CURLcode code, const char *message, bool tooLarge)
{
    using Kind = HttpsError::Kind;
    // The cap shows up in curl only as a write error, so the sink's flag decides the kind first.
    if (tooLarge)
        return HttpsError(Kind::replyTooLarge);
    // The error buffer holds curl's own detail when it wrote one; otherwise the generic text for
    // the code is used.
    const QString detail = QString::fromUtf8(*message ? message : curl_easy_strerror(code));
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return HttpsError(Kind::timedOut, detail);
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpsError(Kind::cannotConnect, detail);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return HttpsError(Kind::secureConnectionFailed, detail);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return HttpsError(Kind::badURL, detail);
    default:
        return HttpsError(Kind::other, detail);
    }
}

} // namespace

HttpsClient &HttpsClient::shared()
{
    // A function-local static made on first use, trusting the system's default certificate bundle.
    static CurlHttpsClient client;
    return client;
}

CurlHttpsClient::CurlHttpsClient(std::optional<QString> certificateAuthorityFile)
    : m_certificateAuthorityFile(std::move(certificateAuthorityFile))
{
}

HttpsClient::Response CurlHttpsClient::post(const Request &request)
{
    // Rejected before any curl work; the protocol restriction set below enforces the same rule
    // inside curl.
    if (!request.url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw HttpsError(HttpsError::Kind::badURL);
    std::unique_ptr<curl_slist, ListDeleter> headers;
    // curl_slist_append returns the list to keep: a new node for the first line, the same head
    // after that. Releasing before reset means reset never frees nodes that the returned list
    // still holds.
    const auto appendHeader = [&headers](const QByteArray &line) {
        curl_slist *extended = curl_slist_append(headers.get(), line.constData());
        if (!extended)
            throw HttpsError(HttpsError::Kind::other, QStringLiteral("out of memory"));
        (void)headers.release();
        headers.reset(extended);
    };
    for (const Header &header : request.headers) {
        checkHeader(header);
        appendHeader(headerLine(header));
    }
    appendHeader("Expect:"); // no 100-continue round trip before the body

    initializeCurlOnce();
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy)
        throw HttpsError(HttpsError::Kind::other, QStringLiteral("cannot start a transfer"));
    CURL *handle = easy.get();
    const QByteArray url = request.url.toUtf8();
    const QByteArray certificateAuthority =
        m_certificateAuthorityFile ? QFile::encodeName(*m_certificateAuthorityFile) : QByteArray();
    // curl reads 0 as no limit, so a zero or negative timeout becomes 1 ms. The same value also
    // caps the connect phase.
    const long timeout = static_cast<long>(std::max<std::chrono::milliseconds::rep>(1, request.timeout.count()));
    char message[CURL_ERROR_SIZE] = {};
    ReplySink sink;

    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (m_certificateAuthorityFile)
        curl_easy_setopt(handle, CURLOPT_CAINFO, certificateAuthority.constData());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // curl does not copy the post fields, so request.body must stay unchanged until perform
    // returns, which it does because the call is synchronous. The explicit size sends bodies
    // containing NUL bytes whole.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.constData());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &appendReply);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, message);

    // Blocks this thread until the exchange ends, fails or reaches the timeout.
    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK)
        throw errorFor(code, message, sink.tooLarge);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // Any HTTP status, including an error status, comes back as a Response; only transport
    // failures throw.
    return Response{static_cast<int>(status), std::move(sink.body)};
}

} // namespace halvane
