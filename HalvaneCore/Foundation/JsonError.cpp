#include "HalvaneCore/Foundation/JsonError.h"

namespace halvane {

JsonError::JsonError(QString key, QString reason)
    : m_key(std::move(key))
    , m_reason(std::move(reason))
{
}

QString JsonError::description() const
{
    return QStringLiteral("The data couldn’t be read: \"%1\" %2.").arg(m_key, m_reason);
}

} // namespace halvane
