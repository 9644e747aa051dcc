/*
 * Read errors name a key and a reason; description() frames them in one sentence, unless
 * typeMismatch marked the reason as the whole sentence.
 */
#include "HalvaneCore/Foundation/JsonError.h"

namespace halvane {

JsonError::JsonError(QString key, QString reason)
    : m_key(std::move(key))
    , m_reason(std::move(reason))
{
}

JsonError JsonError::typeMismatch(QString key, QString description)
{
    JsonError error(std::move(key), std::move(description));
    error.m_reasonIsDescription = true;
    return error;
}

QString JsonError::description() const
{
    if (m_reasonIsDescription)
        return m_reason;
    return QStringLiteral("The data couldn’t be read: \"%1\" %2.").arg(m_key, m_reason);
}

} // namespace halvane
