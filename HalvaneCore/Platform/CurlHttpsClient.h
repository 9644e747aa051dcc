#pragma once

#include <optional>

#include <QString>

#include "HalvaneCore/Platform/HttpsClient.h"

namespace halvane {

// HttpsClient over libcurl: one easy handle per exchange, so calls from several threads
// run side by side. Only https, peer and host verification on, no redirects, no signals
// (the timeout must not disturb the rest of the process).
class CurlHttpsClient final : public HttpsClient
{
public:
    // A reply body beyond this ends the exchange: no planner reply comes near it.
    static constexpr qsizetype maximumReplyBytes = 16 * 1024 * 1024;

    // certificateAuthorityFile: a PEM file of certificates to trust in place of the
    // system's default bundle (tests trust their local server this way).
    explicit CurlHttpsClient(std::optional<QString> certificateAuthorityFile = std::nullopt);

    Response post(const Request &request) override;

private:
    std::optional<QString> m_certificateAuthorityFile;
};

} // namespace halvane
