#pragma once

#include <optional>

#include <QLatin1StringView>
#include <QString>

namespace halvane {

// The keys of the online planner services, one keyring item per account under this
// service name. A value without mutable state; safe on any thread. Every call is one or two
// blocking keyring calls. Failures show only in the results: no keyring running means no
// key is found and none is saved; nothing is ever kept in the clear.
class KeychainService final
{
public:
    static constexpr QLatin1StringView defaultServiceName{"ruz.evuvuraziza.viv.araz"};

    explicit KeychainService(QString serviceName = QString(defaultServiceName));

    // The one with the default service name.
    static KeychainService &shared();

    const QString &serviceName() const { return m_serviceName; }

    // Stores the key's UTF-8 bytes unchanged (blanks kept; an empty key is an empty item)
    // as the account's item, replacing the one there in the same step. False when the
    // keyring did not take it: the earlier key, if any, is still the account's.
    bool saveKey(const QString &key, const QString &account) const;
    // The stored text; absent when there is no item, the keyring cannot be asked or the
    // bytes are not valid UTF-8.
    std::optional<QString> getKey(const QString &account) const;
    // True when no item of the account remains.
    bool deleteKey(const QString &account) const;

private:
    QString m_serviceName;
};

} // namespace halvane
