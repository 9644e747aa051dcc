#pragma once

#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

// An HTTPS exchange that brought no reply.
class HttpsError final : public Error
{
public:
    enum class Kind {
        badURL,                 // not an https address
        invalidHeader,          // a header that would change the request it is part of
        timedOut,
        cannotConnect,
        secureConnectionFailed, // the certificate did not verify, or the handshake failed
        replyTooLarge,
        other,                  // payload: the transfer library's message
    };

    explicit HttpsError(Kind kind, QString detail = {});

    Kind kind() const { return m_kind; }
    const QString &detail() const { return m_detail; }
    QString description() const override;

private:
    Kind m_kind;
    QString m_detail;
};

} // namespace halvane
