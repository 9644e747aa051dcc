#include "HalvaneCore/Agent/KeychainService.h"

#include <QStringDecoder>

#include "HalvaneCore/Platform/Keyring.h"

namespace halvane {

KeychainService::KeychainService(QString serviceName)
    : m_serviceName(std::move(serviceName))
{
}

KeychainService &KeychainService::shared()
{
    static KeychainService service;
    return service;
}

bool KeychainService::saveKey(const QString &key, const QString &account) const
{
    // One replacing store: deleting first would lose the old key when the store fails.
    return Keyring::store(m_serviceName, account, QStringLiteral("Halvane: %1").arg(account), key.toUtf8());
}

std::optional<QString> KeychainService::getKey(const QString &account) const
{
    const std::optional<QByteArray> bytes = Keyring::lookup(m_serviceName, account);
    if (!bytes)
        return std::nullopt;
    // Strict: a byte order mark is kept, anything that is not UTF-8 is no key.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool KeychainService::deleteKey(const QString &account) const
{
    return Keyring::remove(m_serviceName, account);
}

} // namespace halvane
