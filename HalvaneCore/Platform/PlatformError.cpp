#include "HalvaneCore/Platform/PlatformError.h"

#include <cstring>

namespace halvane {

PlatformError::PlatformError(QString description, int code)
    : m_description(std::move(description))
    , m_code(code)
{
}

PlatformError PlatformError::fromErrno(int code, const QString &context)
{
    // The English text whatever the locale: it is shown next to our own English sentences,
    // and strerrordesc_np is thread-safe where strerror is not.
    const char *text = strerrordesc_np(code);
    const QString reason = text ? QString::fromUtf8(text) : QStringLiteral("Unknown error %1").arg(code);
    return PlatformError(context.isEmpty() ? reason : context + QStringLiteral(": ") + reason, code);
}

} // namespace halvane
